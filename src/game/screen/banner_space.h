// The strip along the bottom of the screen that a banner advert takes while it is on screen. The
// layout rectangles that keep to the safe area (ZLLayoutSafeArea) keep out of it as they keep out
// of an unsafe area, so the inventory bar and its slots sit above the banner and no advert lies
// over the room's part of the screen; each room's canvas is placed again between the bars
// (room_fit.h). The banner placement tells it when its advert comes on screen and when it goes.
#pragma once

namespace BannerSpace {

// The banner's height in canvas units (a 50 dp banner on a 1080-pixel-wide phone; the desktop's
// stand-in draws its banner this tall).
constexpr float kHeight = 150;

// Main thread. Every safe-area rectangle is laid out again when the answer changes.
void SetShown(bool shown);
bool Shown();

}  // namespace BannerSpace
