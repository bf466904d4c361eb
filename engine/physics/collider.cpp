/*
 * Links a component's shape to the physics system: enabling registers it, disabling or destruction
 * unregisters it, and the setters report real changes through ShapeChanged, which does nothing
 * while no system is set. Subclasses supply bounds and triangles in local space, and the code here
 * carries them into the world.
 */
#include "engine/physics/collider.h"

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

OUTPOST_REGISTER(Collider);

Collider::~Collider() {
  if (state_.system) state_.system->Unregister(this);
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
  if (center_ == c) return;
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (state_.system) state_.system->ShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object and the nearest enabled body wins; a disabled
  // one is passed over in favour of one further up.
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (Rigidbody* rb = g->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Bounds local = LocalBounds();
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  // Starting from a real corner keeps the world origin out of the box. The bits of i pick the
  // other seven: 5 is (hi.x, lo.y, hi.z).
  Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero);
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(
        m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  if (state_.system) return state_.system->ClosestPoint(this, position);
  return ClosestPointOnBounds(position);
}

void Collider::AppendStaticTriangles(std::vector<Vector3>& vertices,
                                     std::vector<int>& indices) const {
  std::vector<Vector3> localVerts;
  std::vector<int> localIdx;
  AppendLocalTriangles(localVerts, localIdx);
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const bool mirrored = m.determinant() < 0;  // a mirroring scale turns the winding over
  // Taken before appending, so indices land on this collider's own vertices: with 8 already there,
  // local 0 becomes 8.
  const int base = static_cast<int>(vertices.size());
  for (const Vector3& v : localVerts) vertices.push_back(m.MultiplyPoint3x4(v));
  for (size_t i = 0; i + 2 < localIdx.size(); i += 3) {
    indices.push_back(base + localIdx[i]);
    indices.push_back(base + localIdx[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + localIdx[mirrored ? i + 1 : i + 2]);
  }
}

bool Collider::contributesStaticGeometry() const { return !isTrigger_ && !attachedRigidbody(); }

void Collider::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Get()) s->Register(this);
}

void Collider::OnDisable() {
  if (state_.system) state_.system->Unregister(this);
}

void Collider::Reflect(Reflector<Collider>& r) {
  r.Computed("isTrigger", [](const Collider& c) { return Value::Bool(c.isTrigger()); });
  r.Computed("center", [](const Collider& c) {
    return Value::List(
        {Value::Float(c.center().x), Value::Float(c.center().y), Value::Float(c.center().z)});
  });
}

}  // namespace engine
