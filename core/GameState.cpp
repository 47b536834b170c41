/*
 * Converts the three enumerations to and from names and numbers, using one macro list for each. A
 * list expands once into a lookup table and once into the engine registration, so the two cannot
 * drift apart. An enumerator added to the header must be added to its list too; otherwise it has
 * no name here and a state given by its number is refused.
 */
#include "core/GameState.h"

#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

// Each list names every enumerator once; the name tables and the registrations come from it, and
// a misspelt name does not compile. The lists are laid out by hand, many names a line.
// clang-format off
#define SCRUBIN_GAME_STATES(X)                                                                                   \
  X(INTRO) X(MAINMENU) X(EPISODEMENU) X(MODESELECTIONMENU) X(VEHICLESELECTIONMENU) X(CRASHED) X(TIMEOVER)      \
  X(PAUSED) X(GAMEPLAY) X(LEVELENJOY) X(OUTOFCOINS) X(LEVELCOMPLETE) X(LEVELSKIP) X(LEVELSETTINGS) X(LEVELSHOP) \
  X(LEVELEXIT) X(EPISODEUNLOCK) X(LOADING) X(REWARDMENU) X(UNLOCKMODES) X(LOCKEDLEVELUNLOCK)                    \
  X(OUTOFCOINSENGINEUPGRADE) X(OUTOFCOINSSTEERINGUPGRADE) X(OUTOFCOINSBRAKESUPGRADE) X(OUTOFCOINSTYRESUPGRADE)  \
  X(OUTOFCOINSWHEELUPGRADE) X(OUTOFCOINSHANDLINGUPGRADE) X(CONFIRMENGINEUPGRADE) X(CONFIRMSTEERINGUPGRADE)      \
  X(CONFIRMBRAKESUPGRADE) X(CONFIRMTYRESUPGRADE) X(CONFIRMCOLORUPGRADE) X(CONFIRMWHEELUPGRADE)                  \
  X(CONFIRMHANDLINGUPGRADE) X(VEHICLEUNLOCK) X(DISABLEHUD) X(LEVELCONTINUE) X(GAMEPLAYEXIT) X(TWEETDAILOG)      \
  X(SHOWAD) X(NEWEPISODEUNLOCKED) X(LEVELSELECTIONMENU) X(LEVELSELECTION_SCROLLABLE) X(NOREWARD)                \
  X(REWARDEDVIDEO) X(NEWVEHICLEUNLOCKED) X(MODEUNLOCKED) X(EPISODELOCKED) X(FREECOINS) X(LEVELNOTUNLOCKED)      \
  X(REVIVE) X(LEVELOUTOFTIME) X(CPCategory)

#define SCRUBIN_SOUND_STATES(X)                                                                                 \
  X(BUTTONCLICKSOUND) X(LEVELFAILSOUND) X(LEVELSUCCESSSOUND) X(POPUPSOUND) X(VEHICLECRASHSOUND)               \
  X(VEHICLESTARTSOUND) X(MUTESOUND) X(UNMUTESOUND) X(APPLAUSESOUND) X(WATERSPLASHSOUND) X(COINSADD)            \
  X(COINSDEDUCT) X(KILL) X(SHOUTSOUND) X(EXPLODE) X(POLICESIREN) X(THIEFFALL) X(THIEFCRYING) X(PICKaTHING)     \
  X(NONE) X(CROWDSOUND) X(MUTEMUSIC) X(UNMUTEMUSIC) X(CLOCKTICK) X(STOPLOOP)

#define SCRUBIN_AD_STATUSES(X) X(LOADED) X(DISPLAYED) X(FINISHED) X(SKIPPED) X(FAILED)
// clang-format on

namespace {

// One row of a lookup table. The name views a string literal, so it stays valid for the whole run
// and toString can hand it out without copying.
template <class E>
struct Named {
  std::string_view name;
  E value;
};

// LOADED expands to the pair "LOADED", Enum::LOADED. Each place that uses the macro must first
// define Enum as an alias for its own enumeration, which lets one macro serve all three.
#define SCRUBIN_NAMED(E) {#E, Enum::E},

// N is deduced from the array reference, so a longer list needs no count to be updated. A value
// found in no row gives an empty view, and the number checks rely on that to tell real enumerators
// from gaps.
template <class E, size_t N>
std::string_view nameIn(const Named<E> (&table)[N], E v) {
  for (auto& n : table)
    if (n.value == v) return n.name;
  return {};
}

// Returning const auto& keeps the array type with its length, which nameIn needs to deduce N and
// the range loops need to find the end.
const auto& gameStates() {
  using Enum = GameState;
  static constexpr Named<GameState> table[] = {SCRUBIN_GAME_STATES(SCRUBIN_NAMED)};
  return table;
}
const auto& soundStates() {
  using Enum = SoundState;
  static constexpr Named<SoundState> table[] = {SCRUBIN_SOUND_STATES(SCRUBIN_NAMED)};
  return table;
}
const auto& adStatuses() {
  using Enum = RewardedAdsStatus;
  static constexpr Named<RewardedAdsStatus> table[] = {SCRUBIN_AD_STATUSES(SCRUBIN_NAMED)};
  return table;
}

}  // namespace

std::string_view toString(GameState s) { return nameIn(gameStates(), s); }
std::string_view toString(SoundState s) { return nameIn(soundStates(), s); }
std::string_view toString(RewardedAdsStatus s) { return nameIn(adStatuses(), s); }

std::optional<GameState> gameStateFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (auto& n : gameStates())
    if (n.name == name) return n.value;
  return std::nullopt;
}

std::optional<GameState> menuStateFromName(std::string_view rootName) {
  std::string name(rootName);
  // toupper is undefined for negative values other than EOF, and plain char may be signed, so each
  // byte goes through unsigned char first.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::optional<GameState> state = gameStateFromName(name);
  if (!state) return std::nullopt;
  // A name can match a state and still be no menu: "Paused" becomes PAUSED, is found in the table,
  // and is turned away by the default case.
  switch (*state) {
    case GameState::MAINMENU:
    case GameState::EPISODEMENU:
    case GameState::MODESELECTIONMENU:
    case GameState::VEHICLESELECTIONMENU:
    case GameState::LEVELSELECTIONMENU:
    case GameState::LOADING: return state;
    default: return std::nullopt;
  }
}

std::optional<GameState> gameStateFromNumber(int number, std::string_view who) {
  // The cast alone proves nothing, so the name lookup decides: 8 comes back as GAMEPLAY, while 11
  // falls in a gap, has no name, and is logged and refused.
  auto s = static_cast<GameState>(number);
  if (!toString(s).empty()) return s;
  engine::Log::warn(std::string(who) + ": " + std::to_string(number) + " names no game state; ignored");
  return std::nullopt;
}

// Each registration sits in its own block because the Enum alias means a different type in each.
void registerGameStateEnums() {
  {
    using Enum = GameState;
    engine::registerEnum<GameState>("GameState", {SCRUBIN_GAME_STATES(SCRUBIN_NAMED)});
  }
  {
    using Enum = SoundState;
    engine::registerEnum<SoundState>("SoundState", {SCRUBIN_SOUND_STATES(SCRUBIN_NAMED)});
  }
  {
    using Enum = RewardedAdsStatus;
    engine::registerEnum<RewardedAdsStatus>("RewardedAdsStatus", {SCRUBIN_AD_STATUSES(SCRUBIN_NAMED)});
  }
}
