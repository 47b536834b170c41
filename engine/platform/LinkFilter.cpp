/*
 * Puts a link through a chain of checks and returns the reason from the first that fails, or an
 * empty string when none does. The order matters: the scheme is cut at the first colon, and the
 * host is looked for only once "//" is known to follow.
 */
#include "engine/platform/LinkFilter.h"

#include <cctype>

namespace engine {

namespace {
constexpr size_t kMaxLinkLength = 2048;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string linkRefusal(std::string_view url) {
  if (url.empty()) return "the link is empty";
  if (url.size() > kMaxLinkLength) return "the link is longer than 2048 characters";
  for (char ch : url) {
    // Unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would count as control
    // characters.
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return "the link holds a space or a control character";
  }
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the link has no scheme";
  std::string scheme = lower(url.substr(0, colon));
  if (scheme != "https" && scheme != "http") return "scheme '" + scheme + "' is not allowed (only https and http)";
  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return "the link has no host";
  rest.remove_prefix(2);
  size_t hostEnd = rest.find_first_of("/?#");
  // With no "/", "?" or "#", hostEnd is npos and the whole rest is the authority.
  std::string_view authority = rest.substr(0, hostEnd);
  // user:password@ in front of the host hides where the link really goes.
  if (authority.find('@') != std::string_view::npos) return "the link names a user before its host";
  if (authority.empty() || authority.front() == ':') return "the link has no host";
  return {};
}

}  // namespace engine
