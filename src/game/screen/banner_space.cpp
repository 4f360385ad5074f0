/*
 * Holds the one flag that says whether the banner is on screen, and lays the screen out again when
 * it changes.
 */
#include "game/screen/banner_space.h"

#include "game/screen/canvas_match.h"
#include "game/screen/safe_area.h"

namespace BannerSpace {
namespace {
bool g_shown = false;
}

void SetShown(bool shown) {
    if (g_shown == shown) return;
    g_shown = shown;
    // Safe areas go first, since they move the bars that FitAll then measures.
    ZLLayoutSafeArea::ChangeAll();
    SetLocalUiCanvasMatch::FitAll();
}

bool Shown() { return g_shown; }

}  // namespace BannerSpace
