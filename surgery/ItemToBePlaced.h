// surgery/ItemToBePlaced.h — a placement point on a wound. When the finger (carrying the selected
// instrument) enters it, the point asks the sequencer it reports to (`WoundAndCutStage`: false for
// SceneManager1, true for CutAndWoundManager) what the current task is, and then takes the
// dressing (shows its first child and stops taking pointer hits), fades away (sanitizer), starts
// the task's animation (tourniquet, needle, bandage) or ignores the touch. Only the gesture the
// task asks for counts (surgery/Gestures): a spot is wiped and an instrument placed by carrying
// it there in one press (under Tap to place, by a tap), ointment goes on with a press of its own
// onto each point: a stroke across several points takes none but the one it pressed on.
//
// An instrument placed by animation (tourniquet, needle, bandage) let go beside its point glides
// back to its tray slot, with a slip and the message saying where it goes (surgery/Placing); let
// go within the point's reach under Steady hand (and in Kids mode) it snaps on. There a wiped or
// dabbed spot (one with its dressing and a canvas group) also takes the finger half again as far
// out (placing::growHitArea). A let-go is judged once for all the points out at the time (the
// first point to see it judges for every one), so a task with several points snaps onto one, or
// counts one slip, never one answer per point.
//
// The class-wide counters are shared by every point of the running level: `count1` counts the
// treatment cotton task's points against the constant 5 and parks at -1000 once that task has
// ended (back to 0 when any point is disabled); `count` counts a cut-and-wound task's points
// against `NoOfitems`; `LocalCount` the points of the wound being treated; `timepassed` keeps
// sanitizer points 0.2 s apart: a spot swept over sooner is taken when its turn comes, so a quick
// sweep counts every spot it crosses. All four start again at 0 with every load of a level.
//
// A point never takes the instrument itself as its child: the instrument stays in its own layer,
// so it cannot vanish with a wound's area when the area is put away (see DraggHandler).
// Dependencies: engine/core, engine/ui, core/SoundManager, surgery sequencers, effects/SpriteFade,
// surgery/Gestures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "surgery/Tasks.h"

class ItemToBePlaced : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerSweepHandler {
 public:
  static constexpr int kCottonPoints = 5;
  static constexpr int kCottonDone = -1000;
  static constexpr float kSanitizerGap = 0.2f;  // seconds between two sanitizer points

  bool WoundAndCutStage = false;
  States itemType = States::Tournque;
  int NoOfitems = 4;
  CutAndWoundEvent OnJobFinished;
  engine::Ref<engine::SceneObject> Tutorial;
  std::vector<engine::Ref<engine::SceneObject>> CurrentWoundItems;
  std::vector<engine::Ref<engine::SceneObject>> NextWoundItems;
  int Threshold_To_Enable_Next = 0;

  static inline float timepassed = 0;
  static inline int count = 0;
  static inline int count1 = 0;
  static inline int LocalCount = 0;

  // The point's first child (the dressing), or null.
  engine::SceneObject* item() const;

  void onPointerEnter(const engine::PointerEventData& e) override;
  // A press on the point the finger (or the mouse) already rests over: a dab, or a tap.
  void onPointerDown(const engine::PointerEventData& e) override { onPointerEnter(e); }
  // A finger that swept over the point between two frames reached it all the same.
  void onPointerSweep(const engine::PointerEventData& e) override { onPointerEnter(e); }
  void onDisable() override { count1 = 0; }
  void onEnable() override;
  void update() override;
  void LocalPlacements();
  // Takes this sanitizer spot, or (within the gap after the previous one) as soon as it may.
  void TakeSanitizerSpot();

  static void registerType();

 private:
  void enterTreatment();
  void enterCutAndWound();
  void takePoint();
  void stopTakingHits(bool alsoImage);
  static bool isWiped(States s);
  States runningTask() const;
  // Whether this touch is the gesture the running task asks for.
  bool asked(const engine::PointerEventData& e);
  // An animation task's instrument let go this frame at `at` by press `press`, judged for every
  // point of this sequencer out now: snapped onto one, sent back once, or left.
  void judgeLetGo(engine::Vec2 at, uint64_t press);
  // The let-go judged last (with its world, since press numbers start again with each world).
  static inline const engine::World* judgedWorld_ = nullptr;
  static inline uint64_t judgedPress_ = 0;
  uint64_t pressTaken_ = 0;  // the press this point last answered (entered and pressed: once)
  uint64_t placedBy_ = 0;    // the press that put an animation task's instrument on
  uint64_t shownAt_ = 0;     // presses begun before the point showed are not judged here
};
