/*
 * Moves the test yard's props, each component working alone from its own transform or settings.
 * The crate dropper runs an endless coroutine begun in Start, while the ray probe and the camera
 * advance an angle by frame time, so their speed does not depend on the frame rate. The probe also
 * writes its latest result to public fields.
 */
#include "scenes/proving_ground/proving_ground_props.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "scenes/art/props.h"

namespace outpost {

using engine::Vector3;

OUTPOST_REGISTER(CrateDropper);
OUTPOST_REGISTER(RayProbe);
OUTPOST_REGISTER(OrbitCamera);

// [SECTION] Crates

void CrateDropper::Reflect(engine::Reflector<CrateDropper>& r) {
  r.Field("interval", &CrateDropper::interval).Field("dropped", &CrateDropper::dropped);
}

void CrateDropper::Start() { StartCoroutine(DropLoop()); }

// The wait comes first, so nothing falls until one interval has passed. With the default values,
// 14 s of life at one crate per 1.2 s keeps about twelve in the scene.
engine::Coroutine CrateDropper::DropLoop() {
  for (;;) {
    co_await engine::WaitForSeconds{interval};
    const Vector3 centre = transform()->position();
    const float size = engine::Random::Range(0.7f, 1.4f);
    engine::GameObject* crate = art::Crate(size);
    crate->name = "Crate" + std::to_string(dropped);
    crate->transform()->SetPosition(centre + Vector3{engine::Random::Range(-spread, spread), height,
                                                     engine::Random::Range(-spread, spread)});
    crate->transform()->SetRotation(engine::Random::rotation());
    auto* box = crate->AddComponent<engine::BoxCollider>();
    box->SetSize({size, size, size});
    // The collider is raised by half its height so that it spans from the crate's origin up to
    // `size`, not half below it.
    box->SetCenter({0, size * 0.5f, 0});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // Mass grows in line with the edge length, from 14 for the smallest crate to 28 for the
    // largest.
    body->SetMass(20.0f * size);
    engine::Destroy(crate, lifetime);
    ++dropped;
  }
}

// [SECTION] Ray probe

void RayProbe::Reflect(engine::Reflector<RayProbe>& r) {
  r.Field("line", &RayProbe::line).Field("marker", &RayProbe::marker);
  r.Field("hitSomething", &RayProbe::hitSomething).Field("hitDistance", &RayProbe::hitDistance);
}

void RayProbe::Update() {
  angle_ += sweepSpeed * engine::Time::deltaTime();
  const float a = angle_ * engine::Mathf::Deg2Rad;
  // Sweep round and slightly down, so the ray meets buildings, crates and the ground in turn.
  const Vector3 dir = Vector3{std::cos(a), -0.18f, std::sin(a)}.normalized();
  const Vector3 origin = transform()->position();
  engine::RaycastHit hit;
  hitSomething = engine::Physics::Raycast(origin, dir, hit, length);
  // A miss counts as the full length, so the line is still drawn, 80 long by default.
  hitDistance = hitSomething ? hit.distance : length;
  if (line) {
    // The box is stretched about its middle, so it is placed halfway: a hit at 20 puts the centre
    // at 10 with a length of 20.
    line->transform()->SetPosition(origin + dir * (hitDistance * 0.5f));
    line->transform()->SetRotation(engine::Quaternion::LookRotation(dir));
    line->transform()->SetLocalScale({0.12f, 0.12f, hitDistance});
  }
  if (marker) {
    marker->SetActive(hitSomething);
    if (hitSomething) marker->transform()->SetPosition(hit.point);
  }
}

// [SECTION] Camera

void OrbitCamera::Reflect(engine::Reflector<OrbitCamera>& r) {
  r.Field("radius", &OrbitCamera::radius).Field("height", &OrbitCamera::height);
}

// The circle is around the world's origin, wherever the object was placed. At 8 degrees per second
// one round takes 45 s.
void OrbitCamera::LateUpdate() {
  angle_ += speed * engine::Time::deltaTime();
  const float a = angle_ * engine::Mathf::Deg2Rad;
  transform()->SetPosition({std::cos(a) * radius, height, std::sin(a) * radius});
  transform()->LookAt(Vector3{0, 2, 0});
}

}  // namespace outpost
