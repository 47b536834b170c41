/*
 * Runs one level tile of a menu whose tiles share a single selection. The selected number is
 * static, and every tile lists all tiles, so whichever one is clicked can restyle the others and
 * drive the common Play button, hint and text fields. start picks the first selection from the
 * stored progress, OnClick moves it, and Play copies it to UserPrefs and moves to the next menu.
 * The case text is written by a coroutine; a static generation number lets the newest one take
 * over. levelbuttons and the texts must be filled before start runs, because start already reads
 * them.
 */
#include "menus/LevelSelectionMenuListnerNew.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/CheckedIndex.h"
#include "core/GameManager.h"
#include "core/LevelTable.h"
#include "core/ModeRules.h"
#include "core/StarRating.h"
#include "core/UserPrefs.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "menus/MenuManager.h"
#include "menus/MenuSounds.h"
#include "services/GAManager.h"
#include "services/HostAdBridge.h"

namespace {
void show(engine::SceneObject* obj, bool on) {
  if (obj) obj->setActive(on);
}

// Length of the UTF-8 character starting at s[i], so typing never splits one.
size_t charLength(const std::string& s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  // The lead byte tells the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is 0xE, so 3; 0xF0 >>
  // 3 is 0x1E, so 4. A stray continuation byte counts as 1, so the typing loop still moves
  // forward.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A character cut off at the end of the string gives only the bytes that are left. The caller
  // must keep i below the size.
  return std::min(n, s.size() - i);
}
}  // namespace

int LevelSelectionMenuListnerNew::level() const {
  const std::string& name = object().name();
  int n = 0;
  auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must parse: "12" gives 12, while "12a" stops early and gives 0, as do an empty
  // name and a number too large for int. A minus sign is accepted, so callers that need a real
  // level also check for values below 1.
  return err == std::errc() && end == name.data() + name.size() ? n : 0;
}

int LevelSelectionMenuListnerNew::unlockedLevel() {
  // Episodes count from 1 and the array from 0. The LL makes the subtraction 64-bit, so even the
  // smallest int cannot overflow before the range check.
  auto e = checkedIndex(UserPrefs::currentEpisode - 1LL, UserPrefs::unlockLevelsArrays.size(),
                        "UserPrefs.unlockLevelsArrays (level selection)");
  return e ? UserPrefs::unlockLevelsArrays[*e] : 1;
}

int LevelSelectionMenuListnerNew::openLevel() {
  return moderules::opensEveryLevel() ? Constants::levelsPerEpisode() : unlockedLevel();
}

LevelSelectionMenuListnerNew* LevelSelectionMenuListnerNew::buttonAt(int index) const {
  // The sign is tested before the cast to size_t, so callers may pass level - 1 even for level 0.
  // Null also stands for an emptied reference or an object without this component, so every caller
  // has to test the result.
  if (index < 0 || index >= static_cast<int>(levelbuttons.size())) return nullptr;
  engine::SceneObject* b = levelbuttons[static_cast<size_t>(index)].get();
  return b ? b->getComponent<LevelSelectionMenuListnerNew>() : nullptr;
}

void LevelSelectionMenuListnerNew::setLook(bool selected) {
  if (auto* img = object().getComponent<engine::Image>())
    img->sprite = selected ? selectedButtonImage : unselectedButtonImage;
}

void LevelSelectionMenuListnerNew::start() {
  const int unlocked = unlockedLevel();
  // At least 1, because std::clamp needs its upper bound not to be below the lower one, even with
  // an empty table.
  const int last = std::max(1, LevelTable::count());
  // The stored count may lie outside the table: with 20 levels, an unlocked value of 21 selects
  // 20, and 0 selects 1.
  const int selected = std::clamp(unlocked, 1, last);
  CurrentLevelClicked = selected;
  // The selected level's texts; only its own button types them, so they are typed once.
  const int n = selected - 1;
  // Every tile runs start and computes the same selection, so this comparison picks the one that
  // writes the shared texts. Setting isDialogueShown here keeps a click on the tile already
  // selected from typing its text again.
  if (LevelSelectionMenuListnerNew* entry = buttonAt(n); entry == this) {
    if (auto* t = surgeryNameText.get()) t->setText(surgeryDiscription);
    startTyping(n);
    isDialogueShown = true;
    isHighlighted = true;
  }
  if (LevelSelectionMenuListnerNew* m = buttonAt(std::min(unlocked - 1, last - 1))) m->setLook(true);
  show(playButton.get(), true);
  show(lockHint.get(), false);
  // Comes after isHighlighted is set, since RefreshStatus updates Play and the hint only for a
  // highlighted tile.
  RefreshStatus();
}

void LevelSelectionMenuListnerNew::RefreshStatus() {
  const int unlocked = unlockedLevel();
  const int mine = level();
  // With level 4 as the highest open one, tile 4 has no lock and tile 5 has. The done marks below
  // compare with unlockedLevel instead, so a mode that opens every level removes the locks without
  // marking anything as finished.
  if (engine::Image* lock = lockedButtonImage.get()) lock->object().setActive(openLevel() < mine);
  if (engine::SceneObject* marks = object().child(1)) show(marks->child(0), mine < unlocked);
  showRating();
  // A level opened while selected (a watched video) offers its Play at once.
  if (mine == CurrentLevelClicked && isHighlighted) showPlayOrHint();
}

// The best rating as filled stars under the tile; a level never finished shows none.
void LevelSelectionMenuListnerNew::showRating() {
  engine::SceneObject* row = object().findChild("Rating");
  if (!row) return;
  const int best = stars::Best(UserPrefs::currentEpisode, level());
  show(row, best > 0);
  // A best of 2 fills Star1 and Star2 and leaves the later ones empty. Stars missing from the row
  // are skipped.
  for (int n = 1; n <= stars::kMax; ++n) {
    engine::SceneObject* star = row->findChild("Star" + std::to_string(n));
    if (auto* img = star ? star->getComponent<engine::Image>() : nullptr)
      img->sprite = n <= best ? filledStarImage : emptyStarImage;
  }
}

// Works from the static selection and not from this tile's own number, so it gives the same result
// whichever tile calls it. With level 4 unlocked and no mode opening more, selecting 6 shows
// "Finish operation 5 first" without the video, while selecting 5 offers the video too.
void LevelSelectionMenuListnerNew::showPlayOrHint() {
  const int unlocked = unlockedLevel();
  const bool open = openLevel() >= CurrentLevelClicked;
  show(playButton.get(), open);
  show(lockHint.get(), !open);
  if (open) return;
  if (engine::Text* t = lockHintText.get())
    t->setText("Finish operation " + std::to_string(CurrentLevelClicked - 1) + " first");
  show(videoUnlock.get(), CurrentLevelClicked == unlocked + 1);
}

void LevelSelectionMenuListnerNew::OnClick() {
  if (!object().compareTag("btnLevel")) return;
  // typeText switches this object off once a text is complete, so it has to be on again before the
  // next typing can be heard.
  if (engine::AudioSource* s = typeSource.get()) s->object().setActive(true);
  playClickState();
  const int mine = level();
  // Set before the loop and showPlayOrHint, which both read it.
  CurrentLevelClicked = mine;
  for (int i = 0; i < static_cast<int>(levelbuttons.size()); ++i) {
    LevelSelectionMenuListnerNew* b = buttonAt(i);
    if (!b) continue;
    const bool selected = i == CurrentLevelClicked - 1;
    b->setLook(selected);
    // Only a tile that was not selected before gets its text typed again. Clicking tile 3 twice
    // leaves its typing running; going from 3 to 5 and back to 3 types all over. The flag must be
    // read before isHighlighted is overwritten below.
    if (selected && !b->isHighlighted) b->isDialogueShown = false;
    b->isHighlighted = selected;
  }
  showPlayOrHint();
  if (!isDialogueShown) {
    startTyping(mine - 1);
    isDialogueShown = true;
    if (auto* t = surgeryNameText.get()) t->setText(surgeryDiscription);
  }
}

void LevelSelectionMenuListnerNew::startTyping(int index) {
  // The typing belongs to the text it writes, not to the button: a button's page can be hidden
  // mid-sentence.
  Component* owner = surgeryDiscriptionText.get();
  if (!owner) owner = this;
  // The increment comes first, so the new routine holds exactly the current generation and any
  // earlier one no longer matches.
  owner->startRoutine(typeText(index, ++typingGeneration_));
}

engine::Routine LevelSelectionMenuListnerNew::typeText(int index, uint64_t generation) {
  co_await engine::Wait(startDelay);
  LevelSelectionMenuListnerNew* source = buttonAt(index);
  if (!source) co_return;
  // A copy kept in the coroutine, so the text stays the same across the waits even if the tile's
  // own string changes.
  const std::string text = source->surgeryName;
  std::string shown;
  int count = 0;
  // With a factor of 3 the sound plays at characters 3, 6, 9 and so on. Factors below 1 become 1,
  // which also prevents a modulo by zero.
  const int every = std::max(1, static_cast<int>(Sound_Depletion_Factor));
  for (size_t i = 0; i < text.size();) {
    // A newer selection types its own text; this one stops writing.
    if (generation != typingGeneration_) co_return;
    size_t len = charLength(text, i);
    shown.append(text, i, len);
    i += len;
    ++count;
    engine::AudioSource* sound = typeSource.get();
    if (sound && count % every == 0) sound->Play();
    if (engine::Text* t = surgeryDiscriptionText.get()) {
      t->typingTowards = text;  // rendered once, shown as it is typed
      t->setText(shown);
    }
    // Reached only by a routine that types to the end. One that was overtaken leaves above, so it
    // does not silence the newer typing.
    if (i >= text.size() && sound) sound->object().setActive(false);
    co_await engine::Wait(AnimDelay);
  }
}

void LevelSelectionMenuListnerNew::Play() {
  HostAdBridge::RequestGameStartAd();
  // A locked level never starts, and a second tap while the level loads does nothing.
  if (openLevel() < CurrentLevelClicked || UserPrefs::isloading) return;
  // The choice is stored before the menu switches, so it is already in place for what follows.
  UserPrefs::currentEpisode = 1;
  UserPrefs::currentLevel = CurrentLevelClicked;
  GAManager::Instance().LogDesignEvent("LevelSelectionMenu:Level" + std::to_string(CurrentLevelClicked) + ":Selected");
  playClickState();
  MenuManager::Instance().SwitchNextMenu();
}

void LevelSelectionMenuListnerNew::registerType() {
  // A static outlives the menu objects, so it needs its own reset. typingGeneration_ needs none:
  // it is only compared for equality with the number a routine was given.
  engine::registerStaticReset("LevelSelectionMenuListnerNew", [] { CurrentLevelClicked = 1; });
  engine::registerComponent<LevelSelectionMenuListnerNew>("LevelSelectionMenuListnerNew", [](auto& b) {
    // LevelSelectionMenuManager::buildTiles overwrites levelbuttons, surgeryName and
    // surgeryDiscription, so values loaded for these three last only where it does not run to its
    // end.
    b.field("levelbuttons", &LevelSelectionMenuListnerNew::levelbuttons);
    b.field("playButton", &LevelSelectionMenuListnerNew::playButton);
    b.field("lockHint", &LevelSelectionMenuListnerNew::lockHint);
    b.field("lockHintText", &LevelSelectionMenuListnerNew::lockHintText);
    b.field("videoUnlock", &LevelSelectionMenuListnerNew::videoUnlock);
    b.field("surgeryName", &LevelSelectionMenuListnerNew::surgeryName);
    b.field("surgeryDiscription", &LevelSelectionMenuListnerNew::surgeryDiscription);
    b.field("surgeryNameText", &LevelSelectionMenuListnerNew::surgeryNameText);
    b.field("surgeryDiscriptionText", &LevelSelectionMenuListnerNew::surgeryDiscriptionText);
    b.field("selectedButtonImage", &LevelSelectionMenuListnerNew::selectedButtonImage);
    b.field("unselectedButtonImage", &LevelSelectionMenuListnerNew::unselectedButtonImage);
    b.field("filledStarImage", &LevelSelectionMenuListnerNew::filledStarImage);
    b.field("emptyStarImage", &LevelSelectionMenuListnerNew::emptyStarImage);
    b.field("lockedButtonImage", &LevelSelectionMenuListnerNew::lockedButtonImage);
    b.field("typeSource", &LevelSelectionMenuListnerNew::typeSource);
    b.field("startDelay", &LevelSelectionMenuListnerNew::startDelay);
    b.field("AnimDelay", &LevelSelectionMenuListnerNew::AnimDelay);
    b.field("Sound_Depletion_Factor", &LevelSelectionMenuListnerNew::Sound_Depletion_Factor);
    b.field("isDialogueShown", &LevelSelectionMenuListnerNew::isDialogueShown);
    b.field("isHighlighted", &LevelSelectionMenuListnerNew::isHighlighted);
    b.method("RefreshStatus", &LevelSelectionMenuListnerNew::RefreshStatus);
    b.method("OnClick", &LevelSelectionMenuListnerNew::OnClick);
    b.method("Play", &LevelSelectionMenuListnerNew::Play);
  });
}
