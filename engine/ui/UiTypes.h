// engine/ui/UiTypes.h — small enums shared by the widgets and the draw list.
// Dependencies: none.
#pragma once

#include <cstdint>

namespace engine {

// How an image shows only part of itself. None draws the whole image and ignores the fill amount.
// Fill origin, by method (the edge or corner the fill grows from):
//   Horizontal  0 left, 1 right                 Vertical   0 bottom, 1 top
//   Radial90    0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right  (pivot at that corner)
//   Radial180   0 bottom, 1 left, 2 top, 3 right                       (pivot at that edge's middle)
//   Radial360   0 bottom, 1 right, 2 top, 3 left                       (pivot at the centre)
// Radial fills sweep clockwise unless fillClockwise is false.
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where text sits inside its rect.
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldItalic };

}  // namespace engine
