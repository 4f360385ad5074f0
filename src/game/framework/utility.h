// ZLUtility: the framework's toolbox of small static functions (plane geometry, colours, time,
// random picks, files). The functions that reach scenes, input or the screen are declared here
// too and defined beside the engine's scene code, in utility_scene.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class RectTransform;
}

namespace Zell {

struct ZLUtility {
    ZLUtility() = delete;

    // Geometry: angles in degrees unless named radians; positive turns counter-clockwise, y up.
    static void RotateSelf(float radians, engine::Vector2& normalize);
    static engine::Vector2 RotatePos(float radians, engine::Vector2 org, engine::Vector2 rotate);
    // Unsigned angle, 0 to 180, between first − cen and second − cen; 0 when either is zero.
    static float Angle(engine::Vector2 cen, engine::Vector2 first, engine::Vector2 second);
    // Foot of the perpendicular from pOut onto the line of slope k through pLine.
    static void GetProjectivePoint(engine::Vector2 pLine, float k, engine::Vector2 pOut, engine::Vector2& pProject);
    // Rotation about z turning the up direction (0, 1) towards targetPos − curPos.
    static engine::Quaternion GetTargetAngle(engine::Vector2 curPos, engine::Vector2 targetPos);

    // Colours.
    static bool EqualColor32(engine::Color32 colorA, engine::Color32 colorB);
    // RRGGBBAA in upper-case hex, each channel × 255 rounded half to even, not clamped.
    static std::string ColorToHex(engine::Color color);
    // Reads characters 0–7 as the bytes r, g, b, a; throws std::invalid_argument for a text
    // shorter than eight characters or with a non-hexadecimal digit.
    static engine::Color HexToColor(std::string_view hex);

    // Time and numbers.
    // Seconds from 1970-01-01 00:00:00 to the device's local date and time, read as if both
    // were in one zone, rounded half to even.
    static int32_t GetTimeStamp();
    // "hh:mm:ss" (hour within the day) or "mm:ss" (minutes within the hour).
    static std::string TimeToString(int32_t time, bool isHour);
    // Four bytes of the system's cryptographically strong random source, little-endian.
    static int32_t GetRandomSeed();
    // Two's complement: the smallest 32-bit integer stays negative.
    static int32_t Abs(int32_t num);
    static bool IsOdd(int32_t num);

    // Collections: a uniform pick by the engine's random generator; T{} for an empty list.
    template <class T>
    static T GetRandomItemFromList(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[RandomIndex(list.size())];
    }
    template <class T>
    static T GetRandomItemFromListDelete(std::vector<T>& list) {
        if (list.empty()) return T{};
        const auto index = RandomIndex(list.size());
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Files and layout.
    static bool isFileExists(const std::string& path);
    // No containment test of two layout rectangles is defined: always false.
    static bool Contains(const engine::RectTransform& rectA, const engine::RectTransform& rectB);

private:
    // An index drawn uniformly from 0 to count − 1.
    static std::size_t RandomIndex(std::size_t count);
};

}  // namespace Zell
