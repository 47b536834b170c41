// engine/audio/synth/JsonFieldReader.h — typed, range-checked reads of JSON object fields that record
// a RecipeError (file, JSON pointer, reason) instead of throwing, so bad data never crashes a load.
// Dependencies: nlohmann-json, RecipeError.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/synth/RecipeError.h"

namespace engine::synth {

class JsonFieldReader {
 public:
  using Json = nlohmann::json;
  static constexpr size_t kMaxErrors = 50;

  JsonFieldReader(std::string file, std::vector<RecipeError>& errors) : file_(std::move(file)), errors_(errors) {}

  void error(const std::string& path, std::string reason);
  size_t errorCount() const { return errors_.size(); }
  static std::string child(const std::string& path, std::string_view key) { return path + "/" + std::string(key); }
  static std::string child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }
  static const char* typeName(const Json& j);

  // True when j is an object; reports every key not in `allowed`.
  bool object(const Json& j, const std::string& path, std::initializer_list<std::string_view> allowed);

  // Optional fields: absent leaves `out` unchanged and returns true; a bad value is reported and
  // returns false. `required` reports an absent field.
  bool number(const Json& obj, std::string_view key, const std::string& path, double& out, double lo, double hi,
              bool required = false);
  bool number(const Json& obj, std::string_view key, const std::string& path, std::optional<double>& out, double lo,
              double hi);
  bool integer(const Json& obj, std::string_view key, const std::string& path, long long& out, long long lo,
               long long hi, bool required = false);
  bool boolean(const Json& obj, std::string_view key, const std::string& path, bool& out);
  // A string that must be one of `names`; `out` gets the matching index.
  bool choice(const Json& obj, std::string_view key, const std::string& path, int& out,
              std::initializer_list<std::string_view> names);

 private:
  const Json* find(const Json& obj, std::string_view key) const;
  bool checkNumber(const Json& v, const std::string& path, double lo, double hi, double& out);

  std::string file_;
  std::vector<RecipeError>& errors_;
};

}  // namespace engine::synth
