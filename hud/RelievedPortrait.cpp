#include "hud/RelievedPortrait.h"

#include "core/GameWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "hud/DescriptionScreen.h"

void RelievedPortrait::onEnable() {
  engine::Image* mine = object().getComponent<engine::Image>();
  if (!mine) return;
  const DescriptionScreen* intro = world()->findObjectOfType<DescriptionScreen>(true);
  const engine::SceneObject* patient = intro ? intro->patientImage.get() : nullptr;
  const engine::Image* face = patient ? patient->getComponent<engine::Image>() : nullptr;
  const std::string variant = face && !face->sprite.path.empty() ? VariantOf(face->sprite.path) : "";
  const bool found = !variant.empty() && GameWorld::resources().exists(variant, ".svg");
  if (found) mine->sprite = {variant};
  mine->setEnabled(found);
}

void RelievedPortrait::registerType() {
  engine::registerComponent<RelievedPortrait>("RelievedPortrait", [](auto&) {});
}
