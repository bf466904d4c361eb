// RenderFrame: everything one frame draws, as plain data a backend consumes: the scene's
// light, fog and sky, the lights, and per camera (in drawing order) its matrices, viewport,
// clear and the draw items it sees. Items hold their mesh and material, so the frame stays
// drawable after the objects that made it are gone. Leans on camera.h, light.h, mesh.h,
// material.h and render_settings.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

namespace engine {

class Renderer;

struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  int subMesh = 0;
  Matrix4x4 localToWorld = Matrix4x4::identity;
  float distance = 0;  // from the camera to the bounds' centre
  int layer = 0;
  const Renderer* renderer = nullptr;  // who asked, to tell items apart; never dereferenced later
};

struct FrameLight {
  LightType type = LightType::Directional;
  Vector3 position;
  Vector3 direction = Vector3::forward;  // where the light travels (directional)
  Color color = Color::white;
  float intensity = 1;
  float range = 10;
};

struct FrameEnvironment {
  Color ambientLight;
  float ambientIntensity = 1;
  bool fog = false;
  Color fogColor;
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0;
  float fogStartDistance = 0;
  float fogEndDistance = 0;
  Color skyTopColor, skyHorizonColor, skyGroundColor;
  bool sunDisc = true;
  static FrameEnvironment FromSettings();
};

struct CameraFrame {
  const Camera* camera = nullptr;  // identity only
  Matrix4x4 view = Matrix4x4::identity;
  Matrix4x4 projection = Matrix4x4::identity;
  Vector3 position;
  Rect viewport{0, 0, 1, 1};  // normalised, clipped to the window
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor;
  int cullingMask = -1;
  std::vector<DrawItem> opaque;       // nearest first
  std::vector<DrawItem> transparent;  // farthest first, drawn after the opaque ones
};

struct RenderFrame {
  uint64_t number = 0;
  int screenWidth = 0, screenHeight = 0;
  FrameEnvironment environment;
  std::vector<FrameLight> lights;
  std::vector<CameraFrame> cameras;  // lowest depth first
  size_t itemCount() const {
    size_t n = 0;
    for (const auto& c : cameras) n += c.opaque.size() + c.transparent.size();
    return n;
  }
};

// What a renderer of frames must provide. The null backend draws nothing, so headless
// worlds never need a GPU.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The frame just collected; it stays valid for as long as the backend keeps it.
  virtual void Submit(std::shared_ptr<const RenderFrame> frame) = 0;
};

class NullRenderBackend : public RenderBackend {
 public:
  void Submit(std::shared_ptr<const RenderFrame>) override { ++submitted_; }
  int submitted() const { return submitted_; }

 private:
  int submitted_ = 0;
};

}  // namespace engine
