/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks
 * by searching it in order, so renaming a layer affects later lookups but not masks already built.
 */
#include "engine/physics/layer_mask.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view n : layerNames) {
    const int layer = NameToLayer(n);
    // Unsigned shift, so layer 31 can set the top bit; "Water" and "UI" give 16 | 32 = 48.
    if (layer >= 0) mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one.
  if (layerName.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == layerName) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
