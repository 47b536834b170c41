// effects/WholePixelScale.h — keeps a growing and shrinking object's width on screen a whole
// number of pixels. A breathing button then changes the draw list only in the frames in which its
// drawn size moves by a pixel; in between the frame loop finds the list unchanged and leaves the
// screen as it is. A scale that crept by fractions of a pixel redrew the button every frame for
// what were, after the renderer's rounding to whole pixels, mostly the same pixels.
//
//   object().transform().scale = {s, s, 1};
//   snapScaleToWholePixels(object());
//
// The same whole-pixel width always gives the same scale, bit for bit, so a held size is an
// unchanged list. A uniform scale stays uniform; an object with no width on screen is left alone.
// Dependencies: engine/core, engine/ui (screenRect).
#pragma once

namespace engine {
class SceneObject;
}

void snapScaleToWholePixels(engine::SceneObject& obj);
