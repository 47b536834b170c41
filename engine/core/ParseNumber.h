// engine/core/ParseNumber.h — a decimal number that is the whole of a text ("1.5", "-2", "3e2"),
// independent of the locale: no spaces, no leading '+', no hex, finite. Where the standard
// library lacks floating-point std::from_chars (the WebAssembly toolchain's), strtod stands in,
// with the same text accepted.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline std::optional<double> parseWholeNumber(std::string_view text) {
  double v = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
  if (text.empty()) return std::nullopt;
  for (char c : text)  // what from_chars reads: digits, sign, point, exponent
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E')) return std::nullopt;
  std::string copy(text);
  char* end = nullptr;
  v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
#endif
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace engine
