// menus/MenuSounds.h — the two ways a menu button sounds its click: the click clip played
// directly on the effects source (only while sound is on), or the click sound state through
// GameManager (which also lets the sound manager pick the music for the state).
#pragma once

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"

inline void playClickClip() {
  if (UserPrefs::isSound) SoundManager::Instance().ButtonClickSound();
}

inline void playClickState() { GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND); }
