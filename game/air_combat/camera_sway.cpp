#include "game/air_combat/camera_sway.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace outpost::SkyraidKit {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

OUTPOST_REGISTER(CameraSway);

namespace {
// Change between two Euler readings of a rotation, each angle the short way round. Across the
// vertical the reading of heading and bank jumps by 180 degrees at once for what is a small
// turn; no aircraft turns 90 degrees in one physics step, so such a step counts as none.
Vector3 EulerChange(Vector3 from, Vector3 to) {
  const Vector3 d(Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
                  Mathf::DeltaAngle(from.z, to.z));
  if (Mathf::Abs(d.x) > 90 || Mathf::Abs(d.y) > 90 || Mathf::Abs(d.z) > 90) return Vector3::zero;
  return d;
}
}  // namespace

void CameraSway::Reflect(engine::Reflector<CameraSway>& r) {
  r.Field("SwaySensitivity", &CameraSway::SwaySensitivity)
      .Field("parentMagnitude", &CameraSway::parentMagnitude);
}

void CameraSway::Awake() {
  positionTemp = transform()->localPosition();
  rotationTemp = transform()->localRotation();
}

void CameraSway::FixedUpdate() {
  engine::Transform* t = transform();
  engine::Transform* parent = t->parent();
  if (!parent) return;
  const float now = engine::Time::time(), fdt = engine::Time::fixedDeltaTime();
  const float c = std::cos(now * parentMagnitude) * fdt;
  const float s = std::sin(now * parentMagnitude) * fdt;
  parentPositionMagnitude = Vector3::ClampMagnitude(parent->position() - parentPositionTemp, 1);
  parentRotationMagnitude =
      EulerChange(parentRotationTemp.eulerAngles(), parent->localRotation().eulerAngles());
  if (auto* body = parent->GetComponent<engine::Rigidbody>())
    parentMagnitude = 0.05f * body->velocity().magnitude();
  t->SetLocalPosition(positionTemp +
                      Vector3(c, parentPositionMagnitude.y, s) * SwaySensitivity * fdt);
  const Vector3 e = rotationTemp.eulerAngles();
  const Quaternion goal =
      Quaternion::Euler(e.x + parentRotationMagnitude.x + c, e.y + parentRotationMagnitude.y,
                        e.z + parentRotationMagnitude.z + s);
  t->SetLocalRotation(Quaternion::Lerp(t->localRotation(), goal, fdt * SwaySensitivity));
  parentPositionTemp = parent->position();
  parentRotationTemp = parent->localRotation();
}

}  // namespace outpost::SkyraidKit
