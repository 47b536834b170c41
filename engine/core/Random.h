// engine/core/Random.h — uniform random integers (upper bound excluded) and floats, seedable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // A uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A uniform float in [minInclusive, maxInclusive].
  float rangeFloat(float minInclusive, float maxInclusive);

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
