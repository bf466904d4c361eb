// RenderFrame: everything one frame draws, as plain data a backend consumes: the scene's
// light, fog and sky, the lights, and per camera (in drawing order) its matrices, viewport,
// clear and the batches it sees. A batch is one draw: a mesh (one sub-mesh, or all of them
// when its slots share one texture) drawn once per instance; an instance names its part
// matrices and its material slots in the frame's tables. Repeated models become one batch;
// scenery merged at scene load is a batch of one instance with many parts. Batches hold their
// meshes and materials, so the frame stays drawable after the objects that made it are gone.
// Leans on camera.h, light.h, mesh.h, material.h and render_settings.h.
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

// How a sub-mesh of an instance is painted. part picks which of the instance's part matrices
// the sub-mesh follows (0 but in merged scenery); a hidden slot is not drawn.
struct DrawSlot {
  std::shared_ptr<const Material> material;
  uint32_t part = 0;
  bool hidden = false;
};

struct DrawInstance {
  uint32_t matrix = 0;  // its first part matrix in RenderFrame::matrices
  uint32_t slots = 0;   // its first slot in CameraFrame::slots; slot i paints sub-mesh i
  float distance = 0;   // from the camera to the bounds' centre
  const Renderer* renderer = nullptr;  // who asked, to tell them apart; never dereferenced later
};

// Indices [start, start + count) of a batch's mesh.
struct DrawRange {
  uint32_t start = 0, count = 0;
};

struct DrawBatch {
  static constexpr int kWholeMesh = -1;
  std::shared_ptr<const Mesh> mesh;
  int subMesh = kWholeMesh;          // one sub-mesh, or every one in a single draw
  std::shared_ptr<Texture> texture;  // what its textured slots sample (one per batch)
  int layer = 0;
  std::vector<DrawInstance> instances;  // opaque: nearest first; blended: one
  // Merged scenery: only these ranges of the whole mesh are drawn, in order (the pieces in
  // view); empty: all of it.
  std::vector<DrawRange> ranges;
  // Triangles drawn, every instance counted.
  size_t triangleCount() const;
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
  std::vector<DrawSlot> slots;
  std::vector<DrawBatch> opaque;       // nearest first
  std::vector<DrawBatch> transparent;  // farthest first, drawn after the opaque ones
  // Draws of the surfaces (the sky adds one for a skybox clear).
  size_t batchCount() const { return opaque.size() + transparent.size(); }
  // Every instance drawn, of both passes.
  size_t instanceCount() const;
};

struct RenderFrame {
  uint64_t number = 0;
  int screenWidth = 0, screenHeight = 0;
  FrameEnvironment environment;
  std::vector<FrameLight> lights;
  std::vector<Matrix4x4> matrices;   // local to world of every drawn part, shared by cameras
  std::vector<CameraFrame> cameras;  // lowest depth first
  // Instances drawn by every camera together.
  size_t itemCount() const;
  // Draw calls of the whole frame: every batch, and the sky of each camera that clears to it.
  size_t drawCalls() const;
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
