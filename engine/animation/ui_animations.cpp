// Key-pose clips for UI elements along a normalised position, and one-state controllers.
#include "engine/animation/animations.h"

namespace engine {

// Spreads one list of key poses over six curves, three for position and three for scale, then
// binds them all to options.path. Position goes either to the transform or to a named property,
// while scale goes to the transform in both cases.
std::shared_ptr<AnimationClip> Animations::ScrollClip(const std::vector<ScrollKey>& keys,
                                                      const ScrollClipOptions& options) {
  auto clip = std::make_shared<AnimationClip>(options.clipName, 1.0f, false);
  const CurveInterpolation mode =
      options.smooth ? CurveInterpolation::Cubic : CurveInterpolation::Linear;
  AnimationCurve position[3], scale[3];
  for (int i = 0; i < 3; ++i) {
    position[i].interpolation = mode;
    scale[i].interpolation = mode;
  }
  for (const ScrollKey& k : keys)
    for (int i = 0; i < 3; ++i) {
      position[i].AddKey(k.time, k.position[i]);
      scale[i].AddKey(k.time, k.scale[i]);
    }
  // Smoothing waits until every key is in, because a key's tangent depends on its neighbours on
  // both sides.
  if (options.smooth)
    for (int i = 0; i < 3; ++i) {
      position[i].SmoothTangents();
      scale[i].SmoothTangents();
    }
  // The property form takes only x and y: position[2] is built but not bound in that branch, so
  // the z of the keys has no effect there.
  if (options.positionClass.empty()) {
    // Counting up from PositionX relies on the X, Y and Z channels being consecutive in
    // TransformChannel; i = 2 has to land on Z. The scale loop below leans on the same order.
    for (int i = 0; i < 3; ++i)
      clip->SetCurve(
          options.path,
          static_cast<TransformChannel>(static_cast<int>(TransformChannel::PositionX) + i),
          position[i]);
  } else {
    clip->SetPropertyCurve(options.path, options.positionClass, options.positionProperty + ".x",
                           position[0]);
    clip->SetPropertyCurve(options.path, options.positionClass, options.positionProperty + ".y",
                           position[1]);
  }
  for (int i = 0; i < 3; ++i)
    clip->SetCurve(options.path,
                   static_cast<TransformChannel>(static_cast<int>(TransformChannel::ScaleX) + i),
                   scale[i]);
  if (options.relative) clip->SetRelative(options.path);
  return clip;
}

// Builds three keys for an element that is full size halfway and edgeScale at both ends. From
// (0,0,0) to (0,100,0) with edgeScale 0.8, the keys sit at y 0, 50 and 100 with scales 0.8, 1 and
// 0.8.
std::shared_ptr<AnimationClip> Animations::ScrollClip(const Vector3& from, const Vector3& to,
                                                      float edgeScale,
                                                      const ScrollClipOptions& options) {
  const Vector3 edge(edgeScale, edgeScale, edgeScale);
  return ScrollClip(
      {{0.0f, from, edge}, {0.5f, Vector3::Lerp(from, to, 0.5f), Vector3::one}, {1.0f, to, edge}},
      options);
}

std::shared_ptr<AnimatorController> Animations::SingleStateController(
    std::string stateName, std::shared_ptr<AnimationClip> clip) {
  // The name is copied here because AddState moves it away below; swapping the two would give the
  // controller a moved-from name.
  auto c = std::make_shared<AnimatorController>(stateName);
  c->AddLayer("Base Layer");
  // Index 0 is the layer just added, so AddLayer has to come first.
  c->AddState(0, std::move(stateName), std::move(clip));
  return c;
}

}  // namespace engine
