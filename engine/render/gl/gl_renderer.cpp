// Scene drawing with OpenGL 3.3 core.
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_frame_records.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_scene_programs.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/gl_textures.h"

namespace engine {
namespace {

constexpr size_t kFlushTriangles = 8000;

void SetVec3(int loc, Vector3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void SetRgb(int loc, Color c, float k = 1.0f) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

struct Pixels {
  int x, y, w, h;
};

Pixels ToPixels(const Rect& r, int width, int height) {
  const int x0 = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
  const int y0 = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
  const int x1 = static_cast<int>(std::lround((r.x + r.width) * static_cast<float>(width)));
  const int y1 = static_cast<int>(std::lround((r.y + r.height) * static_cast<float>(height)));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

struct GlRenderer::Impl {
  GlScenePrograms programs;
  unsigned emptyVao = 0;
  GlMeshCache meshes;
  GlTextures textures;
  GlFrameRecords records;
  uint64_t cameraStamp = 0;  // one per camera drawn, for the programs' view uniforms
  bool tried = false, ready = false;

  bool Prepare() {
    if (tried) return ready;
    tried = true;
    if (!programs.Surface({}) || !programs.Sky(false, false)) {
      Log::Error("render: no scene shaders; the 3D view stays empty");
      return false;
    }
    glGenVertexArrays(1, &emptyVao);
    ready = true;
    return true;
  }
};

// The frame's light as the shaders take it.
struct GlRenderer::Lighting {
  const RenderFrame& frame;
  Vector3 sunDir = Vector3{0.3f, -1.0f, 0.4f}.normalized();
  Color sun = Color::black;
  Color ambient;
  int fogMode = 0;

  explicit Lighting(const RenderFrame& f) : frame(f) {
    // The sun: the first directional light; without one, ambient light alone.
    for (const FrameLight& l : f.lights)
      if (l.type == LightType::Directional) {
        sunDir = l.direction.normalized();
        sun = l.color * l.intensity;
        break;
      }
    const FrameEnvironment& env = f.environment;
    ambient = env.ambientLight * env.ambientIntensity;
    fogMode = !env.fog                              ? 0
              : env.fogMode == FogMode::Linear      ? 1
              : env.fogMode == FogMode::Exponential ? 2
                                                    : 3;
  }
};

// One camera's view: its matrices, and the point lights nearest it.
struct GlRenderer::View {
  const CameraFrame& cam;
  const Lighting& light;
  uint64_t stamp;
  Matrix4x4 viewProj;
  int points = 0;
  float posRange[4 * GlShaders::kMaxPointLights] = {};
  float colours[3 * GlShaders::kMaxPointLights] = {};

  View(const CameraFrame& c, const Lighting& l, uint64_t s)
      : cam(c), light(l), stamp(s), viewProj(c.projection * c.view) {
    std::vector<const FrameLight*> near;
    for (const FrameLight& p : l.frame.lights)
      if (p.type == LightType::Point && p.intensity > 0) near.push_back(&p);
    std::sort(near.begin(), near.end(), [&](const FrameLight* a, const FrameLight* b) {
      return (a->position - c.position).sqrMagnitude() < (b->position - c.position).sqrMagnitude();
    });
    points = std::min(static_cast<int>(near.size()), GlShaders::kMaxPointLights);
    for (int i = 0; i < points; ++i) {
      const FrameLight& p = *near[static_cast<size_t>(i)];
      posRange[i * 4] = p.position.x, posRange[i * 4 + 1] = p.position.y;
      posRange[i * 4 + 2] = p.position.z, posRange[i * 4 + 3] = p.range;
      colours[i * 3] = p.color.r * p.intensity, colours[i * 3 + 1] = p.color.g * p.intensity;
      colours[i * 3 + 2] = p.color.b * p.intensity;
    }
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  if (contextLost_) return;  // every GL object went with the context
  if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
}

void GlRenderer::ContextLost() {
  contextLost_ = true;
  impl_->emptyVao = 0;
  impl_->ready = false;
  impl_->programs.Abandon();
  impl_->meshes.Abandon();
  impl_->textures.Abandon();
  impl_->records.Abandon();
}

void GlRenderer::Draw(int width, int height) {
  unflushed_ = 0;
  nextFlush_ = kFlushTriangles;
  stats_.drawCalls = 0;
  stats_.instances = 0;
  stats_.cameras = 0;
  stats_.triangles = 0;
  if (!frame_ || width <= 0 || height <= 0 || !impl_->Prepare()) return;
  Impl& m = *impl_;
  const RenderFrame& f = *frame_;
  m.meshes.Sweep();
  m.textures.Sweep();
  m.records.UploadMatrices(f.matrices);
  const Lighting light(f);
  glEnable(GL_SCISSOR_TEST);
  for (const CameraFrame& cam : f.cameras) DrawCamera(cam, light, width, height);

  // Leave the state as the UI painter expects to find it.
  glBindVertexArray(0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glViewport(0, 0, width, height);
  stats_.meshes = m.meshes.size();
  stats_.textures = m.textures.size();
  stats_.meshUploads = m.meshes.uploads();
  stats_.frame = f.number;
}

void GlRenderer::DrawCamera(const CameraFrame& cam, const Lighting& light, int width, int height) {
  Impl& m = *impl_;
  const Pixels px = ToPixels(cam.viewport, width, height);
  if (px.w <= 0 || px.h <= 0) return;
  ++stats_.cameras;
  glViewport(px.x, px.y, px.w, px.h);
  glScissor(px.x, px.y, px.w, px.h);
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:  // the sky fills what the opaque surfaces leave
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const View view(cam, light, ++m.cameraStamp);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front
  m.records.UploadCamera(cam, light.frame.matrices);
  m.records.Bind();
  glDisable(GL_BLEND);
  DrawBatches(view, cam.opaque, 0);
  if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(view);
  if (!cam.transparent.empty()) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(view, cam.transparent, cam.opaque.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

// A surface program for the view: its uniforms hold this camera and this frame's light.
bool GlRenderer::UseSurface(const View& view, const SurfaceVariant& variant) {
  SurfaceProgram* p = impl_->programs.Surface(variant);
  if (!p) return false;
  p->program.Use();
  if (p->camera == view.stamp) return true;
  p->camera = view.stamp;
  const FrameEnvironment& env = view.light.frame.environment;
  glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, view.viewProj.data());
  SetVec3(p->cameraPos, view.cam.position);
  SetVec3(p->sunDir, view.light.sunDir);
  SetRgb(p->sunColor, view.light.sun);
  SetRgb(p->ambient, view.light.ambient);
  glUniform3f(p->fogParams, env.fogStartDistance, env.fogEndDistance, env.fogDensity);
  SetRgb(p->fogColor, env.fogColor);
  glUniform1i(p->texture, 0);
  glUniform1i(p->matrices, GlFrameRecords::kMatrixUnit);
  glUniform1i(p->slots, GlFrameRecords::kSlotUnit);
  if (view.points > 0) {
    glUniform4fv(p->pointPosRange, view.points, view.posRange);
    glUniform3fv(p->pointColor, view.points, view.colours);
  }
  return true;
}

// On the far plane, with the depth test: only where no opaque surface was drawn.
void GlRenderer::DrawSky(const View& view) {
  const FrameEnvironment& env = view.light.frame.environment;
  SkyProgram* p = impl_->programs.Sky(env.fog, env.sunDisc);
  if (!p) return;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  p->program.Use();
  glUniformMatrix4fv(p->invViewProj, 1, GL_FALSE, view.viewProj.inverse().data());
  SetRgb(p->top, env.skyTopColor);
  SetRgb(p->horizon, env.skyHorizonColor);
  SetRgb(p->ground, env.skyGroundColor);
  SetVec3(p->sunDir, view.light.sunDir);
  SetRgb(p->sunColor, view.light.sun);
  SetRgb(p->fogColor, env.fogColor);
  glBindVertexArray(impl_->emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawBatches(const View& view, const std::vector<DrawBatch>& batches,
                             size_t firstBatch) {
  Impl& m = *impl_;
  unsigned lastVao = 0, lastTexture = ~0u;
  SurfaceVariant current{-1};
  for (size_t b = 0; b < batches.size(); ++b) {
    const DrawBatch& batch = batches[b];
    const GlMeshCache::Entry* e = m.meshes.Get(batch.mesh);
    if (!e || batch.instances.empty() || batch.subMesh >= static_cast<int>(e->subMeshes.size()))
      continue;
    uint32_t start = 0, count = e->indexCount;
    if (batch.subMesh != DrawBatch::kWholeMesh) {
      const Mesh::SubMesh& sm = e->subMeshes[static_cast<size_t>(batch.subMesh)];
      start = sm.indexStart;
      count = sm.indexCount;
    }
    if (count == 0) continue;
    const unsigned tex =
        batch.texture ? m.textures.Get(batch.texture, TextureSampling::RepeatMipmapped) : 0;
    // Merged scenery: one instance, its parts each on a matrix of their own.
    const SurfaceVariant variant{view.light.fogMode, view.points, tex != 0,
                                 batch.instances.front().renderer == nullptr};
    if (!(variant == current)) {
      if (!UseSurface(view, variant)) continue;
      current = variant;
    }
    if (e->vao != lastVao) {
      glBindVertexArray(e->vao);
      lastVao = e->vao;
    }
    if (tex != lastTexture) {
      glBindTexture(GL_TEXTURE_2D, tex);
      lastTexture = tex;
    }
    m.records.UseInstancesOf(firstBatch + b);
    if (!batch.ranges.empty())
      DrawRanges(batch.ranges, e->indexCount);
    else
      glDrawElementsInstanced(
          GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
          reinterpret_cast<void*>(static_cast<uintptr_t>(start) * sizeof(uint32_t)),
          static_cast<GLsizei>(batch.instances.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(batch.instances.size());
    const size_t triangles = batch.triangleCount();
    stats_.triangles += triangles;
    // Once much has been sent, hand it on: the rasteriser starts on it while the rest is sent
    // (a software one on its other cores, rather than all of it at the swap). Each flush waits
    // for twice as much as the last: every flush costs a software rasteriser, and its threads
    // then share the cores with this one, so a heavy frame flushes a few times, not hundreds.
    unflushed_ += triangles;
    if (unflushed_ >= nextFlush_) {
      glFlush();
      unflushed_ = 0;
      nextFlush_ *= 2;
    }
  }
}

// Merged scenery is one instance; only the ranges of its pieces in view are drawn, so the
// vertices of hidden parts never reach the vertex stage. Same triangles in the same order.
void GlRenderer::DrawRanges(const std::vector<DrawRange>& ranges, uint32_t indexCount) {
  std::vector<int>& counts = rangeCounts_;
  std::vector<const void*>& offsets = rangeOffsets_;
  counts.clear();
  offsets.clear();
  for (const DrawRange& r : ranges) {
    if (r.count == 0 || r.start >= indexCount || r.count > indexCount - r.start) continue;
    counts.push_back(static_cast<int>(r.count));
    offsets.push_back(
        reinterpret_cast<const void*>(static_cast<uintptr_t>(r.start) * sizeof(uint32_t)));
  }
  if (!counts.empty())
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                        static_cast<GLsizei>(counts.size()));
}

}  // namespace engine
