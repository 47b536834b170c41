// tools/colourvision.cpp — how a screenshot looks with the common colour-vision deficiencies.
// For each PNG given it writes three beside it: NAME.protan.png, NAME.deutan.png, NAME.tritan.png,
// simulated with the full-severity matrices of Machado, Oliveira and Fernandes (2009), applied in
// linear RGB. Used to check that no state of the game is told by colour alone.
//   build/asan/tools/colourvision build/screens/*.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Matrix = std::array<float, 9>;
struct Deficiency {
  const char* suffix;
  Matrix m;
};
constexpr Deficiency kDeficiencies[] = {
    {"protan", {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f}},
    {"deutan", {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f}},
    {"tritan", {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f}},
};

float toLinear(uint8_t v) {
  const float c = v / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
uint8_t toSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(s * 255));
}

bool simulate(SDL_Surface* rgba, const Deficiency& d, const std::string& out) {
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return false;
  for (int y = 0; y < copy->h; ++y) {
    auto* row = static_cast<uint8_t*>(copy->pixels) + static_cast<ptrdiff_t>(y) * copy->pitch;
    for (int x = 0; x < copy->w; ++x) {
      uint8_t* p = row + x * 4;
      const float r = toLinear(p[0]), g = toLinear(p[1]), b = toLinear(p[2]);
      p[0] = toSrgb(d.m[0] * r + d.m[1] * g + d.m[2] * b);
      p[1] = toSrgb(d.m[3] * r + d.m[4] * g + d.m[5] * b);
      p[2] = toSrgb(d.m[6] * r + d.m[7] * g + d.m[8] * b);
    }
  }
  const bool ok = IMG_SavePNG(copy, out.c_str()) == 0;
  SDL_FreeSurface(copy);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: colourvision SCREENSHOT.png...\n");
    return 2;
  }
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string in = argv[i];
    if (in.find(".protan.") != std::string::npos || in.find(".deutan.") != std::string::npos ||
        in.find(".tritan.") != std::string::npos)
      continue;  // a simulation from an earlier run
    SDL_Surface* s = IMG_Load(in.c_str());
    if (!s) {
      std::fprintf(stderr, "colourvision: cannot read %s: %s\n", in.c_str(), IMG_GetError());
      ++failed;
      continue;
    }
    const std::string stem = in.size() > 4 && in.ends_with(".png") ? in.substr(0, in.size() - 4) : in;
    for (const Deficiency& d : kDeficiencies) {
      const std::string out = stem + "." + d.suffix + ".png";
      if (!simulate(s, d, out)) {
        std::fprintf(stderr, "colourvision: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        ++failed;
      }
    }
    SDL_FreeSurface(s);
  }
  return failed ? 1 : 0;
}
