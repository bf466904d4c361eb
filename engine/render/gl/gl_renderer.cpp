// Scene drawing with OpenGL 3.3 core.
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_frame_records.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/gl_textures.h"

namespace engine {
namespace {

struct SurfaceUniforms {
  int viewProj, merged, matrices, slots, textured, texture;
  int cameraPos, sunDir, sunColor, ambient, pointCount, pointPosRange, pointColor;
  int fogMode, fogParams, fogColor;
};

struct SkyUniforms {
  int invViewProj, cameraPos, top, horizon, ground, sunDir, sunColor, sunDisc, fog, fogColor;
};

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
  GlProgram surface, sky;
  SurfaceUniforms su{};
  SkyUniforms ku{};
  unsigned emptyVao = 0;
  GlMeshCache meshes;
  GlTextures textures;
  GlFrameRecords records;
  bool tried = false, ready = false;

  bool Prepare() {
    if (tried) return ready;
    tried = true;
    if (!surface.Build("surface", GlShaders::kSurfaceVertex, GlShaders::kSurfaceFragment) ||
        !sky.Build("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment)) {
      Log::Error("render: no scene shaders; the 3D view stays empty");
      return false;
    }
    auto& p = surface;
    su = {p.Uniform("uViewProj"),   p.Uniform("uMerged"),     p.Uniform("uMatrices"),
          p.Uniform("uSlots"),      p.Uniform("uTextured"),   p.Uniform("uTexture"),
          p.Uniform("uCameraPos"),  p.Uniform("uSunDir"),     p.Uniform("uSunColor"),
          p.Uniform("uAmbient"),    p.Uniform("uPointCount"), p.Uniform("uPointPosRange"),
          p.Uniform("uPointColor"), p.Uniform("uFogMode"),    p.Uniform("uFogParams"),
          p.Uniform("uFogColor")};
    auto& s = sky;
    ku = {s.Uniform("uInvViewProj"), s.Uniform("uCameraPos"), s.Uniform("uTop"),
          s.Uniform("uHorizon"),     s.Uniform("uGround"),    s.Uniform("uSunDir"),
          s.Uniform("uSunColor"),    s.Uniform("uSunDisc"),   s.Uniform("uFog"),
          s.Uniform("uFogColor")};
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

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  if (contextLost_) return;  // every GL object went with the context
  if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
}

void GlRenderer::ContextLost() {
  contextLost_ = true;
  impl_->emptyVao = 0;
  impl_->ready = false;
  impl_->surface.Abandon();
  impl_->sky.Abandon();
  impl_->meshes.Abandon();
  impl_->textures.Abandon();
  impl_->records.Abandon();
}

void GlRenderer::Draw(int width, int height) {
  stats_.drawCalls = 0;
  stats_.instances = 0;
  stats_.cameras = 0;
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

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front
  UseSurface(cam, light);
  m.records.UploadCamera(cam, light.frame.matrices);
  m.records.Bind();
  glDisable(GL_BLEND);
  DrawBatches(cam.opaque, 0);
  if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam, light);
  if (!cam.transparent.empty()) {
    m.surface.Use();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(cam.transparent, cam.opaque.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

// The surface shader with the camera's view, the frame's light and the point lights nearest
// the camera.
void GlRenderer::UseSurface(const CameraFrame& cam, const Lighting& light) {
  Impl& m = *impl_;
  const FrameEnvironment& env = light.frame.environment;
  m.surface.Use();
  const Matrix4x4 viewProj = cam.projection * cam.view;
  glUniformMatrix4fv(m.su.viewProj, 1, GL_FALSE, viewProj.data());
  SetVec3(m.su.cameraPos, cam.position);
  SetVec3(m.su.sunDir, light.sunDir);
  SetRgb(m.su.sunColor, light.sun);
  SetRgb(m.su.ambient, light.ambient);
  glUniform1i(m.su.fogMode, light.fogMode);
  glUniform3f(m.su.fogParams, env.fogStartDistance, env.fogEndDistance, env.fogDensity);
  SetRgb(m.su.fogColor, env.fogColor);
  glUniform1i(m.su.texture, 0);
  glUniform1i(m.su.matrices, GlFrameRecords::kMatrixUnit);
  glUniform1i(m.su.slots, GlFrameRecords::kSlotUnit);

  // The point lights nearest this camera.
  std::vector<const FrameLight*> points;
  for (const FrameLight& l : light.frame.lights)
    if (l.type == LightType::Point && l.intensity > 0) points.push_back(&l);
  std::sort(points.begin(), points.end(), [&](const FrameLight* a, const FrameLight* b) {
    return (a->position - cam.position).sqrMagnitude() <
           (b->position - cam.position).sqrMagnitude();
  });
  const int np = std::min(static_cast<int>(points.size()), GlShaders::kMaxPointLights);
  float posRange[4 * GlShaders::kMaxPointLights] = {};
  float colours[3 * GlShaders::kMaxPointLights] = {};
  for (int i = 0; i < np; ++i) {
    const FrameLight& l = *points[static_cast<size_t>(i)];
    posRange[i * 4] = l.position.x, posRange[i * 4 + 1] = l.position.y,
                 posRange[i * 4 + 2] = l.position.z;
    posRange[i * 4 + 3] = l.range;
    colours[i * 3] = l.color.r * l.intensity, colours[i * 3 + 1] = l.color.g * l.intensity;
    colours[i * 3 + 2] = l.color.b * l.intensity;
  }
  glUniform1i(m.su.pointCount, np);
  if (np > 0) {
    glUniform4fv(m.su.pointPosRange, np, posRange);
    glUniform3fv(m.su.pointColor, np, colours);
  }
}

// On the far plane, with the depth test: only where no opaque surface was drawn.
void GlRenderer::DrawSky(const CameraFrame& cam, const Lighting& light) {
  Impl& m = *impl_;
  const FrameEnvironment& env = light.frame.environment;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  m.sky.Use();
  const Matrix4x4 viewProj = cam.projection * cam.view;
  glUniformMatrix4fv(m.ku.invViewProj, 1, GL_FALSE, viewProj.inverse().data());
  SetVec3(m.ku.cameraPos, cam.position);
  SetRgb(m.ku.top, env.skyTopColor);
  SetRgb(m.ku.horizon, env.skyHorizonColor);
  SetRgb(m.ku.ground, env.skyGroundColor);
  SetVec3(m.ku.sunDir, light.sunDir);
  SetRgb(m.ku.sunColor, light.sun);
  glUniform1i(m.ku.sunDisc, env.sunDisc ? 1 : 0);
  glUniform1i(m.ku.fog, env.fog ? 1 : 0);
  SetRgb(m.ku.fogColor, env.fogColor);
  glBindVertexArray(m.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawBatches(const std::vector<DrawBatch>& batches, size_t firstBatch) {
  Impl& m = *impl_;
  unsigned lastVao = 0, lastTexture = ~0u;
  bool lastMerged = true;
  glUniform1i(m.su.merged, 1);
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
    if (e->vao != lastVao) {
      glBindVertexArray(e->vao);
      lastVao = e->vao;
    }
    const unsigned tex =
        batch.texture ? m.textures.Get(batch.texture, TextureSampling::RepeatMipmapped) : 0;
    if (tex != lastTexture) {
      glBindTexture(GL_TEXTURE_2D, tex);
      glUniform1i(m.su.textured, tex ? 1 : 0);
      lastTexture = tex;
    }
    m.records.UseInstancesOf(firstBatch + b);
    // Merged scenery: one instance, its parts each on a matrix of their own.
    const bool merged = batch.instances.front().renderer == nullptr;
    if (merged != lastMerged) {
      glUniform1i(m.su.merged, merged ? 1 : 0);
      lastMerged = merged;
    }
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<uintptr_t>(start) * sizeof(uint32_t)),
        static_cast<GLsizei>(batch.instances.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(batch.instances.size());
  }
}

}  // namespace engine
