// Poses: what an animator has bound (targets below its object found by path or name, with the
// rest values they had when bound), sampled and blended poses over those bindings, and the
// writer through which clips (keyed or procedural) fill a pose. Channels a pose lacks read as
// the rest values when blended and written, so a state that stops animating a part hands it
// back at rest. Leans on engine/core (Transform, Ref) and animated_property.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/core/gameobject.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"

namespace engine {

enum PoseChannel : uint8_t { kPoseNone = 0, kPosePosition = 1, kPoseRotation = 2, kPoseScale = 4 };

struct TargetBinding {
  std::string path;
  Ref<Transform> transform;
  bool resolved = false;
  Vector3 restPosition;
  Quaternion restRotation;
  Vector3 restScale = Vector3::one;
  uint8_t touched = kPoseNone;  // channels this animator has written
};

struct PropertyBinding {
  std::string path, className, property;
  Ref<Component> component;
  const AnimatedProperty* accessors = nullptr;
  bool resolved = false;
  float rest = 0;
  bool touched = false;
};

struct TargetSample {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one;
  // How much of each channel this pose holds, 0 (not animated) to 1.
  float wPosition = 0, wRotation = 0, wScale = 0;
};

class PoseBindings;

class Pose {
 public:
  void Clear();
  TargetSample& Target(int index);
  void SetProperty(int index, float value);
  const std::vector<TargetSample>& targets() const { return targets_; }
  const std::vector<float>& properties() const { return props_; }
  const std::vector<float>& propertyWeights() const { return propWeights_; }

  // out = a and b mixed, b taking share w; a channel only one side has keeps its value and
  // covers only that side's share.
  static void Mix(const Pose& a, const Pose& b, float w, Pose& out);
  // Lays src over this pose with weight; where this pose has nothing yet, the rest value is
  // the base. The channels src touches are then fully held.
  void Overlay(const Pose& src, float weight, const PoseBindings& bindings);

 private:
  std::vector<TargetSample> targets_;
  std::vector<float> props_, propWeights_;
};

// Lets the binding tables be searched by string_view without making a string.
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class PoseBindings {
 public:
  // The animator's object; unresolved bindings are tried again here.
  void Begin(GameObject* root);
  GameObject* root() const { return root_; }
  // Index of a binding, made (and resolved, capturing its rest values) on first use. A path
  // is relative to the root ("" is the root itself, "Arm/Hand"); a single name that is not a
  // direct child is looked for anywhere below the root.
  int Target(std::string_view path);
  int Property(std::string_view path, std::string_view className, std::string_view property);
  const TargetBinding& target(int i) const { return targets_[static_cast<size_t>(i)]; }
  const PropertyBinding& property(int i) const { return props_[static_cast<size_t>(i)]; }
  size_t targetCount() const { return targets_.size(); }
  size_t propertyCount() const { return props_.size(); }

  // Writes a final pose: its channels, and the rest values of channels written before that it
  // no longer holds. Unchanged values are not written again.
  void Write(const Pose& pose);
  // Puts every bound part back at rest and forgets the bindings.
  void RestoreAndClear();
  // Template copies: bindings follow into the copy; anything outside it is bound again.
  void Remap(const RefRemap& map);

 private:
  void Resolve(TargetBinding& b);
  void Resolve(PropertyBinding& b);
  Transform* FindPath(std::string_view path) const;

  GameObject* root_ = nullptr;
  std::vector<TargetBinding> targets_;
  std::unordered_map<std::string, int, PathHash, std::equal_to<>> targetIndex_;
  std::vector<PropertyBinding> props_;
  std::unordered_map<std::string, int, PathHash, std::equal_to<>> propIndex_;
};

// What clips write through: parts by path, values absolute or relative to the rest pose.
class PoseWriter {
 public:
  PoseWriter(PoseBindings& bindings, Pose& pose) : bindings_(bindings), pose_(pose) {}

  GameObject* object() const { return bindings_.root(); }
  int Bind(std::string_view path) { return bindings_.Target(path); }
  // The bound part, or null when the path finds nothing.
  Transform* Find(std::string_view path) { return bindings_.target(Bind(path)).transform.get(); }
  const TargetBinding& Rest(int target) const { return bindings_.target(target); }

  void SetLocalPosition(int target, const Vector3& v);
  void SetLocalRotation(int target, const Quaternion& q);
  void SetLocalScale(int target, const Vector3& s);
  void SetLocalPosition(std::string_view path, const Vector3& v) {
    SetLocalPosition(Bind(path), v);
  }
  void SetLocalRotation(std::string_view path, const Quaternion& q) {
    SetLocalRotation(Bind(path), q);
  }
  void SetLocalScale(std::string_view path, const Vector3& s) { SetLocalScale(Bind(path), s); }
  // Relative to the rest pose: rest + offset, rest turned by q (in its own frame), rest scaled.
  void OffsetLocalPosition(std::string_view path, const Vector3& offset);
  void RotateLocal(std::string_view path, const Quaternion& q);
  void ScaleLocal(std::string_view path, const Vector3& factors);

  void SetProperty(std::string_view path, std::string_view className, std::string_view property,
                   float value);
  void SetProperty(int property, float value) { pose_.SetProperty(property, value); }
  int BindProperty(std::string_view path, std::string_view className, std::string_view property) {
    return bindings_.Property(path, className, property);
  }
  float RestProperty(int property) const { return bindings_.property(property).rest; }

 private:
  PoseBindings& bindings_;
  Pose& pose_;
};

}  // namespace engine
