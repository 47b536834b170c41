// engine/tween/Tween.h — starting tweens of a rect object's placement, and the handle that
// configures one. A tween runs on scaled game time (time scale 0 stops it) in the Tweens phase of
// the frame, after the routines and before the late updates.
//
//   tween::moveAnchoredX(tray, 400, 0.6f).setEase(Ease::OutSine);
//   tween::size(button, button.transform().sizeDelta * 1.1f, 0.5f)
//       .setDelay(0.1f).setEase(Ease::InOutCirc).setLoop(TweenLoop::PingPong, 500);
//   tween::scale(icon, {1.1f, 1.1f, 1}, 0.5f).setOnComplete([this] { ... }, this);
//   tween::cancelAll(tray);
//
// Rules:
//   - The start value is read when the tween begins (after its delay), unless setFrom gave one.
//   - A tween that begins replaces the running tweens of the same object, property family and
//     axes (the three position kinds are one family), so a restarted slide goes on from where the
//     object is. Tweens queued behind a delay are not touched until they begin themselves.
//   - Loops: Once; Repeat starts every cycle again from the start value; PingPong goes there
//     and back in one cycle (so it ends where it began). A count of kLoopForever (or any
//     negative count) never ends; 0 counts as 1. The delay is waited once, before the first cycle.
//   - The completion callback runs once, after the last cycle, inside the error boundary. With
//     an owner given it runs only while that component still exists.
//   - A tween of a destroyed object, a cancelled tween, and a tween of an object not in a world
//     end silently: no last value, no callback. Non-finite durations or delays count as 0.
// Dependencies: engine/core, Ease.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class SceneObject;
class TweenSystem;

enum class TweenLoop : int32_t { Once, Repeat, PingPong };
inline constexpr int kLoopForever = -1;

// What a tween drives. Anchored position is (anchoredPosition.x, .y, depth); local and world
// position are the object's; scale and rotation (Euler degrees) are the transform's; size is the
// rect's sizeDelta (x, y).
enum class TweenProperty : uint8_t { AnchoredPosition, LocalPosition, WorldPosition, Scale, Size, Rotation };

enum TweenAxes : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesXY = 3, kAxesXYZ = 7 };

// A handle to a started tween. Copies refer to the same tween; a handle outlives it harmlessly
// (setters then do nothing and isRunning is false).
class Tween {
 public:
  Tween() = default;

  Tween& setEase(Ease e);
  Tween& setDelay(float seconds);
  Tween& setLoop(TweenLoop loop, int count = kLoopForever);
  // Start value for the axes the tween drives (the others are ignored).
  Tween& setFrom(Vec3 from);
  Tween& setOnComplete(std::function<void()> fn, const Component* owner = nullptr);
  // Runs on unscaled time instead (menus that animate while the game is paused).
  Tween& setUnscaledTime(bool on = true);

  void cancel();
  bool isRunning() const;

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint32_t slot, uint32_t generation);
  struct TweenState* state() const;

  Ref<TweenSystem> system_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

namespace tween {

// Any property and axes; the tween functions below are shorthands of this one.
Tween start(SceneObject& obj, TweenProperty property, uint8_t axes, Vec3 to, float duration);

Tween moveAnchored(SceneObject& obj, Vec2 to, float duration);
Tween moveAnchored3D(SceneObject& obj, Vec3 to, float duration);  // with the depth
Tween moveAnchoredX(SceneObject& obj, float x, float duration);
Tween moveAnchoredY(SceneObject& obj, float y, float duration);
Tween moveLocal(SceneObject& obj, Vec3 to, float duration);
Tween moveLocalX(SceneObject& obj, float x, float duration);
Tween moveLocalY(SceneObject& obj, float y, float duration);
Tween moveWorld(SceneObject& obj, Vec3 to, float duration);
Tween moveWorldX(SceneObject& obj, float x, float duration);
Tween moveWorldY(SceneObject& obj, float y, float duration);
Tween scale(SceneObject& obj, Vec3 to, float duration);
Tween size(SceneObject& obj, Vec2 to, float duration);
Tween rotate(SceneObject& obj, Vec3 eulerDegrees, float duration);

// Ends every tween of the object silently (running or waiting for its delay).
void cancelAll(const SceneObject& obj);
bool isTweening(const SceneObject& obj);

}  // namespace tween
}  // namespace engine
