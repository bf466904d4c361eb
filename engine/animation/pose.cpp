/*
 * Blends sampled clip values into poses and applies them to transforms and component properties. A
 * writer fills a pose, Mix cross-fades two poses, Overlay stacks the result onto lower layers, and
 * the bindings write the final pose out. Poses and bindings share indices, so a pose only has
 * meaning with the bindings it was sampled through. Each channel has a weight, and at weight 0 its
 * stored value may be stale and must be ignored. Rest values are read when a binding resolves, so
 * a part should be bound before it is first animated.
 */
#include "engine/animation/pose.h"

#include <algorithm>

namespace engine {
namespace {

// A side with no weight is left out entirely, so its stale value cannot leak in. Past both checks
// the weights are positive, so the division is never by zero.
Vector3 MixVector(const Vector3& a, float ca, const Vector3& b, float cb) {
  if (cb <= 0) return a;
  if (ca <= 0) return b;
  return (a * ca + b * cb) / (ca + cb);
}

Quaternion MixRotation(const Quaternion& a, float ca, const Quaternion& b, float cb) {
  if (cb <= 0) return a;
  if (ca <= 0) return b;
  // Slerp wants b's share of the total: weights 0.3 and 0.1 give 0.25.
  return Quaternion::Slerp(a, b, cb / (ca + cb));
}

// Exact at the ends, so a fully weighted pose lands on its own values.
Vector3 Toward(const Vector3& from, const Vector3& to, float e) {
  if (e >= 1) return to;
  return Vector3::LerpUnclamped(from, to, e);
}
Quaternion Toward(const Quaternion& from, const Quaternion& to, float e) {
  if (e >= 1) return to;
  return Quaternion::Slerp(from, to, e);
}

// Looks through all direct children before going deeper, then searches each child's subtree in
// turn. A deep match under the first child therefore wins over a shallower one under the second.
// Objects about to be destroyed are skipped together with everything below them.
GameObject* FindByName(GameObject* under, std::string_view name) {
  for (const auto& ch : under->children()) {
    if (ch->destroyPending()) continue;
    if (ch->name == name) return ch.get();
  }
  for (const auto& ch : under->children()) {
    if (ch->destroyPending()) continue;
    if (GameObject* g = FindByName(ch.get(), name)) return g;
  }
  return nullptr;
}

}  // namespace

// [SECTION] Pose

void Pose::Clear() {
  // Only the weights are reset. Values and array sizes stay, so a pose reused each frame needs no
  // new allocation.
  for (TargetSample& t : targets_) t.wPosition = t.wRotation = t.wScale = 0;
  std::fill(propWeights_.begin(), propWeights_.end(), 0.0f);
}

// Grows the pose on demand, with new entries holding nothing. Growth can move the array, so the
// returned reference must not be kept across another call.
TargetSample& Pose::Target(int index) {
  const size_t i = static_cast<size_t>(index);
  if (i >= targets_.size()) targets_.resize(i + 1);
  return targets_[i];
}

void Pose::SetProperty(int index, float value) {
  const size_t i = static_cast<size_t>(index);
  if (i >= props_.size()) {
    props_.resize(i + 1, 0.0f);
    propWeights_.resize(i + 1, 0.0f);
  }
  props_[i] = value;
  propWeights_[i] = 1;
}

// out must be neither a nor b, because it is cleared before they are read. With w 0.25 and a
// position held only by a, the result is a's position at weight 0.75, and Overlay then fills the
// other quarter from its base.
void Pose::Mix(const Pose& a, const Pose& b, float w, Pose& out) {
  const float wa = 1 - w;
  const size_t nt = std::max(a.targets_.size(), b.targets_.size());
  // out never shrinks. Entries beyond those of a and b stay at weight 0 from the Clear that
  // follows.
  out.targets_.resize(std::max(out.targets_.size(), nt));
  out.Clear();
  static const TargetSample kNone{};
  for (size_t i = 0; i < nt; ++i) {
    const TargetSample& x = i < a.targets_.size() ? a.targets_[i] : kNone;
    const TargetSample& y = i < b.targets_.size() ? b.targets_[i] : kNone;
    TargetSample& o = out.targets_[i];
    const float px = x.wPosition * wa, py = y.wPosition * w;
    const float rx = x.wRotation * wa, ry = y.wRotation * w;
    const float sx = x.wScale * wa, sy = y.wScale * w;
    o.position = MixVector(x.position, px, y.position, py);
    o.rotation = MixRotation(x.rotation, rx, y.rotation, ry);
    o.scale = MixVector(x.scale, sx, y.scale, sy);
    o.wPosition = px + py;
    o.wRotation = rx + ry;
    o.wScale = sx + sy;
  }
  const size_t np = std::max(a.props_.size(), b.props_.size());
  out.props_.resize(std::max(out.props_.size(), np), 0.0f);
  out.propWeights_.resize(out.props_.size(), 0.0f);
  for (size_t i = 0; i < np; ++i) {
    const float ca = i < a.props_.size() ? a.propWeights_[i] * wa : 0;
    const float cb = i < b.props_.size() ? b.propWeights_[i] * w : 0;
    const float va = i < a.props_.size() ? a.props_[i] : 0;
    const float vb = i < b.props_.size() ? b.props_[i] : 0;
    // Same rule as MixVector: a side without weight is ignored, and otherwise the sum is
    // normalised by the total weight.
    out.props_[i] = cb <= 0 ? va : (ca <= 0 ? vb : (va * ca + vb * cb) / (ca + cb));
    out.propWeights_[i] = ca + cb;
  }
}

void Pose::Overlay(const Pose& src, float weight, const PoseBindings& bindings) {
  if (weight <= 0) return;
  // Samples beyond the bindings are dropped, since they have no rest value to blend from.
  const size_t nt = std::min(src.targets_.size(), bindings.targetCount());
  if (targets_.size() < nt) targets_.resize(nt);
  for (size_t i = 0; i < nt; ++i) {
    const TargetSample& s = src.targets_[i];
    if (s.wPosition <= 0 && s.wRotation <= 0 && s.wScale <= 0) continue;
    TargetSample& d = targets_[i];
    const TargetBinding& rest = bindings.target(static_cast<int>(i));
    if (s.wPosition > 0) {
      // The base is what lower layers left here, or rest if they left nothing. From rest 0 towards
      // 4 with layer weight 1 and sample weight 0.75, the result is 3.
      d.position = Toward(d.wPosition > 0 ? d.position : rest.restPosition, s.position,
                          weight * s.wPosition);
      // The base is already blended in, so the channel counts as fully held and the next layer
      // builds on it.
      d.wPosition = 1;
    }
    if (s.wRotation > 0) {
      d.rotation = Toward(d.wRotation > 0 ? d.rotation : rest.restRotation, s.rotation,
                          weight * s.wRotation);
      d.wRotation = 1;
    }
    if (s.wScale > 0) {
      d.scale = Toward(d.wScale > 0 ? d.scale : rest.restScale, s.scale, weight * s.wScale);
      d.wScale = 1;
    }
  }
  const size_t np = std::min(src.props_.size(), bindings.propertyCount());
  if (props_.size() < np) {
    props_.resize(np, 0.0f);
    propWeights_.resize(np, 0.0f);
  }
  for (size_t i = 0; i < np; ++i) {
    if (src.propWeights_[i] <= 0) continue;
    const float e = weight * src.propWeights_[i];
    const float base =
        propWeights_[i] > 0 ? props_[i] : bindings.property(static_cast<int>(i)).rest;
    // With base 10, source 20 and e 0.5 this gives 15. At full weight the source is copied, which
    // avoids rounding.
    props_[i] = e >= 1 ? src.props_[i] : base + (src.props_[i] - base) * e;
    propWeights_[i] = 1;
  }
}

// [SECTION] Bindings

void PoseBindings::Begin(GameObject* root) {
  // The root must be set first, as resolving searches from it.
  root_ = root;
  // Also catches parts whose reference has gone null. They are looked up again, and rest values
  // are taken from whatever is found.
  for (TargetBinding& b : targets_)
    if (!b.resolved || !b.transform) Resolve(b);
  for (PropertyBinding& b : props_)
    if (!b.resolved || !b.component) Resolve(b);
}

Transform* PoseBindings::FindPath(std::string_view path) const {
  if (!root_) return nullptr;
  if (path.empty()) return root_->transform();
  if (Transform* t = root_->transform()->Find(path)) return t;
  // Only a single name falls back to the search of the whole tree; a path with a slash must match
  // as written.
  if (path.find('/') != std::string_view::npos) return nullptr;
  GameObject* g = FindByName(root_, path);
  return g ? g->transform() : nullptr;
}

// A failed lookup keeps the binding and its index, so pose entries stay aligned and Begin can try
// again.
void PoseBindings::Resolve(TargetBinding& b) {
  Transform* t = FindPath(b.path);
  b.transform = Ref<Transform>(t);
  b.resolved = t != nullptr;
  // Nothing has been written to the newly found part, so no channel needs returning to rest yet.
  b.touched = kPoseNone;
  if (!t) return;
  b.restPosition = t->localPosition();
  b.restRotation = t->localRotation();
  b.restScale = t->localScale();
}

// Starts from the unbound state, so each early return leaves a binding that Write skips and Begin
// retries. Both accessors are required: get reads the rest value and set writes.
void PoseBindings::Resolve(PropertyBinding& b) {
  b.component = nullptr;
  b.accessors = nullptr;
  b.resolved = false;
  b.touched = false;
  Transform* t = FindPath(b.path);
  if (!t) return;
  Component* c = t->gameObject()->GetComponentByName(b.className);
  if (!c) return;
  const AnimatedProperty* acc = AnimatedProperties::Find(c->GetType(), b.property);
  if (!acc || !acc->get || !acc->set) return;
  b.component = Ref<Component>(c);
  b.accessors = acc;
  b.resolved = true;
  b.rest = acc->get(*c);
}

// Bindings are only appended, so an index stays valid until RestoreAndClear. The append may move
// the array, so references from target() do not survive it.
int PoseBindings::Target(std::string_view path) {
  auto it = targetIndex_.find(path);
  if (it != targetIndex_.end()) return it->second;
  const int index = static_cast<int>(targets_.size());
  targets_.push_back(TargetBinding{std::string(path)});
  targetIndex_.emplace(std::string(path), index);
  Resolve(targets_.back());
  return index;
}

int PoseBindings::Property(std::string_view path, std::string_view className,
                           std::string_view property) {
  std::string key;
  // The separators keep different splits apart: "a" with "bc" must not give the same key as "ab"
  // with "c".
  key.append(path).push_back('\n');
  key.append(className).push_back('\n');
  key.append(property);
  auto it = propIndex_.find(key);
  if (it != propIndex_.end()) return it->second;
  const int index = static_cast<int>(props_.size());
  PropertyBinding b;
  b.path = path;
  b.className = className;
  b.property = property;
  props_.push_back(std::move(b));
  propIndex_.emplace(std::move(key), index);
  Resolve(props_.back());
  return index;
}

void PoseBindings::Write(const Pose& pose) {
  const auto& samples = pose.targets();
  for (size_t i = 0; i < targets_.size(); ++i) {
    TargetBinding& b = targets_[i];
    Transform* t = b.transform.get();
    if (!t) continue;
    static const TargetSample kNone{};
    const TargetSample& s = i < samples.size() ? samples[i] : kNone;
    // The touched bits outlast the pose that set them. A channel written once is driven by every
    // later Write, going to its rest value when the pose no longer holds it.
    if (s.wPosition > 0) b.touched |= kPosePosition;
    if (s.wRotation > 0) b.touched |= kPoseRotation;
    if (s.wScale > 0) b.touched |= kPoseScale;
    if (b.touched & kPosePosition) {
      const Vector3 v = s.wPosition > 0 ? s.position : b.restPosition;
      if (t->localPosition() != v) t->SetLocalPosition(v);
    }
    if (b.touched & kPoseRotation) {
      const Quaternion q = s.wRotation > 0 ? s.rotation : b.restRotation;
      if (t->localRotation() != q) t->SetLocalRotation(q);
    }
    if (b.touched & kPoseScale) {
      const Vector3 v = s.wScale > 0 ? s.scale : b.restScale;
      if (t->localScale() != v) t->SetLocalScale(v);
    }
  }
  const auto& values = pose.properties();
  const auto& weights = pose.propertyWeights();
  for (size_t i = 0; i < props_.size(); ++i) {
    PropertyBinding& b = props_[i];
    Component* c = b.component.get();
    if (!c || !b.accessors) continue;
    const bool has = i < weights.size() && weights[i] > 0;
    if (has) b.touched = true;
    // A property that no pose has held yet is left alone, so other code can still change it.
    if (!b.touched) continue;
    const float v = has ? values[i] : b.rest;
    if (b.accessors->get(*c) != v) b.accessors->set(*c, v);
  }
}

// Only channels this animator has written are put back. All indices handed out earlier become
// invalid, so clip paths must be bound again afterwards.
void PoseBindings::RestoreAndClear() {
  for (TargetBinding& b : targets_) {
    Transform* t = b.transform.get();
    if (!t) continue;
    if (b.touched & kPosePosition) t->SetLocalPosition(b.restPosition);
    if (b.touched & kPoseRotation) t->SetLocalRotation(b.restRotation);
    if (b.touched & kPoseScale) t->SetLocalScale(b.restScale);
  }
  for (PropertyBinding& b : props_)
    if (Component* c = b.component.get(); c && b.accessors && b.touched)
      b.accessors->set(*c, b.rest);
  targets_.clear();
  targetIndex_.clear();
  props_.clear();
  propIndex_.clear();
}

// A reference found in the map moves to its counterpart and keeps its rest values and touched
// state. One that is missing is marked unresolved, so the next Begin looks it up by path and reads
// rest values anew.
void PoseBindings::Remap(const RefRemap& map) {
  for (TargetBinding& b : targets_) {
    // A binding that never found its part has nothing to map and simply stays unresolved.
    if (!b.transform.lifeline()) continue;
    auto it = map.find(b.transform.lifeline());
    if (it != map.end()) {
      b.transform = Ref<Transform>(static_cast<Transform*>(it->second));
    } else {
      b.transform = nullptr;
      b.resolved = false;
    }
  }
  for (PropertyBinding& b : props_) {
    if (!b.component.lifeline()) continue;
    auto it = map.find(b.component.lifeline());
    if (it != map.end()) {
      b.component = Ref<Component>(static_cast<Component*>(it->second));
    } else {
      b.component = nullptr;
      b.resolved = false;
    }
  }
}

// [SECTION] Writer

void PoseWriter::SetLocalPosition(int target, const Vector3& v) {
  TargetSample& s = pose_.Target(target);
  s.position = v;
  s.wPosition = 1;
}

void PoseWriter::SetLocalRotation(int target, const Quaternion& q) {
  TargetSample& s = pose_.Target(target);
  s.rotation = q;
  s.wRotation = 1;
}

void PoseWriter::SetLocalScale(int target, const Vector3& v) {
  TargetSample& s = pose_.Target(target);
  s.scale = v;
  s.wScale = 1;
}

void PoseWriter::OffsetLocalPosition(std::string_view path, const Vector3& offset) {
  const int i = Bind(path);
  // Always starts from rest and not from the current position, so repeated calls do not add up:
  // rest 2 with offset 1 gives 3 every frame. If the path finds nothing, the sample is still
  // stored, but Write skips it.
  SetLocalPosition(i, bindings_.target(i).restPosition + offset);
}

void PoseWriter::RotateLocal(std::string_view path, const Quaternion& q) {
  const int i = Bind(path);
  // Rest comes first in the product, so q turns the part about its own rested axes.
  SetLocalRotation(i, bindings_.target(i).restRotation * q);
}

void PoseWriter::ScaleLocal(std::string_view path, const Vector3& factors) {
  const int i = Bind(path);
  // Factors apply per axis: rest (1, 2, 1) with factors (2, 2, 2) gives (2, 4, 2).
  SetLocalScale(i, Vector3::Scale(bindings_.target(i).restScale, factors));
}

void PoseWriter::SetProperty(std::string_view path, std::string_view className,
                             std::string_view property, float value) {
  // Builds the lookup key on each call; the overload taking an index from BindProperty avoids
  // that.
  pose_.SetProperty(bindings_.Property(path, className, property), value);
}

}  // namespace engine
