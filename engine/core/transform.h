// Transform: local position, rotation and scale of a scene object and its place in the
// hierarchy; world queries are derived through the parents. Leans on component.h and the math.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  OUTPOST_COMPONENT(Transform, Component)

 public:
  Transform() = default;
  Transform(const Transform&) = default;

  // [SECTION] Local
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);

  // [SECTION] World
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  Vector3 lossyScale() const;
  Vector3 forward() const;
  Vector3 up() const;
  Vector3 right() const;
  void SetForward(const Vector3& f);
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& v, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

  // [SECTION] Hierarchy
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;  // null past the end
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Descendant by name or "A/B/C" path relative to this transform, inactive ones included.
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;  // true for itself too

  // [SECTION] Change stamps
  // Bumped by every change of any transform's local values or parent (and, separately, by
  // every re-parenting), so caches of world poses (physics) can tell cheaply that nothing moved.
  static uint64_t changeStamp() { return changeStamp_; }
  static uint64_t hierarchyStamp() { return hierarchyStamp_; }
  // The change stamp of this transform's own last change, and the newest of it and its
  // parents': the world pose is unchanged while ChainStamp() is.
  uint64_t stamp() const { return stamp_; }
  uint64_t ChainStamp() const;
  // Physics watches the transforms that carry colliders or bodies, and their parents: only
  // their changes move physicsStamp(), so moving effects, models and cameras costs it nothing.
  void WatchForPhysics();
  static uint64_t physicsStamp() { return physicsStamp_; }

 protected:
  // The list that owns g: its parent's children or its scene's roots.
  static std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject* g);

  void Touch() {
    stamp_ = ++changeStamp_;
    if (physicsWatched_) physicsStamp_ = stamp_;
  }

  static inline uint64_t changeStamp_ = 0;
  static inline uint64_t physicsStamp_ = 0;
  static inline uint64_t hierarchyStamp_ = 0;
  Vector3 localPosition_ = Vector3::zero;
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  uint64_t stamp_ = 0;
  bool physicsWatched_ = false;
};

}  // namespace engine
