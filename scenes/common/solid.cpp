#include "scenes/common/solid.h"

#include "engine/physics/box_collider.h"

namespace outpost {

void Solid(engine::GameObject* model, engine::Vector3 at, float yaw, engine::Vector3 size) {
  model->isStatic = true;  // drawn merged with the rest of the scenery
  model->transform()->SetPosition(at);
  model->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  auto* box = model->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0, size.y * 0.5f, 0});
}

}  // namespace outpost
