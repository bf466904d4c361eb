// Shared by the render tests: a world with a render system on the null backend, the screen
// at a known size, scene settings reset, and helpers to place cameras and objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/gameobject.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/engine/core/math_expect.h"

namespace engine::test {

class RenderWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    RenderSettings::Reset();
    auto b = std::make_unique<NullRenderBackend>();
    backend = b.get();
    render = world.AddSystem(std::make_unique<RenderSystem>(std::move(b)));
  }
  void TearDown() override {
    Screen::SetSize(1280, 720);
    RenderSettings::Reset();
  }

  // A camera at position looking along the rotation's forward axis.
  Camera* MakeCamera(Vector3 position, Quaternion rotation = Quaternion::identity,
                     const char* tag = "Untagged") {
    GameObject* go = GameObject::Create("Camera");
    go->tag = tag;
    go->transform()->SetPositionAndRotation(position, rotation);
    return go->AddComponent<Camera>();
  }

  // A drawable shape with one material per slot.
  MeshRenderer* MakeShape(Vector3 position, PrimitiveType type = PrimitiveType::Cube, int layer = 0,
                          Color colour = Color::white) {
    GameObject* go = GameObject::Create("Shape");
    go->layer = layer;
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>(Primitives::Get(type));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create(colour));
    return r;
  }

  World world;
  RenderSystem* render = nullptr;
  NullRenderBackend* backend = nullptr;
};

}  // namespace engine::test
