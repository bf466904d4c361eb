// Structural checks of Detour tile blobs and mesh parameters. Detour trusts every byte it is
// handed and its init rejects nothing, so anything read from outside passes here first.
// Leans on DetourNavMesh.
#pragma once

#include <cstddef>
#include <string>

#include "engine/navigation/nav_tile_set.h"

namespace engine {

// False with a reason when the grid parameters could not make a mesh.
bool CheckTileGrid(const NavMeshTileSet& set, std::string* why);
// False with a reason when the blob's counts or layout size are off, or anything Detour follows
// is out of range: vertex, neighbour, detail and tree indices, detail ranges (every ground
// polygon needs triangles), link and off-mesh entries, coordinates beyond a thousand kilometres or
// not finite.
bool CheckTileBlob(const unsigned char* data, size_t size, int maxPolys, std::string* why);

}  // namespace engine
