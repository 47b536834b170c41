/*
 * Turns the settings JSON into an AppSettings value or a list of located problems, and picks one
 * link of a configured pair by comparing two names. parse fills a local value and keeps going
 * after a bad key, so one call reports as many problems as it can; text that isn't a JSON object
 * stops it at once. The validator runs the same parse and keeps only its messages.
 */
#include "engine/platform/AppSettings.h"

#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/platform/LinkFilter.h"

namespace engine {

// The pointer refers into the links map, so it lasts only as long as that entry does.
const LinkPair* AppSettings::linkPair(std::string_view name) const {
  auto it = links.find(name);
  return it == links.end() ? nullptr : &it->second;
}

std::string AppSettings::link(std::string_view name) const {
  const LinkPair* pair = linkPair(name);
  if (!pair) return {};
  // The empty test matters because find("") matches at position 0 and would make each company
  // count as ours. The match is case-sensitive: "Ab" is found in "Ab Games" but not in "AB Games".
  bool ours = !studioName.empty() && companyName.find(studioName) != std::string::npos;
  return ours ? pair->first : pair->second;
}

std::optional<AppSettings> AppSettings::parse(std::string_view text, std::string_view file,
                                              std::vector<std::string>& errors) {
  // The caller's list may already hold problems, so success is judged by growth from this count,
  // not by emptiness.
  size_t before = errors.size();
  auto fail = [&](std::string_view pointer, std::string_view reason) {
    errors.push_back(std::string(file) + ": " + std::string(pointer) + ": " + std::string(reason));
  };
  // The false turns exceptions off; malformed text comes back as a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    fail("", "not valid JSON");
    return std::nullopt;
  }
  if (!j.is_object()) {
    fail("", "expected an object");
    return std::nullopt;
  }
  AppSettings s;
  auto readString = [&](const char* key, std::string& into, bool required) {
    // Appended rather than "/" + key: GCC 12 warns falsely (-Wrestrict) about that operator+.
    std::string pointer = "/";
    pointer += key;
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) fail(pointer, "missing");
      return;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
      fail(pointer, "expected a non-empty string");
      return;
    }
    into = it->get<std::string>();
  };
  readString("productName", s.productName, true);
  readString("companyName", s.companyName, true);
  readString("version", s.version, true);
  readString("studioName", s.studioName, false);
  // Reporting unknown keys catches a misspelt optional one, which would otherwise look merely
  // absent.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "productName" && it.key() != "companyName" && it.key() != "version" && it.key() != "studioName" &&
        it.key() != "links")
      fail("/" + it.key(), "unknown key");

  if (auto links = j.find("links"); links != j.end()) {
    if (!links->is_object()) {
      fail("/links", "expected an object of link pairs");
    } else {
      for (auto it = links->begin(); it != links->end(); ++it) {
        std::string pointer = "/links/" + it.key();
        const auto& v = it.value();
        LinkPair pair;
        if (v.is_string()) {  // one link serves both
          pair = {v.get<std::string>(), v.get<std::string>()};
        } else if (v.is_array() && v.size() == 2 && v[0].is_string() && v[1].is_string()) {
          pair = {v[0].get<std::string>(), v[1].get<std::string>()};
        } else {
          fail(pointer, "expected a link or two links [first, second]");
          continue;
        }
        // Both halves are tested even if the first is refused, so each gets its own message,
        // ending in /0 or /1.
        bool ok = true;
        for (int i = 0; i < 2; ++i) {
          std::string why = linkRefusal(i == 0 ? pair.first : pair.second);
          if (!why.empty()) {
            fail(pointer + "/" + std::to_string(i), why);
            ok = false;
          }
        }
        if (ok) s.links.emplace(it.key(), std::move(pair));
      }
    }
  }
  if (errors.size() != before) return std::nullopt;
  return s;
}

void installSettingsCheck(Resources& resources) {
  resources.addValidator("settings", [&resources](const std::string& path, const std::string& text) {
    std::vector<std::string> problems;
    // Any other path handed to this validator gets an empty list, meaning no problems.
    if (path == "settings") AppSettings::parse(text, resources.displayName(path), problems);
    return problems;
  });
}

}  // namespace engine
