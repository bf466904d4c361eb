/*
 * Keeps one shared list of enabled lights, which OnEnable joins and OnDisable leaves; the
 * destructor also removes the light, so no dangling pointer stays behind.
 */
#include "engine/render/light.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& List() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

OUTPOST_REGISTER(Light);

Light::~Light() { std::erase(List(), this); }

const std::vector<Light*>& Light::allLights() { return List(); }

void Light::OnEnable() {
  // The search keeps a repeated enable from listing a light twice.
  if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void Light::OnDisable() { std::erase(List(), this); }

void Light::Reflect(Reflector<Light>& r) {
  r.Field("type", &Light::type);
  r.Field("intensity", &Light::intensity);
  r.Field("range", &Light::range);
  r.Field("shadows", &Light::shadows);
}

}  // namespace engine
