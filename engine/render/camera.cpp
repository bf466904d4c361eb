// Camera listing, matrices and the projections between world, viewport and screen.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
std::vector<Camera*>& List() {
  static std::vector<Camera*> list;
  return list;
}
Camera* gCurrent = nullptr;
}  // namespace

OUTPOST_REGISTER(Camera);

Camera::~Camera() {
  // Repeats what OnDisable does, so neither the list nor the current camera keeps a pointer to a
  // destroyed object.
  std::erase(List(), this);
  if (gCurrent == this) gCurrent = nullptr;
}

Camera* Camera::main() {
  for (Camera* c : List())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return List(); }

Camera* Camera::current() { return gCurrent; }
void Camera::SetCurrent(Camera* c) { gCurrent = c; }

void Camera::OnEnable() {
  // The search keeps a camera listed once even if it is enabled twice, and a camera that is
  // enabled again moves to the end, which can change which one main() finds.
  if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void Camera::OnDisable() {
  std::erase(List(), this);
  if (gCurrent == this) gCurrent = nullptr;
}

// [SECTION] Sizes

Rect Camera::pixelRect() const {
  // The normalised rect is clipped to the window, as drawing clips it.
  const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  // Both edges are clamped before the size is taken. With x = -0.25 and width = 0.5 the edges
  // become 0 and 0.25, so an 800 pixel window gives 200 pixels. A rect wholly outside, or one of
  // negative width, ends up with size 0.
  const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  const Rect r = pixelRect();
  // An empty rect gives 1, which avoids a division by zero here and keeps the projection finite in
  // its aspect.
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

// [SECTION] Matrices

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic) {
    // Half extents: a size of 5 with an aspect of 2 shows 20 units across and 10 up.
    const float h = orthographicSize, w = orthographicSize * a;
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  return Matrix4x4::View(t->position(), t->rotation());
}

// [SECTION] Projections

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // Orthographic clip w is 1; perspective clip w is the depth, which may be 0 at the eye.
  const float w = std::fabs(clip.w) > 1e-20f ? clip.w : 1e-20f;
  // Clip x and y are divided by w to reach -1..1, then mapped to 0..1. The z comes from view space
  // instead, so ViewportToWorldPoint can take the result back as its depth.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
  const Rect r = pixelRect();
  return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
  const Rect r = pixelRect();
  return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? (p.y - r.y) / r.height : 0.0f,
          p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
  // Undoes the mapping of WorldToViewportPoint from the camera's settings, without inverting a
  // matrix: 0..1 goes back to -1..1, so 0.5 is the centre.
  const float ndcX = p.x * 2.0f - 1.0f, ndcY = p.y * 2.0f - 1.0f;
  Vector3 view;
  if (orthographic) {
    view = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, p.z};
  } else {
    // Half the view's height at depth 1. A field of view of 60 gives about 0.577, so at depth 10
    // the top edge lies 5.77 units above the axis.
    const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    view = {ndcX * halfHeight * aspect() * p.z, ndcY * halfHeight * p.z, p.z};
  }
  const Transform* t = transform();
  return t->position() + t->rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 p) const {
  const Vector3 onNear = ViewportToWorldPoint({p.x, p.y, nearClipPlane});
  // Orthographic rays all run parallel to the forward axis; perspective rays spread from the
  // camera's position through the point on the near plane.
  if (orthographic) return Ray(onNear, transform()->forward());
  return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

bool Camera::DrawsLayer(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers are
  // refused first.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("fieldOfView", &Camera::fieldOfView);
  r.Field("nearClipPlane", &Camera::nearClipPlane);
  r.Field("farClipPlane", &Camera::farClipPlane);
  r.Field("depth", &Camera::depth);
  r.Field("clearFlags", &Camera::clearFlags);
  r.Field("cullingMask", &Camera::cullingMask);
  r.Field("orthographic", &Camera::orthographic);
  r.Field("orthographicSize", &Camera::orthographicSize);
  r.Computed("aspect", [](const Camera& c) { return Value::Float(c.aspect()); });
}

}  // namespace engine
