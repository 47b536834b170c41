/*
 * Runs a level's intro. start() settles the text and portrait, then launches the typing routine
 * and the picture tweens, which run side by side. Start_Game ends the intro by hiding this object
 * and showing the timer display. Typing runs are numbered through `typingRun_`, so that only the
 * newest one writes to the text.
 */
#include "hud/DescriptionScreen.h"

#include <algorithm>

#include "core/GameWorld.h"
#include "core/LevelTable.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "hud/HUDManager.h"

namespace {

// Length of the UTF-8 character starting at s[i], so typing never splits one.
size_t charLength(const std::string& s, size_t i) {
  // The lead byte gives the length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3 and 0xF0 is 4. A stray
  // continuation byte counts as 1, so typing still advances, and the cap below stops a truncated
  // character at the end of the string.
  auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}
}  // namespace

std::string DescriptionScreen::WithLineBreaks(std::string text) {
  // Each replacement shortens the text by one character, and the search resumes just after the
  // inserted line break.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, 1, '\n');
  return text;
}

std::string DescriptionScreen::CaseTextOfLevel(int level) {
  const LevelEntry* entry = LevelTable::at(level);
  return entry ? entry->caseText : std::string();
}

void DescriptionScreen::ShowPortraitOfLevel(int level) {
  const LevelEntry* entry = LevelTable::at(level);
  engine::SceneObject* patient = patientImage.get();
  engine::Image* picture = patient ? patient->getComponent<engine::Image>() : nullptr;
  if (!entry || entry->portrait.empty() || !picture) return;
  picture->setSprite(engine::SpriteRef{entry->portrait});
}

void DescriptionScreen::start() {
  if (engine::Button* b = Game_Start_Btn.get()) {
    // The listener holds a Ref and not `this`, so a click after the component is gone does
    // nothing.
    engine::Ref<DescriptionScreen> self(this);
    b->onClick.addListener([self] {
      if (DescriptionScreen* s = self.get()) s->Start_Game();
    });
  }
  if (TextToAnimate.empty()) TextToAnimate = CaseTextOfLevel(UserPrefs::currentLevel);
  ShowPortraitOfLevel(UserPrefs::currentLevel);
  // Comes after the fallback to the level table, so that case texts taken from there get their
  // line breaks too, and before typing starts.
  TextToAnimate = WithLineBreaks(std::move(TextToAnimate));
  AnimateText();
  AnimateDoc();
  AnimatePatient();
}

void DescriptionScreen::Start_Game() {
  // The intro can be dismissed in the middle of typing, so the sound is switched off here as well
  // as at the last character.
  if (engine::AudioSource* s = TextTypeSound.get()) s->object().setActive(false);
  if (HUDManager* hud = HUDManager::get())
    if (engine::SceneObject* display = hud->Timer_Hud.get()) display->setActive(true);
  object().setActive(false);
}

// Raising the number retires any run still going: if run 1 is typing, this starts run 2, and run 1
// ends at its next character.
void DescriptionScreen::AnimateText() { startRoutine(typeText(startDelay, AnimDelay, ++typingRun_)); }

void DescriptionScreen::AnimateDoc() {
  if (engine::SceneObject* doc = docImage.get())
    engine::tween::moveAnchored3D(*doc, docFinalPostion, docAnimtime).setEase(docTweenType);
}

void DescriptionScreen::AnimatePatient() {
  engine::SceneObject* patient = patientImage.get();
  if (!patient) return;
  // Move and growth take the same time but follow separate easings.
  engine::tween::moveAnchored3D(*patient, patientFinalPostion, patientAnimtime).setEase(patientTweenType);
  engine::tween::scale(*patient, patientFinalScale, patientAnimtime).setEase(patientScaleTweenType);
}

engine::Routine DescriptionScreen::typeText(float delay, float every, uint64_t run) {
  co_await engine::Wait(delay);
  // Copied after the delay: a change to TextToAnimate during the wait is still typed, a later one
  // is not.
  const std::string text = TextToAnimate;
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    // Checked after each wait, since a newer run may have started meanwhile.
    if (run != typingRun_) co_return;
    const size_t len = charLength(text, i);
    shown.append(text, i, len);
    i += len;
    if (engine::Text* t = TextContainer.get()) {
      t->typingTowards = text;  // rendered once, shown as it is typed
      t->setText(shown);
    }
    engine::AudioSource* sound = TextTypeSound.get();
    if (UserPrefs::isSound && sound) sound->PlayOneShot(sound->clip);
    // Reached at the last character; an empty text never enters the loop and leaves the sound
    // object as it is.
    if (i >= text.size()) {
      engine::Log::info("Text Stop");
      if (sound) sound->object().setActive(false);
    }
    co_await engine::Wait(every);
  }
}

void DescriptionScreen::registerType() {
  using D = DescriptionScreen;
  engine::registerComponent<D>("DescriptionScreen", [](auto& b) {
    b.field("TextContainer", &D::TextContainer);
    b.field("TextToAnimate", &D::TextToAnimate);
    b.field("TextTypeSound", &D::TextTypeSound);
    b.field("startDelay", &D::startDelay);
    b.field("AnimDelay", &D::AnimDelay);
    b.field("docImage", &D::docImage);
    b.field("docTweenType", &D::docTweenType);
    b.field("docScaleTweenType", &D::docScaleTweenType);
    b.field("docFinalPostion", &D::docFinalPostion);
    b.field("docFinalScale", &D::docFinalScale);
    b.field("docAnimtime", &D::docAnimtime);
    b.field("patientImage", &D::patientImage);
    b.field("patientTweenType", &D::patientTweenType);
    b.field("patientScaleTweenType", &D::patientScaleTweenType);
    b.field("patientFinalPostion", &D::patientFinalPostion);
    b.field("patientFinalScale", &D::patientFinalScale);
    b.field("patientAnimtime", &D::patientAnimtime);
    b.field("Game_Start_Btn", &D::Game_Start_Btn);
    b.method("Start_Game", &D::Start_Game);
    b.method("AnimateText", &D::AnimateText);
    b.method("AnimateDoc", &D::AnimateDoc);
    b.method("AnimatePatient", &D::AnimatePatient);
  });
}
