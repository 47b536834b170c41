/*
 * Registers the engine's and the game's types, then installs the hooks between folders.
 * registerGameTypes takes and returns nothing, so its whole effect is in shared program state.
 * Engine types come first, then the enums, then the game's classes by area, with the hooks last.
 * Some areas keep their own list behind a single call, so a new class goes either into such a list
 * or on a line here.
 */
#include "game/GameTypes.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "core/LevelManager.h"
#include "core/SaveandLoad.h"
#include "core/Slips.h"
#include "core/SoundManager.h"
#include "effects/EffectTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/ContactSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/InstallHooks.h"
#include "hud/DescriptionScreen.h"
#include "hud/DialogueSystem.h"
#include "hud/HUDManager.h"
#include "hud/HUDMenuEventListner.h"
#include "hud/HandedLayout.h"
#include "hud/HeartBeat.h"
#include "hud/LargeText.h"
#include "hud/MessageBox.h"
#include "hud/MonitorAlarm.h"
#include "hud/RelievedPortrait.h"
#include "hud/ResultTypes.h"
#include "hud/TextGetter.h"
#include "hud/Timer.h"
#include "hud/WallMonitor.h"
#include "input/InputTypes.h"
#include "menus/MenuTypes.h"
#include "services/CustomBroadCastRecieverManager.h"
#include "surgery/Gestures.h"
#include "surgery/Tasks.h"
#include "services/GAManager.h"
#include "services/GCManager.h"
#include "services/RewardedVideoAd.h"
#include "services/RewardedVideoCard.h"

// One line per class; each class's registerType lists its fields and methods.
void registerGameTypes() {
  // The engine's own types that the game's templates use.
  engine::registerDataTypes();
  engine::registerUiTypes();
  engine::registerPhysicsTypes();
  engine::registerTweenTypes();
  engine::registerAudioTypes();
  registerGameStateEnums();
  // Pairs the text name of a mode with its value, so a value added to GAME_MODE needs a row here
  // to have a name. The enums are entered ahead of the game's classes and are already known when a
  // registerType below runs.
  engine::registerEnum<GAME_MODE>("GAME_MODE", {{"NORMAL", GAME_MODE::NORMAL},
                                                {"INVINCIBLE", GAME_MODE::INVINCIBLE},
                                                {"FUN", GAME_MODE::FUN},
                                                {"KIDS", GAME_MODE::KIDS},
                                                {"FREE", GAME_MODE::FREE}});
  // core
  GameManager::registerType();
  LevelManager::registerType();
  Slips::registerType();
  // Gestures is registered among the core classes although its header is in the surgery folder.
  Gestures::registerType();
  SoundManager::registerType();
  SaveandLoad::registerType();
  // menus (their own list, kept with the menus)
  registerMenuTypes();
  // hud
  HUDMenuEventListner::registerType();
  Timer::registerType();
  HUDManager::registerType();
  DescriptionScreen::registerType();
  DialogueSystem::registerType();
  MessageBox::registerType();
  TextGetter::registerType();
  HandedLayout::registerType();
  HeartBeat::registerType();
  MonitorAlarm::registerType();
  WallMonitor::registerType();
  RelievedPortrait::registerType();
  LargeText::registerType();
  registerResultTypes();  // pause, settings and result screens (their own list)
  // touch and drag, small behaviours
  registerInputTypes();
  registerEffectTypes();
  // surgery
  registerSurgeryTypes();
  // services
  GAManager::registerType();
  GCManager::registerType();
  RewardedVideoAd::registerType();
  // No header in the include list carries this class's name; its declaration comes in through one
  // of the others.
  RewardedVideoRequest::registerType();
  RewardedVideoCard::registerType();
  CustomBroadCastRecieverManager::registerType();
  // The calls lower folders make into higher ones.
  installGameHooks();
}
