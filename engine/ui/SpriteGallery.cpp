/*
 * Builds a contact sheet of one resource folder out of plain scene objects. Each build asks for
 * the removal of the existing children, lists the folder's image files, then adds a title and, for
 * every sprite, an Image with a Text label beneath it. The grid is computed once from the sprite
 * count and the object's rect at that moment, so a later resize does not rearrange it until
 * showFolder builds again.
 */
#include "engine/ui/SpriteGallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr float kTitleHeight = 56;
constexpr float kLabelShare = 0.18f;  // of a cell's height, under the sprite

// Both anchors sit at the parent's lower-left corner, so positions count up and right from there
// and sizeDelta is the full size rather than an addition to a stretched one.
SceneObject& rectChild(World& world, SceneObject& parent, std::string name, Vec2 centre, Vec2 size) {
  SceneObject& o = world.createObject(std::move(name), &parent);
  Transform& t = o.transform();
  t.isRect = true;
  t.anchorMin = t.anchorMax = {0, 0};
  t.anchoredPosition = centre;
  t.sizeDelta = size;
  return o;
}

// The sprites directly in <root>/<folder>, sorted, as resource paths without extension.
std::vector<std::string> listSprites(const fs::path& root, const std::string& folder) {
  std::vector<std::string> out;
  // Normalising first exposes paths that climb out: "art/../../x" becomes "../x" and is refused,
  // while "art/../ui" becomes "ui" and is listed.
  fs::path rel = fs::path(folder).lexically_normal();
  if (rel.is_absolute() || (!rel.empty() && *rel.begin() == "..")) {
    Log::warn("Sprite gallery: folder '" + folder + "' is outside the resources");
    return out;
  }
  std::error_code ec;
  // The error_code forms report a missing or unreadable folder through ec instead of throwing;
  // whatever was listed before an error is still returned.
  for (fs::directory_iterator it(root / rel, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (it->is_regular_file(ec) && (p.extension() == ".svg" || p.extension() == ".png"))
      out.push_back((rel / p.stem()).generic_string());
  }
  if (ec) Log::warn("Sprite gallery: cannot list '" + folder + "': " + ec.message());
  std::sort(out.begin(), out.end());
  // unique only removes neighbours, so it depends on the sort above.
  out.erase(std::unique(out.begin(), out.end()), out.end());  // a sprite with both files once
  return out;
}

}  // namespace

void SpriteGallery::showFolder(const std::string& resourceFolder) {
  folder = resourceFolder;
  build();
}

void SpriteGallery::build() {
  World* w = world();
  if (!w) return;
  for (size_t i = 0; i < object().childCount(); ++i) w->destroy(object().child(i));
  SceneManager* scenes = SceneManager::of(*w);
  sprites_ = scenes ? listSprites(scenes->resources().root(), folder) : std::vector<std::string>{};

  Rect own = object().localRect();
  Vec2 size{own.w, own.h};
  // A rect too small to hold the title and some grid falls back to a fixed sheet size.
  if (size.x < 10 || size.y < kTitleHeight + 10) size = {1280, 720};
  const int n = static_cast<int>(sprites_.size());
  SceneObject& title = rectChild(*w, object(), "Title", {size.x / 2, size.y - kTitleHeight / 2},
                                 {size.x, kTitleHeight});
  Text& tt = title.addComponent<Text>();
  tt.text = folder + "  (" + std::to_string(n) + (n == 1 ? " sprite)" : " sprites)");
  tt.fontSize = 30;
  tt.fontStyle = FontStyle::Bold;
  tt.alignment = TextAnchor::MiddleCenter;
  tt.color = labelColor;
  if (n == 0) return;

  Vec2 area{size.x - 20, size.y - kTitleHeight - 10};
  // Picks columns so that cells come out roughly square. For 12 sprites on 1280 by 720 the area is
  // 1260 by 654, the root is about 4.8, so 5 columns, 3 rows and cells of 252 by 218.
  int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(n * area.x / area.y))));
  int rows = (n + cols - 1) / cols;
  Vec2 cell{area.x / cols, area.y / rows};
  float labelH = std::clamp(cell.y * kLabelShare, 14.0f, 26.0f);
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    // Row 0 is at the top: y grows upward, so each row's offset is subtracted from the top of the
    // area.
    Vec2 centre{10 + (c + 0.5f) * cell.x, 10 + area.y - (r + 0.5f) * cell.y};
    SceneObject& sprite = rectChild(*w, object(), "Sprite", {centre.x, centre.y + labelH / 2},
                                    {cell.x - 10, cell.y - labelH - 8});
    Image& img = sprite.addComponent<Image>();
    img.sprite = {sprites_[static_cast<size_t>(i)]};
    img.preserveAspect = true;
    img.raycastTarget = false;
    SceneObject& label = rectChild(*w, object(), "Label", {centre.x, centre.y - cell.y / 2 + labelH / 2 + 2},
                                   {cell.x - 4, labelH});
    Text& t = label.addComponent<Text>();
    t.text = fs::path(sprites_[static_cast<size_t>(i)]).filename().string();
    // Long names get smaller letters rather than running into their neighbours.
    float fits = (cell.x - 8) / (0.58f * std::max<size_t>(t.text.size(), 1));
    // The width estimate takes a letter as 0.58 of the font size. In a 252 wide cell a 30-letter
    // name fits at about 14, below the 16 limit; very long names stop shrinking at 8.
    t.fontSize = std::clamp(std::min(labelH * 0.62f, fits), 8.0f, 16.0f);
    t.alignment = TextAnchor::MiddleCenter;
    t.wrap = false;
    t.color = labelColor;
    t.raycastTarget = false;
  }
}

}  // namespace engine
