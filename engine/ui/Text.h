// engine/ui/Text.h — a text label laid out in its rect. "\n" breaks a line; with wrap on, lines
// also break at the rect's width. fontSize is in reference pixels (scaled with the canvas).
// Dependencies: Graphic, UiTypes.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() : Graphic(UiKind::Text) {}

  std::string text;
  std::string font;  // font resource; empty: the default font
  float fontSize = 24;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;

  // Typing: the whole text that `text` is being typed towards. While `text` is a start of it, the
  // renderer lays out and renders the whole once and shows only `text`'s part of it, so each new
  // letter costs no new rendering and words never jump to the next line as they are typed.
  std::string typingTowards;

  void setText(std::string s) { text = std::move(s); }
};

}  // namespace engine
