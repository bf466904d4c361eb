// Renderer slots and listing, MeshFilter's own copy, MeshRenderer's mesh.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// A static inside the function is built on first use, so the list exists whenever a renderer first
// asks for it.
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> list;
  return list;
}
}  // namespace

OUTPOST_REGISTER(Renderer);
OUTPOST_REGISTER(MeshFilter);
OUTPOST_REGISTER(MeshRenderer);

// owned_ stays empty, so materials() on the copy clones again and does not recolour the original.
// The list index stays at -1 too: the copy is listed by its own OnEnable.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      materials_(other.materials_) {}

// Without this the global list could keep a dangling pointer.
Renderer::~Renderer() { Unlist(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_.front() = std::move(m);
}

const Renderer::MaterialList& Renderer::materials() {
  // Weak pointers let a copy die once its slot is replaced; the dead entries are dropped here.
  std::erase_if(owned_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
  for (auto& m : materials_) {
    if (!m) continue;
    const bool mine = std::any_of(owned_.begin(), owned_.end(),
                                  [&](const std::weak_ptr<Material>& w) { return w.lock() == m; });
    if (mine) continue;
    // Replaces the slot in place. One shared material in two slots becomes two separate copies,
    // since the second slot still holds the original when its turn comes.
    m = m->Clone();
    owned_.push_back(m);
  }
  return materials_;
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) return nullptr;
  // Goes through materials(), so the other slots get their own copies as well.
  return materials()[0];
}

void Renderer::SetMaterial(int slot, std::shared_ptr<Material> m) {
  if (slot < 0) return;
  // Setting slot 2 of an empty list makes 3 slots, the first two null.
  if (static_cast<size_t>(slot) >= materials_.size())
    materials_.resize(static_cast<size_t>(slot) + 1);
  materials_[static_cast<size_t>(slot)] = std::move(m);
}

Bounds Renderer::bounds() const {
  return WorldBounds(drawnMesh().get(), transform()->localToWorldMatrix());
}

Bounds Renderer::WorldBounds(const Mesh* mesh, const Matrix4x4& m) {
  if (!mesh) return Bounds(m.MultiplyPoint3x4(Vector3::zero), Vector3::zero);
  const Bounds& local = mesh->bounds();
  // The box of the moved box: the centre moves, the half sizes add up by absolute entries.
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  // Absolute values keep the half sizes from cancelling out: half sizes (1, 2, 3) turned 90
  // degrees about y become (3, 2, 1).
  Vector3 e;
  for (int row = 0; row < 3; ++row)
    e[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
             std::fabs(m(row, 2)) * local.extents.z;
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

bool Renderer::isVisible() const { return visibleFrame_ != 0 && visibleFrame_ == collectedFrame_; }

const std::vector<Renderer*>& Renderer::Enabled() { return List(); }

void Renderer::OnEnable() {
  // Already listed: a second entry would be left behind by Unlist(), which removes one.
  if (listIndex_ >= 0) return;
  listIndex_ = static_cast<int>(List().size());
  List().push_back(this);
  if (!staticSeen_ && gameObject()->isStatic) staticWaiting_ = true;
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() {
  if (listIndex_ < 0) return;
  auto& list = List();
  Renderer* last = list.back();
  // The last entry fills the gap, so removal needs no search or shifting: taking A from A, B, C
  // leaves C, B. This changes the order of the list.
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  // Has to come last: when this renderer is itself the last entry, the line above the pop writes
  // its old index back.
  listIndex_ = -1;
}

void Renderer::Reflect(Reflector<Renderer>& r) {
  r.Field("castShadows", &Renderer::castShadows);
  r.Field("receiveShadows", &Renderer::receiveShadows);
  r.Computed("materialCount", [](const Renderer& x) { return Value::Int(x.materialCount()); });
  r.Computed("isVisible", [](const Renderer& x) { return Value::Bool(x.isVisible()); }).ViewOnly();
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  // A mesh assigned since the last call no longer matches owned_, so it gets a fresh copy; the own
  // copy is returned as it is.
  if (sharedMesh && owned_.lock() != sharedMesh) {
    sharedMesh = std::make_shared<Mesh>(*sharedMesh);
    owned_ = sharedMesh;
  }
  return sharedMesh;
}

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh : nullptr;
}

}  // namespace engine
