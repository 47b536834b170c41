// engine/platform/LinkFilter.h — which links the game may hand to the system browser. Only web
// pages: "https:" and "http:" with a host after "//". Anything else (file:, javascript:, custom app
// schemes, text with spaces or control characters) is refused, so a link from data can never start
// another program or open a local file.
// Dependencies: none.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Empty when `url` may be opened; otherwise why it may not ("scheme 'file' is not allowed").
std::string linkRefusal(std::string_view url);
inline bool isOpenableLink(std::string_view url) { return linkRefusal(url).empty(); }

}  // namespace engine
