// surgery/ScissorCutting.h — a drilling or screwing point inside the incision (a button whose first
// child is the finished hole or screw), and the scissor cuts of an organ. One class-wide counter
// counts cuts, holes and screws alike; it goes back to 0 when the third cut, the sixth hole or
// the sixth screw finishes its step. Each point is used once: pressing it drills (or screws),
// plays its frames and then removes the point; several points may be playing at once, and the
// step ends on the one whose animation finds the counter at six. The sixth screw closes the back:
// the rods' loose pictures ("rod1", "rod2") go, the closing frames play and the stitching area is
// offered.
// Dependencies: engine/core, engine/ui (Button, Image), core/SoundManager, surgery/CuttingPanelManager.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"

class ScissorCutting : public engine::Component {
 public:
  static constexpr int kCuts = 3;
  static constexpr int kPoints = 6;
  static constexpr float kFrameTime = 0.05f;

  engine::Ref<engine::SceneObject> nextDrill;
  engine::Ref<engine::SceneObject> nextScrew;
  engine::Ref<engine::SceneObject> drill;
  engine::Ref<engine::SceneObject> screw;
  engine::Ref<engine::SceneObject> stitchArea;
  engine::Ref<engine::SceneObject> screwes;
  std::vector<engine::SpriteRef> drillSprites;
  std::vector<engine::SpriteRef> screwSprites;
  std::vector<engine::SpriteRef> backCloseSprites;
  engine::Ref<engine::Image> appendixImage;
  engine::Ref<engine::Image> backImage;
  engine::Ref<engine::Image> animShow;
  engine::Ref<engine::Image> animShowScrew;
  engine::Ref<engine::SceneObject> Tutorial;

  static inline int count = 0;

  void Cut(engine::SpriteRef nextImage);
  void Drill();
  void Screw();

  static void registerType();

 private:
  void takePoint();
  engine::Routine drilling();
  engine::Routine screwing();
  engine::Routine backClosing();
};
