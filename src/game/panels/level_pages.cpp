/*
 * Splits the children of the grid into pages by their index and activates just the cells of the
 * current page. The entry point and both arrows end in ShowPage, which limits the page number and
 * updates cells, arrows and number together.
 */
#include "game/panels/level_pages.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace {
constexpr int kContinueMark = 3;  // the cell's child that marks the level to continue
}

int LevelPages::CellCount() const { return grid ? grid->childCount() : 0; }

int LevelPages::pageCount() const {
    // A cellsPerPage of zero or less counts as 1, which keeps the division valid. The division
    // rounds up: 51 cells at 25 a page give (51 + 24) / 25 = 3, and an empty grid still has one
    // page.
    const int perPage = std::max(cellsPerPage, 1);
    return std::max(1, (CellCount() + perPage - 1) / perPage);
}

void LevelPages::ShowPageOfContinuedLevel() {
    if (!grid) {
        engine::Debug::LogError("LevelPages on \"" + name() + "\" has no grid: the level select shows no pages");
        return;
    }
    int continued = 0;
    for (int i = 0; i < grid->childCount(); ++i) {
        engine::Transform* cell = grid->GetChild(i);
        // The mark's own active flag is tested, so it is found even in a cell that paging has
        // hidden. The count is checked first because a cell may have fewer than four children.
        if (cell->childCount() > kContinueMark && cell->GetChild(kContinueMark)->gameObject()->activeSelf()) {
            continued = i;
            break;
        }
    }
    // Pages count from 0: cell 30 at 25 a page is on page 1, shown as "2".
    ShowPage(continued / std::max(cellsPerPage, 1));
}

void LevelPages::OnClickPreviousPage() { ShowPage(page_ - 1); }

void LevelPages::OnClickNextPage() { ShowPage(page_ + 1); }

void LevelPages::ShowPage(int page) {
    if (!grid) return;
    const int perPage = std::max(cellsPerPage, 1);
    const int count = pageCount();
    // A turn past either end stays on the first or last page.
    page_ = std::clamp(page, 0, count - 1);
    for (int i = 0; i < grid->childCount(); ++i)
        grid->GetChild(i)->gameObject()->SetActive(i / perPage == page_);
    if (previousPage) previousPage->SetActive(page_ > 0);
    if (nextPage) nextPage->SetActive(page_ < count - 1);
    if (pageNumber) {
        pageNumber->gameObject()->SetActive(count > 1);
        pageNumber->set_text(std::to_string(page_ + 1) + "/" + std::to_string(count));
    }
}
