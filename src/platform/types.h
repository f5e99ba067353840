// Small value types shared by the engine, the backends and the scripts.
#pragma once

#include <cmath>
#include <string>

namespace sr {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Normalised rectangle, origin bottom-left (the camera's viewport convention).
struct Rect {
    float x = 0, y = 0, w = 1, h = 1;
    bool operator==(const Rect&) const = default;
};

// Squared distance of two colours over all four channels, in single precision.
inline float colour_distance2(const Color& a, const Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace sr
