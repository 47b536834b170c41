// core/GraphicsQuality.h — the stored graphics quality (UserPrefs::resolution: 0 high, 1 medium,
// 2 low) made real: it picks the engine's sprite rasterisation scale, 1, 0.75 or 0.5 of the
// drawn size, from the next drawn frame on. An unknown value counts as medium (the default).
#pragma once

class GraphicsQuality {
 public:
  GraphicsQuality() = delete;

  static float SpriteScale(int resolution);
  // Applies UserPrefs::resolution to the attached world (nothing without one).
  static void Apply();
};
