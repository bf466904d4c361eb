// Frame collection: lights and sky, cameras by depth, what each camera sees as batches.
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera_batcher.h"
#include "engine/render/culling.h"
#include "engine/render/lod_group.h"
#include "engine/render/renderer.h"

namespace engine {

// A renderer that may be drawn this frame: its pose and world box serve every camera.
struct RenderSystem::Candidate {
  Renderer* renderer;
  std::shared_ptr<Mesh> mesh;
  // Index of its pose in RenderFrame::matrices, shared by the cameras that draw it.
  uint32_t matrix;
  Bounds bounds;
  int layer;
  // Both can be true: a mesh with mixed slots goes through the opaque and the blended pass.
  bool opaque, transparent;  // has slots of that kind
};

// Copies the global settings, so a frame the backend still holds keeps its look when game code
// changes them later.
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
  // backend_ is never left null, which lets Render() and backend() dereference it unchecked.
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::BuildStaticBatches() { static_.Build(Renderer::Enabled()); }

void RenderSystem::CollectLights(RenderFrame& frame) const {
  for (const Light* l : Light::allLights()) {
    if (!l->isActiveAndEnabled()) continue;
    const Transform* t = l->transform();
    frame.lights.push_back(
        {l->type, t->position(), t->forward(), l->color, l->intensity, l->range});
  }
}

void RenderSystem::CollectCandidates(RenderFrame& frame, std::vector<Candidate>& out) const {
  out.reserve(Renderer::Enabled().size());
  for (Renderer* r : Renderer::Enabled()) {
    // Renderers merged into the static batches are left out here, or they would be drawn a second
    // time beside static_.Emit.
    if (r->staticBatched_ || !r->isActiveAndEnabled() || r->materialCount() == 0) continue;
    std::shared_ptr<Mesh> mesh = r->drawnMesh();
    if (!mesh || mesh->vertexCount() == 0 || mesh->triangles().empty()) continue;
    const Matrix4x4 world = r->transform()->localToWorldMatrix();
    bool opaque = false, transparent = false;
    for (const auto& m : r->sharedMaterials())
      if (m) (m->transparent ? transparent : opaque) = true;
    // The index is taken before the push, so it names the entry added on the next line.
    const auto matrix = static_cast<uint32_t>(frame.matrices.size());
    frame.matrices.push_back(world);
    // Worked out before the mesh pointer is moved into the candidate below, which leaves the local
    // one null.
    const Bounds bounds = Renderer::WorldBounds(mesh.get(), world);
    out.push_back(
        {r, std::move(mesh), matrix, bounds, r->gameObject()->layer, opaque, transparent});
  }
}

std::shared_ptr<const RenderFrame> RenderSystem::Collect() {
  auto frame = std::make_shared<RenderFrame>();
  frame->number = ++frameNumber_;
  // Renderer::isVisible() compares against this number. Numbers start at 1, so 0 can stand for a
  // renderer no camera has seen yet.
  Renderer::collectedFrame_ = frame->number;
  frame->screenWidth = Screen::width();
  frame->screenHeight = Screen::height();
  frame->environment = FrameEnvironment::FromSettings();
  CollectLights(*frame);
  // Scenery switched on after the load (a battlefield chosen at the start) joins the batches.
  if (Renderer::staticWaiting_) BuildStaticBatches();
  // Comes after any rebuild above, and the candidates come after both, because they skip what the
  // build marked as staticBatched_.
  static_.BeginFrame(*frame);
  std::vector<Candidate> candidates;
  CollectCandidates(*frame, candidates);

  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  // Lowest depth first, so higher cameras draw over lower ones; the stable sort keeps cameras of
  // equal depth in their listed order.
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The last argument stamps this camera's level of detail choices. Frame 1 uses stamps 65 to 128
  // and frame 2 starts at 129, so a choice from an earlier frame is not mistaken for a current
  // one.
  for (size_t i = 0; i < cams.size(); ++i)
    frame->cameras.push_back(
        CollectCamera(*cams[i], *frame, candidates, frame->number * 64 + i % 64 + 1));
  // Between frames, the current camera is the one whose picture ends on top.
  Camera::SetCurrent(cams.empty() ? nullptr : cams.back());
  last_ = frame;
  return last_;
}

CameraFrame RenderSystem::CollectCamera(Camera& cam, RenderFrame& frame,
                                        const std::vector<Candidate>& candidates, uint64_t stamp) {
  Camera::SetCurrent(&cam);
  CameraFrame view;
  view.camera = &cam;
  view.view = cam.worldToCameraMatrix();
  view.projection = cam.projectionMatrix();
  view.position = cam.transform()->position();
  const Rect px = cam.pixelRect();
  const auto sw = static_cast<float>(frame.screenWidth),
             sh = static_cast<float>(frame.screenHeight);
  // Pixels become fractions of the window: a camera 960 pixels wide in a window of 1920 gets a
  // width of 0.5.
  view.viewport = {px.x / sw, px.y / sh, px.width / sw, px.height / sh};
  view.depth = cam.depth;
  view.clearFlags = cam.clearFlags;
  view.backgroundColor = cam.backgroundColor;
  view.cullingMask = cam.cullingMask;
  // Nothing can show, so the view goes back with its camera data but no batches, and no renderer
  // is marked visible on its account.
  if (view.viewport.width <= 0 || view.viewport.height <= 0) return view;

  // The view matrix applies first, then the projection: together they take world space to clip
  // space.
  const CameraCull cull(cam, view.projection * view.view, view.position);
  static_.Emit(view, cull, frame.number);
  // What this camera sees, nearest first; the items of one renderer stay together.
  struct Seen {
    float distance;
    // Position in candidates, so sorting moves small records and not whole candidates with their
    // mesh pointers.
    uint32_t index;
  };
  std::vector<Seen> seen;
  seen.reserve(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    if (!cam.DrawsLayer(c.layer)) continue;
    if (frustumCulling && !cull.Touches(c.bounds)) continue;
    if (!cull.WithinDistance(c.bounds, c.layer)) continue;
    if (LODGroup* g = c.renderer->lodGroup_) {
      // The first renderer of a group to get here picks the level for this camera; the group's
      // others find the stamp and reuse it, so they all agree. A disabled group falls back to
      // level 0.
      if (g->levelStamp_ != stamp) {
        g->level_ = g->isActiveAndEnabled() ? g->LevelFor(cull) : 0;
        g->levelStamp_ = stamp;
      }
      // Only renderers of the chosen level go on; the other levels of the group are dropped for
      // this camera.
      if (g->level_ != c.renderer->lodLevel_) continue;
      g->MarkDrawn(g->level_, frame.number);
    }
    // Set only after the layer, view, distance and level tests have passed; isVisible() reads it.
    c.renderer->visibleFrame_ = frame.number;
    seen.push_back({Vector3::Distance(view.position, c.bounds.center), static_cast<uint32_t>(i)});
  }
  // Nearest first for the opaque pass, so near surfaces can hide far ones before those are shaded.
  // Equal distances keep the candidates' order.
  std::stable_sort(seen.begin(), seen.end(),
                   [](const Seen& a, const Seen& b) { return a.distance < b.distance; });

  CameraBatcher batcher(view);
  for (const Seen& s : seen) {
    const Candidate& c = candidates[s.index];
    if (c.opaque) batcher.AddOpaque(*c.renderer, c.mesh, c.matrix, s.distance);
  }
  // The same list walked backwards gives farthest first, which blending needs: a surface mixes
  // with what is already drawn behind it.
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
    const Candidate& c = candidates[it->index];
    if (!c.transparent) continue;
    const auto& slots = c.renderer->sharedMaterials();
    // Slots beyond the sub-meshes and sub-meshes without a slot are ignored: 3 slots on a mesh of
    // 2 sub-meshes give 2 rounds.
    const int n = std::min(static_cast<int>(slots.size()), c.mesh->subMeshCount());
    for (int k = 0; k < n; ++k) {
      const auto& mat = slots[static_cast<size_t>(k)];
      // Each blended sub-mesh is handed over by itself; empty slots, opaque ones and sub-meshes
      // without indices add nothing.
      if (mat && mat->transparent && c.mesh->subMeshes()[static_cast<size_t>(k)].indexCount > 0)
        batcher.AddTransparent(*c.renderer, c.mesh, k, c.matrix, it->distance);
    }
  }
  batcher.Finish();
  return view;
}

// Collect() also keeps the frame as last_, so the backend and lastFrame() share one copy.
void RenderSystem::Render() { backend_->Submit(Collect()); }

}  // namespace engine
