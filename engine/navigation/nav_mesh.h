// NavMesh: the static queries game code makes against the world's navigation mesh (nearest
// point, path, straight-line walk along the surface). Each also comes in a form that takes a
// mesh directly. Every call answers "nothing found" when no mesh is loaded.
// Leans on nav_mesh_data.h and navigation_system.h.
#pragma once

#include <vector>

#include "engine/core/mathf.h"
#include "engine/core/vector3.h"

namespace engine {

class NavMeshData;

struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = Mathf::Infinity;
  int mask = 0;  // area bit of the polygon found
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static constexpr int WalkableArea = 0;  // the one area baking produces

  // Nearest point of the mesh within maxDistance of sourcePosition, on an area in areaMask.
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask);
  // A path over the mesh; true for a complete or partial path (see path.status).
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
  // Walks the mesh surface from source towards target; true when an edge stops it first
  // (hit then holds where, and the edge's normal).
  static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);

  static bool SamplePosition(const NavMeshData& mesh, Vector3 sourcePosition, NavMeshHit& hit,
                             float maxDistance, int areaMask);
  static bool CalculatePath(const NavMeshData& mesh, Vector3 source, Vector3 target, int areaMask,
                            NavMeshPath& path);
  static bool Raycast(const NavMeshData& mesh, Vector3 source, Vector3 target, NavMeshHit& hit,
                      int areaMask);
};

}  // namespace engine
