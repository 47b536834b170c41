#include "core/GameSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {

std::optional<GameSettings> gSettings;

void readString(const nlohmann::json& j, const char* key, std::string& out) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

// A pair is ["first", "second"]; one plain string serves both.
void readPair(const nlohmann::json& links, const char* key, GameSettings::LinkPair& out) {
  auto it = links.find(key);
  if (it == links.end()) return;
  if (it->is_string()) {
    out.first = out.second = it->get<std::string>();
  } else if (it->is_array() && it->size() == 2 && (*it)[0].is_string() && (*it)[1].is_string()) {
    out.first = (*it)[0].get<std::string>();
    out.second = (*it)[1].get<std::string>();
  }
}

}  // namespace

GameSettings GameSettings::parse(const std::string& text, std::string* error) {
  GameSettings s;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    if (error) *error = "settings: expected a JSON object";
    return s;
  }
  readString(j, "productName", s.productName);
  readString(j, "companyName", s.companyName);
  readString(j, "version", s.version);
  readString(j, "studioName", s.studioName);
  if (auto links = j.find("links"); links != j.end() && links->is_object()) {
    readPair(*links, "facebook", s.facebookLinks);
    readPair(*links, "twitter", s.twitterLinks);
    readPair(*links, "privacy", s.privacyLinks);
  }
  return s;
}

const GameSettings& GameSettings::get() {
  if (!gSettings) reload();
  return *gSettings;
}

void GameSettings::set(GameSettings settings) { gSettings = std::move(settings); }

void GameSettings::reload() {
  std::string error;
  auto text = GameWorld::resources().readText("settings", ".json", &error);
  if (!text) {
    engine::Log::warn("Game settings not read: " + error);
    gSettings = GameSettings{};
    return;
  }
  gSettings = parse(*text, &error);
  if (!error.empty()) engine::Log::warn("Game settings: " + error);
}
