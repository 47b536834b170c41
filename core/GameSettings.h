// core/GameSettings.h — the build settings of the game, read once from resources/settings.json:
// product and company name, version, the studio name that picks between the configured links,
// and the link pairs. A missing or malformed file is logged and leaves the defaults.
#pragma once

#include <string>

class GameSettings {
 public:
  struct LinkPair {
    std::string first;   // used when the company name contains the studio name
    std::string second;  // used otherwise
  };

  std::string productName = "Scrub In";
  std::string companyName;
  std::string version;
  std::string studioName;
  LinkPair facebookLinks;
  LinkPair twitterLinks;
  LinkPair privacyLinks;

  // Read on first use from the attached resources.
  static const GameSettings& get();
  // Reads the file again (a changed resources folder).
  static void reload();
  // Replaces the settings in use (tests of the link choice).
  static void set(GameSettings settings);
  // Parses settings text; problems go to `error` and leave the defaults for what is missing.
  static GameSettings parse(const std::string& text, std::string* error);
};
