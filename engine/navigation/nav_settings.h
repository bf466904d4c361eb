// NavMeshBuildSettings: who walks the mesh (agent size, climb, slope) and how finely it is
// voxelised. Part of the cache key, so every field here changes the baked result.
// Leans on nothing.
#pragma once

namespace engine {

struct NavMeshBuildSettings {
  // [SECTION] Agent
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step walked up or down
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
  // [SECTION] Voxels
  float cellSize = 0.25f;   // horizontal; radius / 2 keeps walls half a radius true
  float cellHeight = 0.2f;  // vertical; divides the climb exactly
  int tileSize = 128;       // cells per tile side (32 m at the default cell size)
  // [SECTION] Polygons
  float minRegionArea = 2.0f;           // m²: smaller islands are dropped
  float mergeRegionArea = 12.0f;        // m²: smaller regions merge into neighbours
  float maxEdgeLength = 12.0f;          // m
  float maxSimplificationError = 1.3f;  // cells
  float detailSampleDistance = 6.0f;    // cells
  float detailSampleMaxError = 1.0f;    // cell heights
};

}  // namespace engine
