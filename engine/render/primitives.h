// Built-in shapes, sized as game code expects: a unit cube, a sphere of diameter 1, a capsule
// and a cylinder of height 2 and radius 0.5 along y, a 10 x 10 plane facing up, a unit quad
// facing back (towards a camera that looks along +z), a cone of height 1 and a roof wedge.
// All are centred on the origin except the plane and quad, which lie in it. Get() hands out
// one shared copy of each, so thousands of crates share one mesh.
// Leans on mesh_builder.h.
#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone, Wedge };

namespace Primitives {

// The shared mesh of a shape (made on first use). Edit a copy, not this.
std::shared_ptr<Mesh> Get(PrimitiveType type);
// The same shapes with fewer sides (16 around), shared too, for the many small parts models
// are merged from: a soldier or a sandbag wall costs a third of the triangles, which software
// rasterisers feel, and smooth normals hide the difference.
std::shared_ptr<Mesh> GetPart(PrimitiveType type);

std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one);
std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Capsule(int segments = 24, int ringsPerCap = 8);
std::shared_ptr<Mesh> Cylinder(int segments = 24);
std::shared_ptr<Mesh> Cone(int segments = 24);
// A prism: the triangle (z = -0.5, y = -0.5), (z = 0.5, y = -0.5), (y = 0.5, z = 0) swept
// along x from -0.5 to 0.5; a pitched roof with its ridge along x.
std::shared_ptr<Mesh> Wedge();
// On the xz plane, normal up, size x size, split into cells x cells quads.
std::shared_ptr<Mesh> Plane(float size = 10.0f, int cells = 10);
std::shared_ptr<Mesh> Quad();

}  // namespace Primitives
}  // namespace engine
