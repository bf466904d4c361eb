// GlScenePrograms: the scene's shaders built for each way a draw uses them: the surface shader
// by fog mode, number of point lights, whether the batch samples a texture and whether it is
// merged scenery; the sky by fog and sun disc. A software rasteriser runs both sides of every
// branch and every turn of a loop for every pixel, so a program without the branches a draw
// never takes costs that much less, and draws the same picture. Programs are built on first
// use; a surface program remembers the camera its view uniforms were last set for. Needs the
// GL context current. Leans on gl_program.h and gl_shaders.h.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_program.h"

namespace engine {

struct SurfaceVariant {
  int fogMode = 0;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
  int pointLights = 0;  // up to GlShaders::kMaxPointLights
  bool textured = false;
  bool merged = false;
  bool operator==(const SurfaceVariant&) const = default;
};

struct SurfaceProgram {
  GlProgram program;
  int viewProj, matrices, slots, texture, cameraPos, sunDir, sunColor, ambient;
  int pointPosRange, pointColor, fogParams, fogColor;
  uint64_t camera = 0;  // whose view the uniforms hold (0: none yet)
};

struct SkyProgram {
  GlProgram program;
  int invViewProj, top, horizon, ground, sunDir, sunColor, fogColor;
};

class GlScenePrograms {
 public:
  // The program, built on first use; null (with one log line) when it does not build.
  SurfaceProgram* Surface(const SurfaceVariant& v);
  SkyProgram* Sky(bool fog, bool sunDisc);
  // Forgets every GL name without deleting (the context that owned them is gone).
  void Abandon();

 private:
  std::unordered_map<int, std::unique_ptr<SurfaceProgram>> surfaces_;
  std::unordered_map<int, std::unique_ptr<SkyProgram>> skies_;
};

}  // namespace engine
