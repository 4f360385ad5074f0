// Places the active children of its object in a grid of equal cells, from a start corner along
// a start axis, the block aligned inside the padded rectangle. Children are anchored at the
// upper-left corner and sized to the cell; their pivots are kept. The layout is applied at the
// UI rebuild after a child came, went or changed activity, the rectangle's size changed or a
// setting changed.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/load_context.h"
#include "engine/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// Insets from the four edges, in canvas units. Scene-file form {"left": 0, "right": 0, "top": 0,
// "bottom": 0}, any of them omitted for 0.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;

    static constexpr const char* kFieldTypeName = "RectOffset";
    static void ReadField(RectOffset& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json WriteField(const RectOffset& v);
};

class GridLayoutGroup : public Behaviour {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const RectOffset& padding() const { return padding_; }
    void set_padding(const RectOffset& p);
    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(Vector2 v);
    Vector2 spacing() const { return spacing_; }
    void set_spacing(Vector2 v);
    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c);
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis a);
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a);
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int n);

    // Asks for the layout to be applied at the next UI rebuild.
    void SetDirty();

protected:
    void OnBecameActive() override;
    void OnBecameInactive() override;

private:
    friend class UISystem;
    void ApplyLayout();
    // Marks the layout dirty when the rectangle's size is not the one last laid out.
    void CheckRect();
    float StartOffset(int axis, float requiredSpace, const Rect& r) const;

    RectOffset padding_;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;

    bool queued_ = false;
    Vector2 laidOutSize_{-1, -1};
    std::vector<RectTransform*> children_;  // scratch of ApplyLayout
};

}  // namespace engine
