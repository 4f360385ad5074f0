// The level select's pages: the level grid shows `cellsPerPage` cells at a time, and the arrow
// buttons beside the page number turn to the page before or after. Each time the level select is
// entered it opens on the page that holds the level to continue (the cell whose continue mark,
// child 3 of the cell, is active), so a player coming back finds that level without turning.
// With one page the arrows and the page number are hidden.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class LevelPages : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> grid;           // the level grid whose children are the cells
    engine::Ref<engine::GameObject> previousPage;  // the arrow to the page before
    engine::Ref<engine::GameObject> nextPage;      // the arrow to the page after
    engine::Ref<engine::Text> pageNumber;          // "2/3"
    int cellsPerPage = 25;

    // Turns to the page of the level to continue (the first page when no cell carries the mark).
    void ShowPageOfContinuedLevel();
    void OnClickPreviousPage();
    void OnClickNextPage();

    int page() const { return page_; }
    int pageCount() const;

private:
    int CellCount() const;
    void ShowPage(int page);

    int page_ = 0;
};
