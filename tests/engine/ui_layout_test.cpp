// Grid layout: where cells go for each start corner, axis and constraint, and when the grid
// lays its children out again.
#include <gtest/gtest.h>

#include "engine/ui/grid_layout_group.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class GridTest : public UIFixture {
protected:
    GameObject* gridObject = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> cells;

    // A 300 x 200 grid at the screen's lower-left corner with 100 x 50 cells: three columns and
    // four rows fit.
    GridTest() {
        gridObject = GameObject::Create("Grid", canvasObject->transform(), true);
        Place(gridObject, {0, 0, 300, 200});
        grid = gridObject->AddComponent<GridLayoutGroup>();
        grid->set_cellSize({100, 50});
    }
    GameObject* AddCell() {
        GameObject* cell = GameObject::Create("Cell" + std::to_string(cells.size()), gridObject->transform(), true);
        cells.push_back(cell);
        return cell;
    }
    // The lower-left corner of a cell in screen pixels.
    static Vector2 Corner(GameObject* go) {
        Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return c[0].xy();
    }
};

TEST_F(GridTest, CellsFollowCornerAxisAndConstraint) {
    for (int i = 0; i < 5; ++i) AddCell();
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Constraint;
    struct Case {
        const char* what;
        C corner;
        A axis;
        K constraint;
        int count;
        RectOffset padding;
        TextAnchor alignment;
        Vector2 cell0, cell1, cell3, cell4;
    };
    const Case cases[] = {
        {"rows from the upper left", C::UpperLeft, A::Horizontal, K::Flexible, 2, {}, TextAnchor::UpperLeft,
         {0, 150}, {100, 150}, {0, 100}, {100, 100}},
        {"rows from the upper right", C::UpperRight, A::Horizontal, K::Flexible, 2, {}, TextAnchor::UpperLeft,
         {200, 150}, {100, 150}, {200, 100}, {100, 100}},
        {"rows from the lower left", C::LowerLeft, A::Horizontal, K::Flexible, 2, {}, TextAnchor::UpperLeft,
         {0, 100}, {100, 100}, {0, 150}, {100, 150}},
        {"columns from the upper left", C::UpperLeft, A::Vertical, K::Flexible, 2, {}, TextAnchor::UpperLeft,
         {0, 150}, {0, 100}, {0, 0}, {100, 150}},
        {"two fixed columns", C::UpperLeft, A::Horizontal, K::FixedColumnCount, 2, {}, TextAnchor::UpperLeft,
         {0, 150}, {100, 150}, {100, 100}, {0, 50}},
        {"two fixed rows", C::UpperLeft, A::Vertical, K::FixedRowCount, 2, {}, TextAnchor::UpperLeft,
         {0, 150}, {0, 100}, {100, 100}, {200, 150}},
        // The padding leaves room for two columns only.
        {"padding", C::UpperLeft, A::Horizontal, K::Flexible, 2, {10, 0, 20, 0}, TextAnchor::UpperLeft,
         {10, 130}, {110, 130}, {110, 80}, {10, 30}},
        // Two columns of three rows, 200 x 150, centred in 300 x 200.
        {"centred block", C::UpperLeft, A::Horizontal, K::FixedColumnCount, 2, {}, TextAnchor::MiddleCenter,
         {50, 125}, {150, 125}, {150, 75}, {50, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->set_startCorner(c.corner);
        grid->set_startAxis(c.axis);
        grid->set_constraint(c.constraint);
        grid->set_constraintCount(c.count);
        grid->set_padding(c.padding);
        grid->set_childAlignment(c.alignment);
        Tick();
        EXPECT_EQ(Corner(cells[0]), c.cell0);
        EXPECT_EQ(Corner(cells[1]), c.cell1);
        EXPECT_EQ(Corner(cells[3]), c.cell3);
        EXPECT_EQ(Corner(cells[4]), c.cell4);
        EXPECT_EQ(cells[2]->rectTransform()->sizeDelta(), Vector2(100, 50));
    }
}

TEST_F(GridTest, TheGridLaysOutAgainWhenItsChildrenOrSizeChange) {
    AddCell();
    AddCell();
    Tick();
    ASSERT_EQ(Corner(cells[1]), Vector2(100, 150));

    // Game code drops a new cell at the grid's centre; the next rebuild puts it in its cell.
    GameObject* added = AddCell();
    added->transform()->set_localPosition({0, 0, 0});
    Tick();
    EXPECT_EQ(Corner(added), Vector2(200, 150));

    cells[0]->SetActive(false);  // inactive children take no cell
    Tick();
    EXPECT_EQ(Corner(cells[1]), Vector2(0, 150));
    EXPECT_EQ(Corner(added), Vector2(100, 150));

    gridObject->rectTransform()->set_sizeDelta({150, 200});  // one column fits now
    Tick();
    EXPECT_EQ(Corner(added), Vector2(0, 100));

    EXPECT_FALSE(engine.ui().Rebuild()) << "a layout that holds moves nothing";
}

}  // namespace
