// engine/core/Math.h — small value types shared by every layer: vectors, colours, rectangles and a
// 2D affine transform, and the bounds of a rectangle under a transform. Plain aggregates, no
// dependencies.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2, Vec2) = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  constexpr Vec3(Vec2 v, float az = 0) : x(v.x), y(v.y), z(az) {}
  Vec2 xy() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
};

// Axis-aligned rectangle: x, y is the bottom-left corner (y grows upwards, as in the layout).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty); z is carried as a plain depth offset.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

  static Affine2D trs(Vec3 t, float rotZDeg, Vec2 s) {
    float r = rotZDeg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
  }
  // A full Euler rotation (degrees; z, then x, then y, each about the parent's axes) as seen along
  // the view axis: z turns the rect, x squashes its height by cos x and y its width by cos y, so
  // 90° about y shows it edge-on (no area, nothing to hit) and 180° mirrors it. Drawing, hits and
  // triggers all read this one matrix.
  static Affine2D trs(Vec3 t, Vec3 eulerDeg, Vec2 s) {
    if (eulerDeg.x == 0 && eulerDeg.y == 0) return trs(t, eulerDeg.z, s);
    float cx = cosDeg(eulerDeg.x), sx = sinDeg(eulerDeg.x), cy = cosDeg(eulerDeg.y), sy = sinDeg(eulerDeg.y);
    Affine2D tilt{cy, 0, sy * sx, cx, t.x, t.y, t.z};  // the x and y axes after the tilt, projected
    return tilt * trs({}, eulerDeg.z, s);
  }
  // Cosine and sine of degrees with the rounding noise at the quarter turns removed, so an
  // edge-on rect is exactly flat rather than a sliver a pointer could still hit.
  static float cosDeg(float deg) { return snapZero(std::cos(deg * kDegToRad)); }
  static float sinDeg(float deg) { return snapZero(std::sin(deg * kDegToRad)); }
  static float snapZero(float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; }

  Affine2D operator*(const Affine2D& o) const {  // this ∘ o
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float det() const { return a * d - b * c; }
  Affine2D inverse() const {
    float k = det();
    if (k == 0) return {};
    float ia = d / k, ib = -b / k, ic = -c / k, id = a / k;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
  }
  Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
  float rotationDeg() const { return std::atan2(b, a) / kDegToRad; }
};

// The axis-aligned bounds of the box [lo, hi] mapped by m (a rotated box grows to hold its
// corners), as its lowest and highest corners, and the same for a rect.
struct Bounds2D {
  Vec2 min, max;
};
Bounds2D boundsOf(const Affine2D& m, Vec2 lo, Vec2 hi);
Rect boundsOf(const Affine2D& m, const Rect& r);

}  // namespace engine
