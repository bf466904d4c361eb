/*
 * Turns a drawn height grid into collision data: heights are scaled to 0..1, and the data's size
 * and a child object's offset undo the scaling.
 */
#include "scenes/common/ground.h"

#include <algorithm>
#include <memory>

#include "engine/core/transform.h"
#include "engine/physics/terrain_collider.h"

namespace outpost {

engine::GameObject* MakeSolid(engine::GameObject* drawn, const engine::HeightGrid& grid) {
  drawn->isStatic = true;  // drawn merged with the rest of the scenery
  auto [lo, hi] = std::minmax_element(grid.heights.begin(), grid.heights.end());
  // The floor of 0.01 keeps a flat grid from dividing by zero below. With heights from 2 to 6,
  // span is 4 and a height of 3 is stored as 0.25.
  const float minH = *lo, span = std::max(0.01f, *hi - *lo);
  auto data = std::make_shared<engine::TerrainData>();
  data->resolution = grid.width;
  data->size = {grid.sizeX(), span, grid.sizeZ()};
  data->heights.reserve(grid.heights.size());
  for (float h : grid.heights) data->heights.push_back((h - minH) / span);
  engine::GameObject* field = engine::GameObject::Create("HeightField", drawn->transform());
  field->tag = drawn->tag;
  // Half the grid's size comes off x and z to centre the field on the drawn object.
  field->transform()->SetLocalPosition({-grid.sizeX() * 0.5f, minH, -grid.sizeZ() * 0.5f});
  field->AddComponent<engine::TerrainCollider>()->SetTerrainData(data);
  return drawn;
}

}  // namespace outpost
