/*
 * Answers walkability questions on a baked mesh through Detour: the nearest point, a path between
 * two points, and how far a straight walk gets. Each query first snaps its input to a polygon,
 * then works from that polygon's reference, and an area mask limits which polygons count. The
 * overloads without a mesh argument look up the navigation system's current mesh and pass it on.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>

#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/navigation_system.h"

namespace engine {
namespace {

// These size arrays on the stack, so raising them costs stack space on each query.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

// Only the low 16 bits of the mask are used, as Detour keeps polygon flags in an unsigned short. A
// mask of 0 matches no polygon.
dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

// Nearest polygon within the half extents; its point in out.
dtPolyRef Nearest(const NavMeshData& mesh, const dtQueryFilter& f, Vector3 p, Vector3 extents,
                  Vector3& out) {
  const float pos[3] = {p.x, p.y, p.z};
  const float ext[3] = {extents.x, extents.y, extents.z};
  float nearest[3];
  dtPolyRef ref = 0;
  // Detour reports success even when the box holds no polygon, leaving ref at 0, so both have to
  // be checked.
  if (dtStatusFailed(mesh.query()->findNearestPoly(pos, ext, &f, &ref, nearest)) || !ref) return 0;
  // Detour clamps the box to each tile's bounds; keep what lies outside it out.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(nearest[i] - pos[i]) > ext[i] + 1e-3f) return 0;
  out = V(nearest);
  return ref;
}

// Turns the area number into a mask bit, so area 3 gives 8; a reference that does not resolve
// gives 0.
int AreaMaskOf(const NavMeshData& mesh, dtPolyRef ref) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh.mesh()->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
  return 1 << poly->getArea();
}

// Null when there is no navigation system or it has no mesh; the callers treat both alike.
const NavMeshData* CurrentMesh() {
  NavigationSystem* sys = NavigationSystem::Find();
  return sys ? sys->navMesh() : nullptr;
}

// How far from the mesh path ends may lie (agents sample their destinations the same way).
constexpr float kEndSearch = 4.0f;

}  // namespace

bool NavMesh::SamplePosition(const NavMeshData& mesh, Vector3 source, NavMeshHit& hit,
                             float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0)) return false;
  const dtQueryFilter f = FilterFor(areaMask);
  // The cap keeps an infinite maxDistance from giving Detour an infinite box.
  const float r = Mathf::Min(maxDistance, 1e6f);
  Vector3 p;
  const dtPolyRef ref = Nearest(mesh, f, source, Vector3(r, r, r), p);
  if (!ref) return false;
  const float d = Vector3::Distance(p, source);
  // The search box reaches further at its corners than maxDistance: with 2, a point off by (2, 0,
  // 2) is inside the box but about 2.83 away.
  if (d > maxDistance) return false;
  hit.position = p;
  hit.normal = Vector3::up;
  hit.distance = d;
  // Reports the area actually found, which may be just one of those in areaMask.
  hit.mask = AreaMaskOf(mesh, ref);
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const NavMeshData& mesh, Vector3 source, Vector3 target, int areaMask,
                            NavMeshPath& path) {
  path.ClearCorners();
  const dtQueryFilter f = FilterFor(areaMask);
  // The start is sought only about an agent's size away, the target within kEndSearch: with radius
  // 0.5 and height 2, the start may be 1 off sideways and 2 vertically.
  const NavMeshBuildSettings& s = mesh.settings();
  Vector3 start, end;
  const dtPolyRef startRef =
      Nearest(mesh, f, source, Vector3(s.agentRadius * 2, s.agentHeight, s.agentRadius * 2), start);
  const dtPolyRef endRef =
      Nearest(mesh, f, target, Vector3(kEndSearch, kEndSearch, kEndSearch), end);
  if (!startRef || !endRef) return false;
  dtNavMeshQuery* q = mesh.query();
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const float sp[3] = {start.x, start.y, start.z};
  float ep[3] = {end.x, end.y, end.z};
  if (dtStatusFailed(q->findPath(startRef, endRef, sp, ep, &f, polys, &npolys, kMaxPathPolys)) ||
      npolys == 0)
    return false;
  // When the target cannot be reached, findPath still succeeds and leads to the polygon it got
  // closest with, so the last polygon tells the two cases apart.
  const bool partial = polys[npolys - 1] != endRef;
  // Pulls the end point onto the last polygon reached; otherwise the corners would aim for a
  // target outside the corridor.
  if (partial) q->closestPointOnPoly(polys[npolys - 1], ep, ep, nullptr);
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  if (dtStatusFailed(q->findStraightPath(sp, ep, polys, npolys, corners, nullptr, nullptr,
                                         &ncorners, kMaxCorners)))
    return false;
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(V(corners + i * 3));
  // A partial path also returns true, so callers that need to arrive must look at the status.
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMesh::Raycast(const NavMeshData& mesh, Vector3 source, Vector3 target, NavMeshHit& hit,
                      int areaMask) {
  hit = NavMeshHit{};
  const dtQueryFilter f = FilterFor(areaMask);
  const NavMeshBuildSettings& s = mesh.settings();
  Vector3 start;
  const dtPolyRef startRef =
      Nearest(mesh, f, source, Vector3(s.agentRadius * 2, s.agentHeight, s.agentRadius * 2), start);
  if (!startRef) {
    // Off the mesh nothing can be walked: stopped where it began.
    hit.position = source;
    hit.distance = 0;
    hit.hit = true;
    return true;
  }
  const float sp[3] = {start.x, start.y, start.z};
  const float ep[3] = {target.x, target.y, target.z};
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  if (dtStatusFailed(
          mesh.query()->raycast(startRef, sp, ep, &f, &t, normal, polys, &npolys, kMaxPathPolys)))
    return false;
  // Detour sets t to a huge value when the ray reaches the target, and to the fraction walked when
  // a wall stops it: from x 0 to x 10, t = 0.25 stops at 2.5.
  const bool blocked = t <= 1.0f;
  const Vector3 at = blocked ? Vector3::LerpUnclamped(start, target, t) : target;
  hit.position = at;
  hit.normal = V(normal);
  // Measured from the snapped start, not from source.
  hit.distance = Vector3::Distance(start, at);
  hit.mask = npolys > 0 ? AreaMaskOf(mesh, polys[npolys - 1]) : 0;
  hit.hit = blocked;
  // True means blocked, so a clear walk returns false with hit.position at the target.
  return blocked;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  const NavMeshData* m = CurrentMesh();
  if (!m) {
    hit = NavMeshHit{};
    return false;
  }
  return SamplePosition(*m, source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  const NavMeshData* m = CurrentMesh();
  if (!m) {
    path.ClearCorners();
    return false;
  }
  return CalculatePath(*m, source, target, areaMask, path);
}

// With no mesh this returns false, unlike a source off an existing mesh, which counts as blocked.
bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
  const NavMeshData* m = CurrentMesh();
  if (!m) {
    hit = NavMeshHit{};
    return false;
  }
  return Raycast(*m, source, target, hit, areaMask);
}

}  // namespace engine
