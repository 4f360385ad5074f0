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
class GameObject;
class RectTransform;
class Texture;
class Transform;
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

    // Scene, input and system (main thread; defined in utility_scene.cpp).
    // The system language is Chinese or Simplified Chinese (Traditional Chinese is not).
    static bool IsChinese();
    // Orders drawables by sorting layer, then sorting order, then world z: -1, 0 or 1. Anything
    // with sortingLayerID, sortingOrder and a transform() serves.
    template <class D>
    static int RenederSorting(const D& a, const D& b) {
        auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        if (a.sortingLayerID != b.sortingLayerID) return cmp(a.sortingLayerID, b.sortingLayerID);
        if (a.sortingOrder != b.sortingOrder) return cmp(a.sortingOrder, b.sortingOrder);
        return cmp(a.transform()->position().z, b.transform()->position().z);
    }
    // The first root object of the running scene with this name, in root order; null if none.
    static engine::GameObject* GetTopObject(const std::string& name);
    // The first touch's finger id when at least one touch exists and it has just begun; else -1.
    static int InputDown();
    // Whether the pointer (-1: the mouse; else a finger id) is over a UI graphic.
    static bool IsPointerOverUI(int fingerId);
    // The internet is reachable through a local network (Wi-Fi or cable).
    static bool IsWifi();
    // Writes the texture's picture as a JPEG of quality 100, creating or truncating the file;
    // false (with an error logged) when it cannot.
    static bool SaveJPG(const std::string& path, const engine::Texture& texture);
    // Destroys every child's object, from the last child to the first.
    static void DestroyChildren(engine::Transform& tf);
    // Local position zero, no rotation, scale one.
    static void ResetLocalTransform(engine::Transform& t);

private:
    // An index drawn uniformly from 0 to count − 1.
    static std::size_t RandomIndex(std::size_t count);
};

}  // namespace Zell
