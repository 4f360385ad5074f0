/*
 * Computes a grid from the group's settings and rectangle and writes anchors, size and position to
 * each active child. Setters, activation and CheckRect all go through SetDirty, which queues the
 * group once; ApplyLayout clears that flag and does the work. It first finds how many cells fit
 * each axis, then the block the children really occupy, and finally places the children one by
 * one.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void RectOffset::ReadField(RectOffset& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("padding is {\"left\": 0, \"right\": 0, \"top\": 0, \"bottom\": 0}");
    // Edges left out of the JSON, or given a value that is not a whole number, stay 0.
    v = {};
    for (auto& [key, value] : j.items()) {
        LoadContext::Scope s(ctx, key);
        int* target = key == "left" ? &v.left : key == "right" ? &v.right : key == "top" ? &v.top
                    : key == "bottom" ? &v.bottom : nullptr;
        if (!target) {
            ctx.Error("padding has no \"" + key + "\"");
            continue;
        }
        if (!value.is_number_integer()) {
            ctx.Error("expected a whole number");
            continue;
        }
        *target = value.get<int>();
    }
}

nlohmann::json RectOffset::WriteField(const RectOffset& v) {
    return {{"left", v.left}, {"right", v.right}, {"top", v.top}, {"bottom", v.bottom}};
}

namespace {
template <class V>
bool Assign(V& field, const V& value) {
    // An equal value reports no change, so setting it again does not queue a layout.
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void GridLayoutGroup::set_padding(const RectOffset& p) { if (Assign(padding_, p)) SetDirty(); }
void GridLayoutGroup::set_cellSize(Vector2 v) { if (Assign(cellSize_, v)) SetDirty(); }
void GridLayoutGroup::set_spacing(Vector2 v) { if (Assign(spacing_, v)) SetDirty(); }
void GridLayoutGroup::set_startCorner(Corner c) { if (Assign(startCorner_, c)) SetDirty(); }
void GridLayoutGroup::set_startAxis(Axis a) { if (Assign(startAxis_, a)) SetDirty(); }
void GridLayoutGroup::set_childAlignment(TextAnchor a) { if (Assign(childAlignment_, a)) SetDirty(); }
void GridLayoutGroup::set_constraint(Constraint c) { if (Assign(constraint_, c)) SetDirty(); }
// Kept at 1 or more because ApplyLayout divides by it.
void GridLayoutGroup::set_constraintCount(int n) { if (Assign(constraintCount_, std::max(1, n))) SetDirty(); }

void GridLayoutGroup::SetDirty() {
    // An inactive group is not queued; OnBecameActive asks for the layout when it returns.
    if (queued_ || !Engine::HasCurrent() || !isActiveAndEnabled()) return;
    queued_ = true;
    Engine::Current().ui().QueueLayout(this);
}

void GridLayoutGroup::OnBecameActive() {
    Engine::Current().ui().AddLayoutGroup(this);
    SetDirty();
}

void GridLayoutGroup::OnBecameInactive() {
    Engine::Current().ui().RemoveLayoutGroup(this);
    // Without this reset a group deactivated while queued would be refused by SetDirty on its
    // return.
    queued_ = false;
}

void GridLayoutGroup::CheckRect() {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // Only the size matters, because children are placed relative to the rectangle's edges.
    if (Vector2{r.width, r.height} != laidOutSize_) SetDirty();
}

float GridLayoutGroup::StartOffset(int axis, float requiredSpace, const Rect& r) const {
    float required = requiredSpace + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    int anchor = static_cast<int>(childAlignment_);
    // The alignment value counts row by row in threes: the remainder picks the column and the
    // quotient the row, each scaled to 0, 0.5 or 1. Value 4 is centred both ways. With width 500,
    // left padding 20 and 300 required, the surplus is 180 and the centred start is 20 + 90 = 110.
    float alignment = axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

void GridLayoutGroup::ApplyLayout() {
    queued_ = false;
    RectTransform* self = gameObject()->rectTransform();
    if (!self || !isActiveAndEnabled()) return;
    children_.clear();
    for (const auto& child : gameObject()->Children())
        if (child->IsAlive() && child->activeInHierarchy())
            if (RectTransform* rt = child->rectTransform()) children_.push_back(rt);
    Rect r = self->rect();
    // Stored before the empty check, so a group without children is not marked dirty by every
    // CheckRect.
    laidOutSize_ = {r.width, r.height};
    int count = static_cast<int>(children_.size());
    if (count == 0) return;

    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        cellsY = (count + cellsX - 1) / cellsX;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = (count + cellsY - 1) / cellsY;
    } else {
        auto fit = [](float size, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            // n cells need n * cell + (n - 1) * gap, hence the extra gap in the dividend. A size
            // of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3; the small addition
            // keeps rounding from turning that into 2. At least one cell is used even if none
            // fits.
            return std::max(1, static_cast<int>(std::floor((size + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(r.width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
        cellsY = fit(r.height - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
    }

    // The corner's remainder means right and its quotient means lower: LowerRight is 3, giving 1
    // and 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // The occupied block can be smaller than what fits, and alignment applies to the block.
        // Five children with 3 by 4 cells available occupy 3 by 2.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
    }
    Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                     static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    Vector2 start{StartOffset(0, required.x, r), StartOffset(1, required.y, r)};

    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 3 lands in column 0 of row 1; a right-hand start corner
        // mirrors that to column 2.
        int px = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int py = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Offsets from the parent's left and top edges; the cell's pivot point is placed there.
        float left = start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px);
        float topInset = start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py);
        RectTransform* child = children_[static_cast<size_t>(i)];
        Vector2 pivot = child->pivot();
        Vector2 anchor{0, 1};
        // The y axis points up from the top edge, so the inset is negated. A top inset of 110, a
        // cell height of 100 and a pivot of 0.5 give -160.
        Vector2 position{left + cellSize_.x * pivot.x, -(topInset + cellSize_.y * (1 - pivot.y))};
        // Only differences are written, so a layout that holds does not move anything.
        if (child->anchorMin() != anchor) child->set_anchorMin(anchor);
        if (child->anchorMax() != anchor) child->set_anchorMax(anchor);
        if (child->sizeDelta() != cellSize_) child->set_sizeDelta(cellSize_);
        if (child->anchoredPosition() != position) child->set_anchoredPosition(position);
    }
}

}  // namespace engine
