// GLSL 330 sources of the scene renderer: the lit surface shader (directional sun, point
// lights, hemispheric ambient, a soft highlight, texture, vertex colours, emission, fog) and
// the sky gradient, drawn on the far plane after the opaque surfaces, where they left the view
// empty. The surface shader reads its matrices and materials from gl_frame_records.h. The
// bodies leave out their #version line: gl_scene_programs.h puts it first with the #defines
// of each variant (MERGED, TEXTURED, POINT_LIGHTS, FOG_MODE; FOG, SUN_DISC for the sky).
#pragma once

namespace engine::GlShaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
constexpr int kMaxPointLights = 4;

}  // namespace engine::GlShaders
