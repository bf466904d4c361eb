// LayerMask: the 32 object layers by name and masks built from names. The name table is
// process-wide, with the usual defaults (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"); games name the rest at start-up. Leans on nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}          // NOLINT(google-explicit-constructor)
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // -1 for a name no layer carries.
  static int NameToLayer(std::string_view layerName);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a layer (an empty name frees it); out-of-range layers are ignored.
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
