/*
 * Builds shader variants by putting #define lines in front of shared GLSL bodies, and keeps each
 * result under an integer key packed from the variant's options. Surface and Sky follow the same
 * path: look up the key, build on a miss, fetch the uniform locations, then store the program. The
 * maps own the programs, so returned pointers last until Abandon.
 */
#include "engine/render/gl/gl_scene_programs.h"

#include <string>

#include "engine/render/gl/gl_shaders.h"

namespace engine {
namespace {

std::string WithDefines(const char* body, const std::string& defines) {
  // GLSL wants #version ahead of everything but comments and white space, so the defines go after
  // it.
  return "#version 330 core\n" + defines + body;
}

std::string Define(const char* name, int value) {
  return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}

}  // namespace

SurfaceProgram* GlScenePrograms::Surface(const SurfaceVariant& v) {
  // Mixed-radix packing, distinct while pointLights stays below 8. Fog mode 2 with 3 lights,
  // textured and not merged: 2 * 8 + 3 = 19, 19 * 2 + 1 = 39, 39 * 2 + 0 = 78.
  const int key =
      ((v.fogMode * 8 + v.pointLights) * 2 + (v.textured ? 1 : 0)) * 2 + (v.merged ? 1 : 0);
  // The null entry goes in before the build, so a variant that fails stays null and later calls
  // return at once without compiling or logging again.
  auto [it, fresh] = surfaces_.try_emplace(key);
  if (!fresh) return it->second ? it->second.get() : nullptr;
  auto p = std::make_unique<SurfaceProgram>();
  const std::string vertex =
      WithDefines(GlShaders::kSurfaceVertex, Define("MERGED", v.merged ? 1 : 0));
  const std::string fragment =
      WithDefines(GlShaders::kSurfaceFragment, Define("TEXTURED", v.textured ? 1 : 0) +
                                                   Define("POINT_LIGHTS", v.pointLights) +
                                                   Define("FOG_MODE", v.fogMode));
  if (!p->program.Build("surface", vertex.c_str(), fragment.c_str())) return nullptr;
  GlProgram& g = p->program;
  p->viewProj = g.Uniform("uViewProj");
  p->matrices = g.Uniform("uMatrices");
  p->slots = g.Uniform("uSlots");
  p->texture = g.Uniform("uTexture");
  p->cameraPos = g.Uniform("uCameraPos");
  p->sunDir = g.Uniform("uSunDir");
  p->sunColor = g.Uniform("uSunColor");
  p->ambient = g.Uniform("uAmbient");
  p->pointPosRange = g.Uniform("uPointPosRange");
  p->pointColor = g.Uniform("uPointColor");
  p->fogParams = g.Uniform("uFogParams");
  p->fogColor = g.Uniform("uFogColor");
  it->second = std::move(p);
  return it->second.get();
}

SkyProgram* GlScenePrograms::Sky(bool fog, bool sunDisc) {
  const int key = (fog ? 2 : 0) + (sunDisc ? 1 : 0);
  auto [it, fresh] = skies_.try_emplace(key);
  if (!fresh) return it->second ? it->second.get() : nullptr;
  auto p = std::make_unique<SkyProgram>();
  const std::string defines = Define("FOG", fog ? 1 : 0) + Define("SUN_DISC", sunDisc ? 1 : 0);
  const std::string vertex = WithDefines(GlShaders::kSkyVertex, "");
  const std::string fragment = WithDefines(GlShaders::kSkyFragment, defines);
  if (!p->program.Build("sky", vertex.c_str(), fragment.c_str())) return nullptr;
  GlProgram& g = p->program;
  p->invViewProj = g.Uniform("uInvViewProj");
  p->top = g.Uniform("uTop");
  p->horizon = g.Uniform("uHorizon");
  p->ground = g.Uniform("uGround");
  p->sunDir = g.Uniform("uSunDir");
  p->sunColor = g.Uniform("uSunColor");
  p->fogColor = g.Uniform("uFogColor");
  it->second = std::move(p);
  return it->second.get();
}

void GlScenePrograms::Abandon() {
  // Names are zeroed before the maps are cleared; otherwise the GlProgram destructors would call
  // glDeleteProgram. Null entries are failed builds.
  for (auto& [key, p] : surfaces_)
    if (p) p->program.Abandon();
  for (auto& [key, p] : skies_)
    if (p) p->program.Abandon();
  surfaces_.clear();
  skies_.clear();
}

}  // namespace engine
