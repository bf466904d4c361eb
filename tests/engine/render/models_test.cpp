// Ready-made models: their parts, sizes, facing, material slots and sound geometry.
#include "engine/render/models.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render_test_support.h"

namespace engine::test {
namespace {

class ModelsTest : public RenderWorld {
 protected:
  static std::vector<MeshRenderer*> Parts(GameObject* root) {
    return root->GetComponentsInChildren<MeshRenderer>();
  }
  static Bounds Extent(GameObject* root) {
    const auto parts = Parts(root);
    Bounds b = parts.front()->bounds();
    for (auto* p : parts) b.Encapsulate(p->bounds());
    return b;
  }
  static MeshRenderer* Part(GameObject* root, const char* name) {
    Transform* t = root->transform()->Find(name);
    return t ? t->GetComponent<MeshRenderer>() : nullptr;
  }
  // Every slot has a material and a sub-mesh; faces and normals are sound.
  static void ExpectSound(GameObject* root) {
    for (MeshRenderer* r : Parts(root)) {
      SCOPED_TRACE(r->gameObject()->Path());
      const auto mesh = r->drawnMesh();
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(mesh->subMeshCount(), r->materialCount());
      for (const auto& m : r->sharedMaterials()) EXPECT_NE(m, nullptr);
      ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
      const auto& t = mesh->triangles();
      const auto& v = mesh->vertices();
      const auto& n = mesh->normals();
      int wrong = 0;
      for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) ++wrong;
      }
      EXPECT_EQ(wrong, 0);
      for (const Vector3& x : n) ASSERT_NEAR(x.magnitude(), 1.0f, 1e-3f);
    }
  }
  // The highest z of the vertices of one slot's sub-mesh, in the part's space.
  static float MaxZ(const Mesh& m, int subMesh) {
    float z = -1e9f;
    for (uint32_t i : m.GetTriangles(subMesh)) z = std::max(z, m.vertices()[i].z);
    return z;
  }
};

TEST_F(ModelsTest, SoldierStandsOnItsFeetWithEveryPartAndARifleAhead) {
  GameObject* s = Models::Soldier(Color{0.6f, 0.1f, 0.1f, 1});
  for (const char* name : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Rifle"})
    EXPECT_NE(Part(s, name), nullptr) << name;
  const Bounds b = Extent(s);
  EXPECT_NEAR(b.min().y, 0.0f, 0.03f);
  EXPECT_GT(b.max().y, 1.7f);
  EXPECT_LT(b.max().y, 1.95f);
  EXPECT_LT(b.size().x, 0.8f);
  // The head and helmet crown the body; the rifle points forward from the chest.
  EXPECT_GT(Part(s, "Head")->bounds().max().y, Part(s, "Torso")->bounds().max().y);
  const Bounds rifle = Part(s, "Rifle")->bounds();
  EXPECT_GT(rifle.max().z, 0.7f);
  EXPECT_GT(rifle.center.y, 1.0f);
  EXPECT_LT(rifle.center.y, 1.5f);
  EXPECT_EQ(Part(s, "Torso")->sharedMaterials()[0]->color, (Color{0.6f, 0.1f, 0.1f, 1}));
  EXPECT_LT(Part(s, "Torso")->sharedMaterials()[1]->color.r, 0.6f);
  ExpectSound(s);
}

TEST_F(ModelsTest, DressChangesUniformAndGearOnEveryBodyPart) {
  GameObject* s = Models::Soldier();
  auto uniform = Material::Create(Color::white), gear = Material::Create(Color::gray);
  const auto rifleSlots = Part(s, "Rifle")->sharedMaterials();
  const auto skin = Part(s, "Head")->sharedMaterials()[2];
  Models::Dress(s, uniform, gear);
  for (const char* name : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
    EXPECT_EQ(Part(s, name)->sharedMaterials()[0], uniform) << name;
    EXPECT_EQ(Part(s, name)->sharedMaterials()[1], gear) << name;
  }
  EXPECT_EQ(Part(s, "Head")->sharedMaterials()[2], skin);
  EXPECT_EQ(Part(s, "Rifle")->sharedMaterials(), rifleSlots);
}

TEST_F(ModelsTest, AircraftPointTheirNoseAlongForward) {
  for (AircraftKind kind : {AircraftKind::Jet, AircraftKind::Propeller}) {
    SCOPED_TRACE(static_cast<int>(kind));
    AircraftStyle style;
    style.kind = kind;
    GameObject* a = Models::Aircraft(style);
    MeshRenderer* frame = Part(a, "Airframe");
    ASSERT_NE(frame, nullptr);
    const Bounds b = Extent(a);
    EXPECT_GT(b.size().z, 8.0f);
    EXPECT_GT(b.size().x, 8.0f);  // wings
    EXPECT_LT(b.size().y, b.size().x);
    const auto mesh = frame->drawnMesh();
    // The canopy sits forward of the middle, the fin (accent) aft and above.
    EXPECT_GT(MaxZ(*mesh, 2), 0.0f);
    EXPECT_FALSE(mesh->GetTriangles(1).empty());
    EXPECT_NE(a->transform()->Find("Cockpit"), nullptr);
    EXPECT_EQ(Part(a, "Propeller") != nullptr, kind == AircraftKind::Propeller);
    if (kind == AircraftKind::Propeller) {
      EXPECT_GT(Part(a, "Propeller")->bounds().center.z, b.center.z);
    }
    ExpectSound(a);
  }
  GameObject* jet = Models::Aircraft();
  const auto glow = Part(jet, "Airframe")->sharedMaterials()[4];
  EXPECT_FALSE(glow->lit);
  EXPECT_TRUE(glow->emission);
}

TEST_F(ModelsTest, BuildingsHaveADoorInFrontAndTheirRoof) {
  const BuildingStyle flat = BuildingStyle::DesertHouse();
  const BuildingStyle pitched = BuildingStyle::SnowCabin();
  GameObject* house = Models::Building(flat);
  GameObject* cabin = Models::Building(pitched);
  for (auto [go, style] : {std::pair{house, flat}, std::pair{cabin, pitched}}) {
    MeshRenderer* r = go->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->materialCount(), 4);
    EXPECT_GE(MaxZ(*r->drawnMesh(), 3),
              style.depth * 0.5f);  // door and windows stand proud of the front
    EXPECT_NEAR(r->bounds().min().y, 0.0f, 1e-4f);
    ExpectSound(go);
  }
  EXPECT_GT(cabin->GetComponent<MeshRenderer>()->bounds().max().y, pitched.height + 1.5f);
  EXPECT_LT(house->GetComponent<MeshRenderer>()->bounds().max().y, flat.height + 0.8f);
  EXPECT_EQ(house->GetComponent<MeshRenderer>()->sharedMaterials()[0]->color, flat.wall);
  // Same shape, same mesh.
  EXPECT_EQ(Models::Building(flat)->GetComponent<MeshFilter>()->sharedMesh,
            house->GetComponent<MeshFilter>()->sharedMesh);
}

TEST_F(ModelsTest, PropsStandOnTheGround) {
  struct Prop {
    const char* name;
    std::function<GameObject*()> make;
    float minHeight, maxHeight;
  };
  const Prop props[] = {
      {"crate", [] { return Models::Crate(1.2f); }, 1.15f, 1.25f},
      {"barrel", [] { return Models::Barrel(); }, 0.85f, 1.0f},
      {"sandbags", [] { return Models::Sandbags(6, 3, 0); }, 0.6f, 0.8f},
      {"curved sandbags", [] { return Models::Sandbags(8, 2, 12); }, 0.35f, 0.6f},
      {"rock", [] { return Models::Rock(5, 2.0f); }, 0.5f, 2.0f},
      {"pine", [] { return Models::PineTree(7, false); }, 6.5f, 8.5f},
      {"snowy pine", [] { return Models::PineTree(5, true); }, 4.5f, 6.5f},
      {"palm", [] { return Models::PalmTree(7); }, 6.0f, 8.5f},
      {"watchtower", [] { return Models::Watchtower(); }, 7.5f, 9.5f},
  };
  for (const Prop& p : props) {
    SCOPED_TRACE(p.name);
    GameObject* go = p.make();
    const Bounds b = Extent(go);
    EXPECT_GT(b.size().y, p.minHeight);
    EXPECT_LT(b.size().y, p.maxHeight);
    EXPECT_LT(b.min().y, 0.05f);
    EXPECT_GT(b.max().y, 0.3f);
    ExpectSound(go);
  }
}

TEST_F(ModelsTest, TerrainAndPrimitiveObjects) {
  const HeightGrid g = Terrain::Generate(TerrainShape::For(TerrainStyle::Desert), 2);
  GameObject* t = Models::Terrain(g, TerrainStyle::Desert);
  auto* r = t->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->drawnMesh()->vertexCount(), g.width * g.depth);
  ASSERT_NE(r->sharedMaterial()->mainTexture, nullptr);
  EXPECT_NEAR(r->bounds().size().x, g.sizeX(), 1e-3f);
  GameObject* ball = Models::Primitive(PrimitiveType::Sphere, Color::red);
  EXPECT_EQ(ball->name, "Sphere");
  EXPECT_EQ(ball->GetComponent<MeshFilter>()->sharedMesh, Primitives::Get(PrimitiveType::Sphere));
  EXPECT_EQ(ball->GetComponent<MeshRenderer>()->sharedMaterial()->color, Color::red);
}

}  // namespace
}  // namespace engine::test
