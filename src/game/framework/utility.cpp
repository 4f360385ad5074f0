/*
 * Small helpers for plane geometry, colour text, clock text, random numbers and file checks, which
 * work from their arguments, the clock or the system's random source. HexToColor reads the text
 * that ColorToHex writes for channels within 0 to 1. The only state that outlasts a call is the
 * generator inside RandomIndex, seeded through GetRandomSeed at the first pick and shared by the
 * list templates in the header.
 */
#include "game/framework/utility.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <stdexcept>


namespace Zell {

void ZLUtility::RotateSelf(float radians, engine::Vector2& normalize) {
    const float c = std::cos(radians), s = std::sin(radians);
    // Both components need the old x and y, so the new pair is built whole before it is assigned.
    normalize = {c * normalize.x - s * normalize.y, s * normalize.x + c * normalize.y};
}

engine::Vector2 ZLUtility::RotatePos(float radians, engine::Vector2 org, engine::Vector2 rotate) {
    // RotateSelf turns about the origin, so the point is taken relative to the pivot, turned, and
    // moved back.
    engine::Vector2 offset = org - rotate;
    RotateSelf(radians, offset);
    return rotate + offset;
}

float ZLUtility::Angle(engine::Vector2 cen, engine::Vector2 first, engine::Vector2 second) {
    return engine::Vector2::Angle(first - cen, second - cen);
}

void ZLUtility::GetProjectivePoint(engine::Vector2 pLine, float k, engine::Vector2 pOut, engine::Vector2& pProject) {
    const float b = pLine.y - k * pLine.x;
    // With pLine (0, 0), k = 1 and pOut (2, 0), b is 0 and x is (2 + 0) / 2 = 1, so the foot is
    // (1, 1). A vertical line has no finite slope and cannot be given.
    const float x = (pOut.x + k * (pOut.y - b)) / (k * k + 1);
    pProject = {x, b + k * x};
}

engine::Quaternion ZLUtility::GetTargetAngle(engine::Vector2 curPos, engine::Vector2 targetPos) {
    const float a = engine::Vector2::Angle({0, 1}, targetPos - curPos);
    // Vector2::Angle carries no sign, so the side decides it: a target to the right needs a
    // clockwise, negative turn. From (0, 0) to (1, 0) the result is -90 degrees.
    return engine::Quaternion::Euler(0, 0, curPos.x < targetPos.x ? -a : a);
}

bool ZLUtility::EqualColor32(engine::Color32 colorA, engine::Color32 colorB) { return colorA == colorB; }

std::string ZLUtility::ColorToHex(engine::Color color) {
    // nearbyint rounds half to even in the default rounding mode. A channel outside 0..1 is
    // written as the 32-bit pattern of its integer, as the hexadecimal format of an int does.
    auto channel = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::nearbyint(v * 255.0f))); };
    // Four channels of up to eight digits each, plus the terminator, need 33 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    return text;
}

engine::Color ZLUtility::HexToColor(std::string_view hex) {
    if (hex.size() < 8) throw std::invalid_argument("colour text shorter than eight hexadecimal digits");
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw std::invalid_argument(std::string("not a hexadecimal digit: ") + c);
    };
    // The digits "80" give 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    auto channel = [&](std::size_t at) { return static_cast<float>(digit(hex[at]) * 16 + digit(hex[at + 1])) / 255.0f; };
    return {channel(0), channel(2), channel(4), channel(6)};
}

int32_t ZLUtility::GetTimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Local wall-clock time counted from the epoch as if it had no zone: UTC plus the offset.
    const double utc = duration<double>(now.time_since_epoch()).count();
    return static_cast<int32_t>(std::nearbyint(utc + static_cast<double>(local.tm_gmtoff)));
}

std::string ZLUtility::TimeToString(int32_t time, bool isHour) {
    std::string text;
    auto append = [&text](int32_t value, bool leadingZero) {
        if (leadingZero) text += '0';
        text += std::to_string(value);
    };
    if (isHour) {
        // Whole days are dropped: 90000 seconds are 25 hours, which leaves 25 - 24 = 1.
        const int32_t h = time / 3600 - (time / 86400) * 24;
        append(h, h <= 9);
        text += ':';
    }
    const int32_t r = time % 3600;
    // Up to 599 seconds the minutes have one digit and need the zero. 3725 with isHour gives 01,
    // then r = 125, so 02 and 05: "01:02:05".
    append(r / 60, r <= 599);
    text += ':';
    const int32_t s = r % 60;
    append(s, s <= 9);
    return text;
}

int32_t ZLUtility::GetRandomSeed() {
    std::random_device source;  // the system's random source
    return static_cast<int32_t>(static_cast<uint32_t>(source()));
}

int32_t ZLUtility::Abs(int32_t num) {
    // Negated in unsigned arithmetic, where the smallest value wraps onto itself.
    return num < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(num)) : num;
}

bool ZLUtility::IsOdd(int32_t num) { return (num & 1) != 0; }

bool ZLUtility::isFileExists(const std::string& path) {
    // The error_code overload makes a failed lookup return false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool ZLUtility::Contains(const engine::RectTransform&, const engine::RectTransform&) { return false; }

std::size_t ZLUtility::RandomIndex(std::size_t count) {
    // The engine's random generator: seeded once from the system source, main thread only.
    static std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
    // Both bounds are inclusive, hence count - 1. The count must be at least 1, since 0 would wrap
    // to the largest size; the list templates return early for an empty list.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

}  // namespace Zell
