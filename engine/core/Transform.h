#pragma once
// Position, z rotation and scale of a GameObject in a parent-child hierarchy.
// The engine is 2D: rotation is about z only (degrees, counter-clockwise);
// z of a position is carried along (depth) and scaled by the parents' z scale.
// Children are ordered; sibling order is the drawing order of UI. Root objects
// are ordered in their scene the same way (sibling index = index among roots).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class RectTransform;

class Transform : public Component {
  public:
    Transform();

    Transform* parent() const { return _parent; }
    // Moves under parent (nullptr: root of the object's own scene) as last sibling.
    // worldPositionStays keeps the world position, rotation and scale; otherwise the
    // local values are kept. Re-parenting to the same parent keeps the sibling index.
    // Refused with a log line: a cycle, a destroyed parent, or moving between a
    // template and a scene object. Activation changes run OnEnable/OnDisable.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    // True when this is p or a descendant of p.
    bool IsChildOf(const Transform* p) const;

    int childCount() const { return static_cast<int>(_children.size()); }
    // Children in sibling order (destroyed children stay until the frame end).
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    // Index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Descendant by path of names, "a/b/c", or nullptr.
    Transform* Find(std::string_view path) const;

    // Local placement, relative to the parent.
    virtual Vec3 localPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vec3 p) { _localPosition = p; }
    float localRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees) { _localRotationZ = degrees; }
    Vec3 localEulerAngles() const { return {0.0f, 0.0f, _localRotationZ}; }
    // Only z is used.
    void SetLocalEulerAngles(Vec3 euler) { _localRotationZ = euler.z; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

    // World placement.
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vec3 eulerAngles() const { return {0.0f, 0.0f, rotationZ()}; }
    // Product of the scales up to the root (exact without rotated non-uniform scale).
    Vec3 lossyScale() const;

    // Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Direction with rotation and scale but no translation.
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    // This transform as a RectTransform, or nullptr.
    RectTransform* AsRect();
    bool isRect() const { return _isRect; }

  protected:
    // 2D affine local-to-world map; z is scaled and offset separately.
    struct Affine {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0, sz = 1, tz = 0;
        Vec3 Apply(Vec3 p) const {
            return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, sz * p.z + tz};
        }
    };
    Affine _LocalToWorld() const;
    Affine _LocalMatrix() const;

    bool _isRect = false;
    Vec3 _localPosition{};

  private:
    friend class World;
    friend class GameObject;
    friend class Cloner;
    float _localRotationZ = 0.0f;
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace engine
