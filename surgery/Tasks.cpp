/*
 * Gathers the registration of the surgery types in one function and gives States values their
 * printable names. registerSurgeryTypes describes the enum and the Tasks record, then hands over
 * to each component's own registerType, which binds that component's fields and methods. A
 * component added to this part needs its header and its call here, or this function leaves it
 * unregistered.
 */
#include "surgery/Tasks.h"

#include <array>

#include "engine/data/TypeRegistry.h"
#include "surgery/ApendixManager.h"
#include "surgery/CardicArrestButtons.h"
#include "surgery/CheckInteraction.h"
#include "surgery/CollisionDetaction.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/DragHandlerCardicArrest.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/Forceps.h"
#include "surgery/GlassPieceParents.h"
#include "surgery/GlassToBePlaced.h"
#include "surgery/ItemToBePlaced.h"
#include "surgery/LineTest.h"
#include "surgery/LoopFillingBar.h"
#include "surgery/ItemToBePlacedStitching.h"
#include "surgery/ItemToBePlacedcardicArrest.h"
#include "surgery/OperationTray.h"
#include "surgery/ScalpelSlider.h"
#include "surgery/SceneManager1.h"
#include "surgery/ScissorAnim.h"
#include "surgery/ScissorCutting.h"
#include "surgery/ScrewTight.h"
#include "surgery/SliderHandler.h"
#include "surgery/StitchingWound.h"
#include "surgery/TraySlotSlip.h"
#include "surgery/TriggerAfterHits.h"

namespace {
// Looked up by numeric value, so the order must follow the values of States. The size is fixed at
// 10: raising it without adding a name leaves a null pointer in the last place, which statesName
// would return.
constexpr std::array<const char*, 10> kStateNames = {"Tournque", "Cotton",  "Needle", "bandage", "Sanitizer",
                                                     "Stitch",   "Forceps", "Laser",  "Ice",     "Ointment"};
}  // namespace

const char* statesName(States s) {
  // A negative value turns into a very large size_t, so the single upper check covers both ends:
  // -1 and 10 both give "?".
  const auto i = static_cast<size_t>(static_cast<int32_t>(s));
  return i < kStateNames.size() ? kStateNames[i] : "?";
}

void registerSurgeryTypes() {
  // These names are written out separately from kStateNames, so a new or renamed state has to be
  // changed in both lists.
  engine::registerEnum<States>("States", {{"Tournque", States::Tournque},
                                          {"Cotton", States::Cotton},
                                          {"Needle", States::Needle},
                                          {"bandage", States::bandage},
                                          {"Sanitizer", States::Sanitizer},
                                          {"Stitch", States::Stitch},
                                          {"Forceps", States::Forceps},
                                          {"Laser", States::Laser},
                                          {"Ice", States::Ice},
                                          {"Ointment", States::Ointment}});
  // Each field pairs a string with a member pointer. Renaming the C++ member leaves the string as
  // it was, while changing the string changes the name the field is registered under.
  engine::registerRecord<Tasks>("Tasks", [](auto& b) {
    b.field("taskbuton", &Tasks::taskbuton);
    b.field("taskPlacement", &Tasks::taskPlacement);
    b.field("HighlightSprite", &Tasks::HighlightSprite);
    b.field("Message", &Tasks::Message);
    b.field("CallDirectly", &Tasks::CallDirectly);
    b.field("taskAnim", &Tasks::taskAnim);
    b.field("animShow", &Tasks::animShow);
    b.field("taskEnd", &Tasks::taskEnd);
    b.field("taskState", &Tasks::taskState);
    b.field("onTaskFinished", &Tasks::onTaskFinished);
  });
  SceneManager1::registerType();
  ApendixManager::registerType();
  CutAndWoundManager::registerType();
  ItemToBePlaced::registerType();
  TriggerAfterHits::registerType();
  OperationTray::registerType();
  CheckInteraction::registerType();
  CardicArrestButtons::registerType();
  DragHandlerCardicArrest::registerType();
  ItemToBePlacedcardicArrest::registerType();
  CuttingPanelManager::registerType();
  ScalpelSlider::registerType();
  SliderHandler::registerType();
  LineTest::registerType();
  LoopFillingBar::registerType();
  CollisionDetaction::registerType();
  ScissorCutting::registerType();
  ScissorAnim::registerType();
  ScrewTight::registerType();
  // This call does more than describe fields: it also registers the reset of the shared stitch
  // count, so leaving it out would drop that reset too.
  StitchingWound::registerType();
  ItemToBePlacedStitching::registerType();
  DragHandlerStitching::registerType();
  Forceps::registerType();
  GlassToBePlaced::registerType();
  GlassPieceParents::registerType();
  TraySlotSlip::registerType();
}
