/*
 * Keeps the placement of scene objects and derives their world matrices from it. The tree itself
 * belongs to GameObject and Scene, which own the objects; Transform walks and relinks it. Setters
 * change local values and call MarkMoved, which advances one shared epoch, and LocalToWorld
 * rebuilds its cached matrix through the parents when that epoch has moved on. RectTransform
 * derives its position from anchors behind the virtual localPosition, so the same matrix code
 * serves both. A placement change without MarkMoved would leave stale world matrices.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {
namespace {
// Starts above the 0 of a new transform's worldEpoch_, so the first LocalToWorld computes the
// matrix.
uint64_t g_epoch = 1;
}

// Applies `o` first, then this matrix, hence parent * local. With a parent of scale 2 at x 10, a
// child at x 3 lands at 2 * 3 + 10 = 16.
Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    Matrix2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = o.tz + tz;
    return r;
}

// A matrix with determinant 0 (a scale of 0, say) has no inverse and gives the identity. Otherwise
// the translation is sent back through the inverted 2x2: scale 2 at x 10 gives scale 0.5 and tx
// -5, which takes 16 back to 3.
Matrix2D Matrix2D::Inverse() const {
    float det = a * d - b * c;
    Matrix2D r;
    if (det == 0) return r;
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

uint64_t Transform::Epoch() { return g_epoch; }
// One counter serves all transforms: a single move makes each cached matrix stale, and it is
// rebuilt when next asked for.
void Transform::MarkMoved() { ++g_epoch; }

Transform* Transform::parent() const {
    GameObject* p = gameObject()->Parent();
    return p ? p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->Children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()->Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)]->transform();
}

// Searches the parent's children, or the scene's roots for an object without a parent; -1 when it
// is not in the list.
int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto& list = go->Parent() ? go->Parent()->Children() : go->scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}

// `index` is the place after the move, so removing the object first needs no correction: moving A
// to 2 in A B C D leaves B C D, then B C A D.
void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = go->Parent() ? go->Parent()->children_ : go->scene()->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    MarkMoved();
    Engine::Current().MarkDrawOrderChanged();
}

// The huge index is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, which lets SetParent refuse an object as its own parent
// too.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("cannot make \"" + go->name() + "\" a child of its own descendant");
        return;
    }
    // World values are taken before relinking, while parent() still leads up the old chain. The
    // scale is a plain product of the scales on the way up and leaves rotation out.
    Vector3 worldPos = position();
    float worldRot = eulerZ();
    Vector3 worldScale = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) {
        worldScale.x *= p->localScale_.x;
        worldScale.y *= p->localScale_.y;
    }

    // Holds the object between the two lists; without it, erasing the old entry would destroy the
    // object being moved.
    std::unique_ptr<GameObject> owned;
    Scene* scene = go->scene();
    if (GameObject* old = go->Parent()) {
        auto& list = old->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
        owned = std::move(*it);
        list.erase(it);
    } else {
        owned = scene->Detach(go);
    }
    if (newParent) {
        go->parent_ = newParent->gameObject();
        newParent->gameObject()->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        Scene* target = scene ? scene : Engine::Current().activeScene();
        target->Adopt(std::move(owned));
    }
    MarkMoved();
    if (worldPositionStays) {
        Vector3 parentScale{1, 1, 1};
        float parentRot = 0;
        for (Transform* p = parent(); p; p = p->parent()) {
            parentScale.x *= p->localScale_.x;
            parentScale.y *= p->localScale_.y;
            parentRot += p->localRotationZ_;
        }
        // Divides the new parents' scale out: world scale 6 under a parent of 2 becomes 3 locally.
        // A parent scale of 0 cannot be divided by, so the world scale is taken as it is.
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y, worldScale.z};
        localRotationZ_ = worldRot - parentRot;
        MarkMoved();
        // Goes through the virtual set_localPosition, so a rectangle gets a new anchored position
        // instead.
        set_position(worldPos);
    }
    Engine::Current().MarkDrawOrderChanged();
    go->RefreshActivity();
}

// Takes one name per level: "A/B" looks for A among the children, then for B under it. The first
// living match is followed without going back, so a second child named A is not tried. An empty
// part matches a child with an empty name.
Transform* Transform::Find(const std::string& childPath) const {
    const GameObject* go = gameObject();
    size_t start = 0;
    while (start <= childPath.size()) {
        size_t slash = childPath.find('/', start);
        std::string part = childPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : go->Children())
            if (c->IsAlive() && c->name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        go = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return go->transform();
}

void Transform::set_localPosition(Vector3 p) {
    localPosition_ = p;
    MarkMoved();
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotationZ_ = Mathf::Repeat360(degrees);
    MarkMoved();
}

void Transform::set_localScale(Vector3 s) {
    localScale_ = s;
    MarkMoved();
}

// Scales, then rotates, then moves. At 90 degrees with scale (2, 1), the local point (1, 0) goes
// to (0, 2) before the move. The position comes from localPosition(), as a rectangle's stored x
// and y may not be in use.
Matrix2D Transform::LocalMatrix() const {
    float rad = localRotationZ_ * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vector3 p = localPosition();
    Matrix2D m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    return m;
}

// Recurses up to the first ancestor whose cache is current. The reference points to that cache, so
// its contents change when it is rebuilt after a later move.
const Matrix2D& Transform::LocalToWorld() const {
    if (worldEpoch_ != g_epoch) {
        Transform* p = parent();
        world_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
        worldEpoch_ = g_epoch;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix2D& m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::set_position(Vector3 world) {
    Transform* p = parent();
    set_localPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::eulerZ() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->parent()) z += t->localRotationZ_;
    return Mathf::Repeat360(z);
}

// Takes the parents' summed rotation off the world angle; SetLocalRotationZ wraps the result, so
// 90 under a parent at 100 is stored as 350.
void Transform::set_rotation(Quaternion q) {
    float parentZ = 0;
    for (Transform* p = parent(); p; p = p->parent()) parentZ += p->localRotationZ_;
    SetLocalRotationZ(q.eulerAngles().z - parentZ);
}

// ---- RectTransform ----

const RectTransform* RectTransform::ParentRect() const {
    Transform* p = parent();
    return p ? p->AsRect() : nullptr;
}

// sizeDelta is added to the span between the anchors: anchors 0 and 1 in a parent 800 wide with
// sizeDelta -20 give 780, and pivot 0.5 puts the left edge at -390. With equal anchors it is the
// size itself. Nothing is cached, so each call climbs the parent rectangles.
Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (const RectTransform* p = ParentRect()) {
        Rect pr = p->rect();
        size.x += (anchorMax_.x - anchorMin_.x) * pr.width;
        size.y += (anchorMax_.y - anchorMin_.y) * pr.height;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's space that anchoredPosition counts from: the pivot's share of the way
// between the anchors. For a parent from -400 to 400 and anchors 0.25 and 0.75, pivot 0 gives -200
// and pivot 0.5 gives 0.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

Vector3 RectTransform::localPosition() const {
    const RectTransform* p = ParentRect();
    if (!p) return localPosition_;
    Vector2 ref = AnchorReference(p->rect());
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

// The reverse of localPosition(): under a parent rectangle x and y are stored as the anchored
// position, and z alone goes to localPosition_.
void RectTransform::set_localPosition(Vector3 pos) {
    if (const RectTransform* p = ParentRect()) {
        Vector2 ref = AnchorReference(p->rect());
        anchoredPosition_ = {pos.x - ref.x, pos.y - ref.y};
        localPosition_.z = pos.z;
        MarkMoved();
        return;
    }
    Transform::set_localPosition(pos);
}

void RectTransform::set_anchorMin(Vector2 v) { anchorMin_ = v; MarkMoved(); }
void RectTransform::set_anchorMax(Vector2 v) { anchorMax_ = v; MarkMoved(); }
void RectTransform::set_pivot(Vector2 v) { pivot_ = v; MarkMoved(); }
void RectTransform::set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; MarkMoved(); }
void RectTransform::set_sizeDelta(Vector2 v) { sizeDelta_ = v; MarkMoved(); }

// Moves the lower-left corner and keeps the upper-right one. At width 100, pivot 0.5 and position
// 0, going from -50 to -30 gives width 80 and position 10, so the right edge stays at 50.
void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    MarkMoved();
}

// The mirror case: the position shifts by the pivot's share of the growth, which holds the
// lower-left corner still.
void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    MarkMoved();
}

// Solves rect() for sizeDelta: a width of 300 with anchors spanning half of an 800 wide parent
// needs 300 - 400 = -100. The pivot stays in place, so the edges move around it.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Vector2 parentSize{0, 0};
    if (const RectTransform* p = ParentRect()) {
        Rect pr = p->rect();
        parentSize = {pr.width, pr.height};
    }
    if (horizontal) sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
    else sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    MarkMoved();
}

// rect() is measured from the pivot, which is the origin of local space, so the world matrix
// applies to its corners directly.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Matrix2D& m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y, 0});
    out[1] = m.Apply({r.x, r.y + r.height, 0});
    out[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
    out[3] = m.Apply({r.x + r.width, r.y, 0});
}

}  // namespace engine
