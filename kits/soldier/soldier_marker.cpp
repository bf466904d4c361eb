/*
 * Builds a soldier's marker and keeps it readable from afar. Build puts two crossed plates under
 * one object and records their true width in size; LateUpdate then scales that object by its
 * distance to the main camera, and the plates follow as its children.
 */
#include "kits/soldier/soldier_marker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/models.h"
#include "engine/render/renderer.h"

namespace kits {

using engine::Mathf;
using engine::Vector3;

void SoldierMarker::LateUpdate() {
  const engine::Camera* cam = engine::Camera::main();
  const int height = engine::Screen::height();
  if (!cam || height <= 0) return;
  const float distance = Vector3::Distance(cam->transform()->position(), transform()->position());
  // Metres one pixel covers at that distance, on the screen's height.
  const float perPixel = 2 * distance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) /
                         static_cast<float>(height);
  // With a 60 degree view, 1080 pixels and 60 m, a pixel covers 0.064 m, so 5 need 0.32 m and a
  // 0.17 m diamond is scaled by 1.89. size is a divisor and must be above zero.
  const float scale = std::max(1.0f, minPixels * perPixel / size);
  // Compared with the last scale applied, so changes under 2 percent are not lost but add up until
  // one is written.
  if (std::fabs(scale - scaleNow) < 0.02f * scaleNow) return;  // no transform write for nothing
  scaleNow = scale;
  transform()->SetLocalScale(Vector3::one * scale);
}

engine::GameObject* SoldierMarker::Build(engine::Transform* body, engine::Color colour) {
  engine::GameObject* marker = engine::GameObject::Create("Marker", body);
  marker->transform()->SetLocalPosition({0, 2.08f, 0});
  // Two flat diamonds crossed, so it reads from any side.
  for (float yaw : {45.0f, -45.0f}) {
    engine::GameObject* g =
        engine::Models::Primitive(engine::PrimitiveType::Cube, colour, "Diamond");
    g->transform()->SetParent(marker->transform(), false);
    // The roll of 45 stands each square on a corner; the two yaws set the plates at right angles.
    g->transform()->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 45));
    g->transform()->SetLocalScale({0.12f, 0.12f, 0.03f});
    if (auto* r = g->GetComponent<engine::MeshRenderer>()) {
      auto m = engine::Material::Create(colour, "Marker");
      m->lit = false;
      r->SetSharedMaterial(m);
      r->castShadows = false;
    }
  }
  auto* self = marker->AddComponent<SoldierMarker>();
  self->size = 0.12f * 1.41421356f;  // the diamond's diagonal
  return marker;
}

void SoldierMarker::Reflect(engine::Reflector<SoldierMarker>& r) {
  r.Field("size", &SoldierMarker::size)
      .Field("minPixels", &SoldierMarker::minPixels)
      .Field("scaleNow", &SoldierMarker::scaleNow);
  r.Op("Hide", &SoldierMarker::Hide);
}

}  // namespace kits
