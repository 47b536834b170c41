// surgery/ItemToBePlacedStitching.h — a stitch point as the needle meets it. Under the gesture
// schemes (Drag, Steady hand) a stitch is a stroke of the held needle across the wound line
// through the offered point, from one side to the other (the needle's drag reads the stroke, see
// DragHandlerStitching and StitchStroke); a drop or a press onto the point makes none. While a
// point is offered it shows a dashed arrow across the wound through it ("Effects/StitchCue", one
// per wound, named "StitchCue" beside the points, with its ends "From" and "To"), pointing from
// the side the needle is held on (where a finger takes it, or the finger drawing it). Under Tap to place a tap on the point stitches it, and so does the
// needle dropped there (the needle lying over the point passes a tap on to it); neither shows the
// arrow.
//
// The wound line at a point runs through its neighbours: the point before it (whose `nextStitch`
// it is) and its own `nextStitch`; a lone point takes its wound as level. Points of one wound are
// siblings. The stroke's reach along the line is the point's half size and a margin, half again
// as large under Steady hand (controlscheme::toleranceFactor).
//
// Once stitched, the needle is the point's child (centred on it when let go) and the next point is
// offered. A point that holds something, or that has had its
// stitch, takes no more: the needle brought back to a point it has left stitches nothing twice.
// Dependencies: engine/core, engine/ui, core/ControlScheme, surgery/StitchingWound,
// surgery/StitchStroke, surgery/Gestures, surgery/DragHandlerStitching.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "surgery/StitchStroke.h"

namespace engine {
class World;
}
class DragHandlerStitching;

class ItemToBePlacedStitching : public engine::Component,
                                public engine::DropHandler,
                                public engine::PointerDownHandler {
 public:
  static constexpr const char* kCueName = "StitchCue";
  static constexpr const char* kCueTemplate = "Effects/StitchCue";
  static constexpr float kStrokeSide = 20;      // reference pixels a stroke reaches past the line
  static constexpr float kReachMargin = 10;     // reference pixels of reach beyond the point's rim
  static constexpr float kMissReachFactor = 3;  // a crossing this many reaches along is beside it

  engine::Ref<engine::SceneObject> nextStitch;

  // The point's first child (the needle once stitched), or null.
  engine::SceneObject* item() const;
  // Shown, free and not yet stitched.
  bool offered() const;
  // The offered point of the running level nearest to a screen point, or null.
  static ItemToBePlacedStitching* offeredNear(const engine::World& w, engine::Vec2 screen);
  // The offered point drawn under a screen point, or null.
  static ItemToBePlacedStitching* offeredAt(const engine::World& w, engine::Vec2 screen);
  // Under Tap to place, this press taps the point: it takes the needle, centred.
  void tapped(const engine::PointerEventData& e);
  // The wound line at this point, on screen.
  StitchStroke::Line line() const;
  // The stitch: the needle becomes this point's child where it is, the point stitches and the
  // next point is offered.
  void takeStitch(engine::SceneObject& needle);

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDrop(const engine::PointerEventData& e) override;
  void onPointerDown(const engine::PointerEventData& e) override;

  static void registerType();

 private:
  const ItemToBePlacedStitching* before() const;
  engine::Vec2 screenCentre() const;
  float screenScale() const;
  void showCue();
  void hideCue();
  // Points the arrow from the side the needle is held on to the other.
  void orientCue(engine::SceneObject& cue);
  engine::SceneObject* cue(bool make);
  // Where the needle is held on screen: at its tip while a finger draws it, else in its middle,
  // where a finger takes it; none when no needle is shown.
  std::optional<engine::Vec2> needleGrip();
  bool stitched_ = false;  // kept after the needle moves on to the next point
  int cueFrom_ = -1;       // the side of the line the arrow starts on
  engine::Ref<DragHandlerStitching> needle_;
};
