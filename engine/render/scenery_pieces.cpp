/*
 * Cuts a part's triangles into pieces by the grid cell their centres fall in, so that each piece
 * can be drawn or left out by its own box. Cut() first reorders the caller's indices so that
 * triangles of one cell lie together, then appends one piece per run to out. A piece's range
 * counts from start, the offset given for the first of these indices.
 */
#include "engine/render/scenery_pieces.h"

#include <algorithm>
#include <numeric>

namespace engine::SceneryPieces {

void Cut(const std::vector<Vector3>& world, std::vector<uint32_t>& indices, uint32_t start,
         std::vector<SceneryPiece>& out) {
  const size_t triangles = indices.size() / 3;
  if (triangles == 0) return;
  const auto corner = [&](size_t t, size_t k) { return world[indices[t * 3 + k]]; };
  Bounds all(world[indices[0]], Vector3{});
  for (uint32_t i : indices) all.Encapsulate(world[i]);
  const Vector3 size = all.size();
  // The cell each triangle's centre falls in (one cell for a part of no great size).
  std::vector<size_t> cellOf(triangles, 0);
  if (std::max({size.x, size.y, size.z}) > 1.5f * kCell) {
    const Vector3 lo = all.min();
    // The extra cell takes in the far edge: an extent of 2.5 cells gives 3 columns, 0 to 2.
    const auto across = [](float extent) { return static_cast<size_t>(extent / kCell) + 1; };
    // Rounding can put a centre slightly below the low corner, and a negative float must not be
    // cast to size_t.
    const auto at = [](float w) { return static_cast<size_t>(std::max(0.0f, w / kCell)); };
    const size_t nx = across(size.x), ny = across(size.y);
    for (size_t t = 0; t < triangles; ++t) {
      const Vector3 c = (corner(t, 0) + corner(t, 1) + corner(t, 2)) / 3.0f - lo;
      // Numbers the cells x first, then y, then z: with nx = 3 and ny = 2, cell (1, 1, 2) is (2 *
      // 2 + 1) * 3 + 1 = 16.
      cellOf[t] = (at(c.z) * ny + at(c.y)) * nx + at(c.x);
    }
    std::vector<size_t> order(triangles);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return cellOf[a] < cellOf[b]; });
    std::vector<uint32_t> sorted;
    sorted.reserve(indices.size());
    std::vector<size_t> sortedCells(triangles);
    for (size_t i = 0; i < triangles; ++i) {
      const auto t = static_cast<std::ptrdiff_t>(order[i]);
      sorted.insert(sorted.end(), indices.begin() + t * 3, indices.begin() + t * 3 + 3);
      sortedCells[i] = cellOf[order[i]];
    }
    // corner() reads indices by reference, so from here it sees the new order; cellOf has to be
    // swapped along with it.
    indices = std::move(sorted);
    cellOf = std::move(sortedCells);
  }
  // Each round takes the longest run of equal cells; an uncut part is one run of cell 0.
  for (size_t from = 0; from < triangles;) {
    size_t to = from + 1;
    while (to < triangles && cellOf[to] == cellOf[from]) ++to;
    SceneryPiece p;
    p.start = start + static_cast<uint32_t>(from * 3);
    p.count = static_cast<uint32_t>((to - from) * 3);
    p.bounds = Bounds(corner(from, 0), Vector3{});
    for (size_t t = from; t < to; ++t)
      for (size_t k = 0; k < 3; ++k) p.bounds.Encapsulate(corner(t, k));
    out.push_back(p);
    from = to;
  }
}

}  // namespace engine::SceneryPieces
