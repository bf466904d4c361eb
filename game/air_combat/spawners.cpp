/*
 * Tops up two tagged populations, with each Update counting the objects that carry a tag and
 * instantiating one more when there is room. EnemySpawner paces itself by the level clock, which
 * Start reads together with the first random template index; each spawn attempt then draws the
 * index for the next. Spawner paces itself by counting its own Update calls, and its Start hides
 * the renderer of the object it sits on. Both place copies at a random horizontal offset from
 * their own transform.
 */
#include "game/air_combat/spawners.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace outpost::SkyraidKit {

using engine::Random;
using engine::Vector3;

OUTPOST_REGISTER(EnemySpawner);
OUTPOST_REGISTER(Spawner);

namespace {
// The count goes by tag alone, so spawners that use the same tag share one population.
int CountTagged(const std::string& tag) {
  return static_cast<int>(engine::GameObject::FindGameObjectsWithTag(tag).size());
}
}  // namespace

void EnemySpawner::Reflect(engine::Reflector<EnemySpawner>& r) {
  r.Field("Enabled", &EnemySpawner::Enabled)
      .Field("Objectman", &EnemySpawner::Objectman)
      .Field("timeSpawn", &EnemySpawner::timeSpawn)
      .Field("enemyCount", &EnemySpawner::enemyCount)
      .Field("radius", &EnemySpawner::radius)
      .Field("Tag", &EnemySpawner::Tag)
      .Field("Type", &EnemySpawner::Type)
      .Field("timetemp", &EnemySpawner::timetemp)
      .Field("indexSpawn", &EnemySpawner::indexSpawn);
  // Counted when asked for, so it cannot drift from the number Update compares with enemyCount.
  r.Computed("alive", [](const EnemySpawner& s) { return engine::Value::Int(CountTagged(s.Tag)); });
}

void EnemySpawner::Start() {
  indexSpawn = Random::Range(0, static_cast<int>(Objectman.size()));
  timetemp = engine::Time::timeSinceLevelLoad();
}

void EnemySpawner::Update() {
  if (!Enabled || Objectman.empty()) return;
  const float now = engine::Time::timeSinceLevelLoad();
  // With timeSpawn 3 and a last spawn at 10 s, the next is due just after 13 s. A full population
  // leaves timetemp alone, so after a long full spell a loss is replaced at once.
  if (now <= timetemp + timeSpawn || CountTagged(Tag) >= enemyCount) return;
  timetemp = now;
  // An index outside the list or an empty slot yields no template; the turn is used up and a new
  // index is drawn below.
  const engine::GameObject* original =
      indexSpawn >= 0 && indexSpawn < static_cast<int>(Objectman.size())
          ? Objectman[static_cast<size_t>(indexSpawn)].get()
          : nullptr;
  if (original) {
    const Vector3 at =
        transform()->position() + Vector3(static_cast<float>(Random::Range(-radius, radius)), 0,
                                          static_cast<float>(Random::Range(-radius, radius)));
    if (engine::GameObject* copy = engine::Instantiate(original, at, engine::Quaternion::identity))
      copy->tag = Tag;
  }
  indexSpawn = Random::Range(0, static_cast<int>(Objectman.size()));
}

void Spawner::Reflect(engine::Reflector<Spawner>& r) {
  r.Field("Objectman", &Spawner::Objectman)
      .Field("timeSpawn", &Spawner::timeSpawn)
      .Field("timeSpawnMax", &Spawner::timeSpawnMax)
      .Field("enemyCount", &Spawner::enemyCount)
      .Field("radian", &Spawner::radian);
}

void Spawner::Start() {
  // The marker itself is not seen.
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

void Spawner::Update() {
  if (!Objectman) return;
  const int n = CountTagged(Objectman->gameObject()->tag);
  // Frames count even while the population is full, so a gap that opens later can be filled
  // without a fresh wait.
  timeSpawn += 1;
  if (enemyCount <= static_cast<float>(n)) return;
  const float limit = timeSpawnMax > 0 ? static_cast<float>(timeSpawnMax) : 10.0f;
  if (timeSpawn < limit) return;
  const Vector3 at =
      transform()->position() + Vector3(static_cast<float>(Random::Range(-radian, radian)), 20,
                                        static_cast<float>(Random::Range(-radian, radian)));
  engine::GameObject* copy =
      engine::Instantiate(Objectman->gameObject(), at, engine::Quaternion::identity);
  if (copy) {
    // The copy's own x scale becomes its y and z scale, and only x takes the random stretch.
    const float x = copy->transform()->localScale().x;
    const auto s = static_cast<float>(Random::Range(5, 20));
    copy->transform()->SetLocalScale({s, x, x});
  }
  timeSpawn = 0;
}

}  // namespace outpost::SkyraidKit
