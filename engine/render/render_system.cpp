// Frame collection: lights and sky, cameras by depth, visible renderers per camera.
#include "engine/render/render_system.h"

#include <algorithm>
#include <array>

#include "engine/core/gameobject.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

struct Plane {
  Vector3 n;
  float d;
};

// The six planes of clip space, pointing inwards (for -w <= x, y, z <= w).
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& vp) {
  const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
  const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  std::array<Plane, 6> out;
  for (int i = 0; i < 6; ++i) out[static_cast<size_t>(i)] = {Vector3(rows[i]), rows[i].w};
  return out;
}

// False only when the box lies wholly outside one plane.
bool BoxTouches(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    const float reach = std::fabs(p.n.x) * b.extents.x + std::fabs(p.n.y) * b.extents.y +
                        std::fabs(p.n.z) * b.extents.z;
    if (Vector3::Dot(p.n, b.center) + p.d + reach < 0) return false;
  }
  return true;
}

struct Seen {
  float distance;
  uint32_t index;
};

struct Candidate {
  Renderer* renderer;
  std::shared_ptr<Mesh> mesh;
  Matrix4x4 world;
  Bounds bounds;
  int layer;
  bool opaque, transparent;  // has slots of that kind
};

}  // namespace

FrameEnvironment FrameEnvironment::FromSettings() {
  FrameEnvironment e;
  e.ambientLight = RenderSettings::ambientLight;
  e.ambientIntensity = RenderSettings::ambientIntensity;
  e.fog = RenderSettings::fog;
  e.fogColor = RenderSettings::fogColor;
  e.fogMode = RenderSettings::fogMode;
  e.fogDensity = RenderSettings::fogDensity;
  e.fogStartDistance = RenderSettings::fogStartDistance;
  e.fogEndDistance = RenderSettings::fogEndDistance;
  e.skyTopColor = RenderSettings::skyTopColor;
  e.skyHorizonColor = RenderSettings::skyHorizonColor;
  e.skyGroundColor = RenderSettings::skyGroundColor;
  e.sunDisc = RenderSettings::sunDisc;
  return e;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) {
  SetBackend(std::move(backend));
}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem& RenderSystem::Ensure(World& world) {
  if (auto* s = world.GetSystem<RenderSystem>()) return *s;
  return *world.AddSystem(std::make_unique<RenderSystem>());
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

std::shared_ptr<const RenderFrame> RenderSystem::Collect() {
  auto frame = std::make_shared<RenderFrame>();
  frame->number = ++frameNumber_;
  Renderer::collectedFrame_ = frame->number;
  frame->screenWidth = Screen::width();
  frame->screenHeight = Screen::height();
  frame->environment = FrameEnvironment::FromSettings();

  for (const Light* l : Light::allLights()) {
    if (!l->isActiveAndEnabled()) continue;
    const Transform* t = l->transform();
    frame->lights.push_back(
        {l->type, t->position(), t->forward(), l->color, l->intensity, l->range});
  }

  // Every drawable renderer once: its pose and world box serve every camera.
  std::vector<Candidate> candidates;
  candidates.reserve(Renderer::Enabled().size());
  for (Renderer* r : Renderer::Enabled()) {
    if (!r->isActiveAndEnabled() || r->materialCount() == 0) continue;
    std::shared_ptr<Mesh> mesh = r->drawnMesh();
    if (!mesh || mesh->vertexCount() == 0 || mesh->triangles().empty()) continue;
    const Matrix4x4 world = r->transform()->localToWorldMatrix();
    const Bounds box = Renderer::WorldBounds(mesh.get(), world);
    bool opaque = false, transparent = false;
    for (const auto& m : r->sharedMaterials())
      if (m) (m->transparent ? transparent : opaque) = true;
    candidates.push_back(
        {r, std::move(mesh), world, box, r->gameObject()->layer, opaque, transparent});
  }

  std::vector<Seen> seen;
  seen.reserve(candidates.size());
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  for (Camera* cam : cams) {
    Camera::SetCurrent(cam);
    CameraFrame view;
    view.camera = cam;
    view.view = cam->worldToCameraMatrix();
    view.projection = cam->projectionMatrix();
    view.position = cam->transform()->position();
    const Rect px = cam->pixelRect();
    const auto sw = static_cast<float>(frame->screenWidth),
               sh = static_cast<float>(frame->screenHeight);
    view.viewport = {px.x / sw, px.y / sh, px.width / sw, px.height / sh};
    view.depth = cam->depth;
    view.clearFlags = cam->clearFlags;
    view.backgroundColor = cam->backgroundColor;
    view.cullingMask = cam->cullingMask;
    if (view.viewport.width <= 0 || view.viewport.height <= 0) {
      frame->cameras.push_back(std::move(view));
      continue;
    }
    const auto planes = FrustumPlanes(view.projection * view.view);
    // Sort the visible renderers, not their items: a small key each, items of one renderer
    // stay together.
    seen.clear();
    for (size_t i = 0; i < candidates.size(); ++i) {
      const Candidate& c = candidates[i];
      if (!cam->DrawsLayer(c.layer)) continue;
      if (frustumCulling && !BoxTouches(planes, c.bounds)) continue;
      c.renderer->visibleFrame_ = frame->number;
      seen.push_back({Vector3::Distance(view.position, c.bounds.center), static_cast<uint32_t>(i)});
    }
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    auto emit = [&](const Seen& s, bool transparentPass) {
      const Candidate& c = candidates[s.index];
      if (!(transparentPass ? c.transparent : c.opaque)) return;
      const auto& slots = c.renderer->sharedMaterials();
      const int n = std::min(static_cast<int>(slots.size()), c.mesh->subMeshCount());
      for (int k = 0; k < n; ++k) {
        const auto& mat = slots[static_cast<size_t>(k)];
        if (!mat || mat->transparent != transparentPass ||
            c.mesh->subMeshes()[static_cast<size_t>(k)].indexCount == 0)
          continue;
        (transparentPass ? view.transparent : view.opaque)
            .push_back(DrawItem{c.mesh, mat, k, c.world, s.distance, c.layer, c.renderer});
      }
    };
    view.opaque.reserve(seen.size());
    for (const Seen& s : seen) emit(s, false);
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) emit(*it, true);
    frame->cameras.push_back(std::move(view));
  }
  // Between frames, the current camera is the one whose picture ends on top.
  Camera::SetCurrent(cams.empty() ? nullptr : cams.back());
  last_ = frame;
  return last_;
}

void RenderSystem::Render() { backend_->Submit(Collect()); }

}  // namespace engine
