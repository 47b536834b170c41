// engine/platform/AppSettings.h — the application's own facts, read from "resources/settings.json":
// product name, company name, version, the studio name and the configured links. Each link is a
// pair: the game picks the first when the company name contains the studio name, else the second.
//
//   { "productName": "...", "companyName": "...", "studioName": "...", "version": "0.1.0",
//     "links": { "privacy": ["https://...", "https://..."], "news": "https://...", ... } }
// (a single link serves as both of its pair).
//
// Every problem is reported as "<file>: <JSON pointer>: <reason>"; links must pass the link filter.
// Dependencies: LinkFilter, nlohmann-json (in the .cpp only).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LinkPair {
  std::string first;  // used when the company name contains the studio name
  std::string second;
};

struct AppSettings {
  std::string productName = "Game";
  std::string companyName;
  std::string studioName;
  std::string version = "0.0.0";
  std::map<std::string, LinkPair, std::less<>> links;

  // The configured pair by name, or nothing.
  const LinkPair* linkPair(std::string_view name) const;
  // The link of the pair chosen by the company and studio names ("" for an unknown name).
  std::string link(std::string_view name) const;

  // Parses the file's text; nothing (and `errors` filled) when anything is wrong.
  static std::optional<AppSettings> parse(std::string_view text, std::string_view file,
                                          std::vector<std::string>& errors);
};

class Resources;
// Lets `--validate` check resources/settings.json as settings rather than as a template.
void installSettingsCheck(Resources& resources);

}  // namespace engine
