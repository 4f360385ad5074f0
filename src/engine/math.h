// Value types of the engine: vectors, colours, rectangles, rotations about z.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero, or the components become infinite or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the components exactly, with no tolerance; results of different calculations may
    // differ in the last bit.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Equals the product of the lengths times the cosine of the angle between them, which Angle()
    // relies on.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is zero.
    static float Angle(Vector2 a, Vector2 b);
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Here t is not clamped, unlike in Mathf::Lerp: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine it stands in for
    // Explicit because it drops z, while the conversion from Vector2 loses nothing and may happen
    // silently.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Extrapolates for t outside 0..1, as the Vector2 version does.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

// RGBA, each channel 0..1.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Multiplies channel by channel, alpha included: two half-transparent colours give an alpha of
    // 0.25. Factors within 0..1 keep the result within 0..1.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// RGBA, 8 bits a channel.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(Color c);
    constexpr bool operator==(const Color32&) const = default;
};

// Axis-aligned rectangle: x, y of the lower-left corner, width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vector2 p) const {
        // The left and lower edges belong to the rectangle, the right and upper ones do not, so of
        // two rectangles side by side only one claims a point on their common edge. With x = 0 and
        // width = 10, a point at x = 0 can be inside but one at x = 10 cannot; zero width or
        // height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A rotation. The game's objects turn about z only, but the type is a full unit quaternion
// so that arbitrary rotations compose correctly.
struct Quaternion {
    // The default is the identity, no rotation. The vector product and eulerAngles() assume unit
    // length, which these fields do not enforce.
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion AngleZ(float zDeg) { return Euler(0, 0, zDeg); }
    static constexpr Quaternion identity() { return {}; }
    // Euler angles in degrees, each read in [0, 360).
    Vector3 eulerAngles() const;
    // Order matters: a * b turns a vector by b first and then by a.
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // Compares components, not rotations: q and its negation turn vectors alike but are unequal
    // here.
    constexpr bool operator==(const Quaternion&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi; the lower bound is tested first.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Clamping t keeps the result between a and b, so a t of 1.5 gives b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// The tolerance is absolute up to magnitude 1 and grows with the larger value beyond it: near 1000
// it is 0.01, so 1000 and 1000.005 match, while 0 and 0.00002 do not.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b))); }
// Wraps an angle into [0, 360).
inline float Repeat360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must read as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace Mathf

}  // namespace engine
