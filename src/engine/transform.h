// Placement of a scene object: position, z rotation and scale relative to its parent; and the
// layout rectangle of UI objects (anchors, pivot, anchored position, size).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// A 2D affine map with z carried through: world = M * local.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D operator*(const Matrix2D& o) const;
    Matrix2D Inverse() const;
};

class RectTransform;

class Transform : public Component {
public:
    // This transform as a rectangle transform, or null: cheaper than a cast, which the layout
    // and hit tests ask for at every level of every object.
    virtual RectTransform* AsRect() { return nullptr; }
    const RectTransform* AsRect() const { return const_cast<Transform*>(this)->AsRect(); }

    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves this object under `parent` (null: to the root of its scene). With
    // `worldPositionStays` the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Find(const std::string& childPath) const;  // "A/B/C", any activity
    bool IsChildOf(const Transform* ancestor) const;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void set_localPosition(Vector3 p);
    float localEulerZ() const { return Mathf::Repeat360(localRotationZ_); }
    Vector3 localEulerAngles() const { return {0, 0, localEulerZ()}; }
    void set_localEulerAngles(Vector3 e) { SetLocalRotationZ(e.z); }
    Quaternion localRotation() const { return Quaternion::AngleZ(localRotationZ_); }
    void set_localRotation(Quaternion q) { SetLocalRotationZ(q.eulerAngles().z); }
    void SetLocalRotationZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s);

    Vector3 position() const;
    void set_position(Vector3 world);
    float eulerZ() const;  // world z rotation in [0, 360)
    Quaternion rotation() const { return Quaternion::AngleZ(eulerZ()); }
    void set_rotation(Quaternion q);
    void Rotate(float zDegrees) { SetLocalRotationZ(localRotationZ_ + zDegrees); }

    Matrix2D LocalMatrix() const;
    const Matrix2D& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }

    // Bumped whenever any transform or layout rectangle changes; cached world matrices and
    // rectangles are rebuilt when it moves on.
    static uint64_t Epoch();
    static void MarkMoved();

protected:
    Vector3 localPosition_{};
    float localRotationZ_ = 0;
    Vector3 localScale_{1, 1, 1};

private:
    mutable Matrix2D world_;
    mutable uint64_t worldEpoch_ = 0;
};

class RectTransform : public Transform {
public:
    RectTransform* AsRect() override { return this; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_anchorMin(Vector2 v);
    void set_anchorMax(Vector2 v);
    void set_pivot(Vector2 v);
    void set_anchoredPosition(Vector2 v);
    void set_sizeDelta(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
    Vector2 offsetMax() const {
        return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void set_offsetMin(Vector2 v);
    void set_offsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in local space, relative to the pivot. Under a parent rectangle the size
    // follows the anchors; a root rectangle is just its size.
    Rect rect() const;
    // Under a parent rectangle the position follows from the anchors and the anchored position.
    Vector3 localPosition() const override;
    void set_localPosition(Vector3 p) override;
    // World corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

private:
    const RectTransform* ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
};

}  // namespace engine
