/*
 * Computes world poses on demand by climbing the parent chain; no pose is cached, so a query costs
 * more the deeper the object sits. World setters convert the wanted value into the parent's space,
 * store it locally and call Touch(), which moves the stamps that outside caches compare. Tree
 * edits move an object's unique_ptr within or between the lists returned by Siblings(), after
 * telling the current World that the tree is about to change.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

OUTPOST_REGISTER(Transform);

// [SECTION] Local and world

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& e) {
  localRotation_ = Quaternion::Euler(e);
  Touch();
}

// Takes the maximum along the chain: own stamp 5, parent 9, grandparent 2 gives 9. Stamps come
// from one rising counter, so a later change anywhere in the chain exceeds the old maximum.
uint64_t Transform::ChainStamp() const {
  uint64_t s = stamp_;
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    s = std::max(s, g->transform()->stamp_);
  return s;
}

// Flags the parents as they stand at the call. After a re-parenting it must be called again before
// moves of the new parents reach physicsStamp().
void Transform::WatchForPhysics() {
  physicsWatched_ = true;
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    g->transform()->physicsWatched_ = true;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& pos) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
  Touch();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  const Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left to solve for local.
  localRotation_ = p ? Quaternion::Inverse(p->rotation()) * q : q;
  Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

// Multiplies scales axis by axis and ignores rotations, so under a rotated child of an unevenly
// scaled parent the result is only an approximation.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }
Vector3 Transform::right() const { return rotation() * Vector3::right; }
void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Scale, then rotation, then translation, then the same in each parent. Without rotation, position
// 10 and scale 2 take x = 3 to 16.
Vector3 Transform::TransformPoint(const Vector3& pt) const {
  Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, pt);
  const Transform* p = parent();
  return p ? p->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse, outermost parent first: x = 16 at position 10 and scale 2
// gives back 3. An axis with scale 0 has no inverse and yields 0 instead of infinity.
Vector3 Transform::InverseTransformPoint(const Vector3& pt) const {
  const Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(pt) : pt;
  Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
  return TransformPoint(v) - TransformPoint(Vector3::zero);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return InverseTransformPoint(v + position()) - InverseTransformPoint(position());
}

void Transform::Translate(const Vector3& v, Space space) {
  // The Self direction is rotated but not scaled, so the length of v is in world units even under
  // a scaled parent.
  SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  const Quaternion q = Quaternion::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's.
    localRotation_ = localRotation_ * q;
    Touch();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (space == Space::Self) {
    localRotation_ = localRotation_ * q;
    Touch();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Swings the offset from point by q; the next line turns the object by the same q, so it keeps
  // its facing relative to the pivot.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 d = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

// [SECTION] Hierarchy

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& ch = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[index]->transform();
}

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings(GameObject* g) {
  // Stands in for an object with neither parent nor scene. It is shared, so callers must not add
  // to it.
  static std::vector<std::unique_ptr<GameObject>> none;
  if (g->parent_) return g->parent_->children_;
  Scene* s = g->scene();
  return s ? s->roots_ : none;
}

int Transform::GetSiblingIndex() const {
  auto& sib = Siblings(gameObject());
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == gameObject()) return static_cast<int>(i);
  // Also the answer when the object is not in the list, which is why SetSiblingIndex checks the
  // slot before moving anything.
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (World* w = World::Current()) w->TreeChanging("siblings were reordered");
  auto& sib = Siblings(gameObject());
  const int from = GetSiblingIndex();
  if (sib.empty() || sib[from].get() != gameObject()) return;
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  auto moving = std::move(sib[from]);
  // The index counts positions after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + index, std::move(moving));
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(Siblings(gameObject()).size()) - 1);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* me = gameObject();
  if (newParent == parent()) return;
  // IsChildOf also holds for the transform itself, so self-parenting is refused too. A cycle would
  // make every walk up the parents endless.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Warning("cannot parent '" + me->name + "' under its own descendant");
    return;
  }
  if (World* w = World::Current()) w->TreeChanging("an object was re-parented");
  // The world pose must be read before the object is unlinked, while the old parents still define
  // it.
  const Vector3 pos = position();
  const Quaternion rot = rotation();
  const Vector3 scale = lossyScale();
  Scene* oldScene = me->scene();

  auto& from = Siblings(me);
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == me; });
  if (it == from.end()) return;
  // Holds the object while it is in neither list; erasing the entry without moving the pointer out
  // first would destroy it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  if (newParent) {
    GameObject* p = newParent->gameObject();
    me->parent_ = p;
    // Cleared for a child; the branch below sets it again when the object becomes a root.
    me->scene_ = nullptr;
    p->children_.push_back(std::move(owned));
  } else {
    me->parent_ = nullptr;
    World* w = World::Current();
    Scene* s = oldScene ? oldScene : (w ? w->activeScene() : nullptr);
    me->scene_ = s;
    if (s) s->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // Divides the old world scale by the new parent's: 6 under a parent of 2 stores 3. An axis
    // where the parent's scale is 0 stores 0.
    const Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one;
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  // Needed even when the local values are kept, since a new parent alone changes the world pose.
  Touch();
  ++hierarchyStamp_;
  // Runs after linking, because the active state depends on the new parent; a root counts as
  // having an active one.
  me->UpdateActiveInHierarchy(me->parent_ ? me->parent_->activeInHierarchy() : true);
}

// Descends one level per path part, so "A/B" wants a direct child A with a direct child B. The
// first match not pending destruction is taken without trying later namesakes, and an empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& ch : at->gameObject()->children())
      if (ch->name == part && !ch->destroyPending()) {
        next = ch->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

}  // namespace engine
