/*
 * Runs two effects on frame time: Explosion plays itself out and is then released, and SmokeTrail
 * spawns puffs along the path of a moving object. Explosion notes its placed size and colours in
 * Awake and works out each step from those, not from the last step, so a reused copy starts at
 * full size and colour.
 */
#include "kits/aircraft_weapons/explosion.h"

#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "kits/aircraft_weapons/object_pool.h"

namespace kits {

using engine::Vector3;

OUTPOST_REGISTER(Explosion);
OUTPOST_REGISTER(SmokeTrail);

void Explosion::Reflect(engine::Reflector<Explosion>& r) {
  r.Field("LifeTime", &Explosion::LifeTime).Field("EndScale", &Explosion::EndScale);
}

void Explosion::Awake() {
  baseScale_ = transform()->localScale();
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    Faded f{r, {}, {}};
    for (const auto& m : r->materials()) {  // this copy's own materials, to fade alone
      // A missing material still gets an entry, so the indexes in Apply keep matching the
      // renderer's list.
      f.colors.push_back(m ? m->color : engine::Color::white);
      f.glows.push_back(m ? m->emissionColor : engine::Color::black);
    }
    faded_.push_back(std::move(f));
  }
}

void Explosion::OnEnable() {
  age_ = 0;
  Apply(0);
  if (Sound) engine::AudioSource::PlayClipAtPoint(Sound, transform()->position());
}

void Explosion::Update() {
  const float dt = engine::Time::deltaTime();
  age_ += dt;
  if (age_ >= LifeTime) {
    ObjectPool::Release(gameObject());
    return;
  }
  transform()->SetPosition(transform()->position() + velocity * dt);
  // The floor of 0 keeps a long frame from reversing the drift: with Drag 2, a frame of 0.6 s
  // would otherwise give a factor of -0.2.
  velocity = velocity * engine::Mathf::Max(0.0f, 1 - Drag * dt);
  Apply(progress());
}

// With EndScale 3, half way through (k 0.5) grow is 0.75, so the size is 2.5 times the placed one
// while alpha and glow are at half.
void Explosion::Apply(float k) {
  // Swells fast, then slowly: an ease-out.
  const float grow = 1 - (1 - k) * (1 - k);
  transform()->SetLocalScale(baseScale_ * engine::Mathf::Lerp(1, EndScale, grow));
  const float fade = 1 - k;
  for (Faded& f : faded_) {
    if (!f.renderer) continue;
    const auto& mats = f.renderer->materials();
    for (size_t i = 0; i < mats.size() && i < f.colors.size(); ++i) {
      if (!mats[i]) continue;
      engine::Color c = f.colors[i];
      c.a *= fade;
      mats[i]->color = c;
      mats[i]->emissionColor = f.glows[i] * fade;
    }
  }
}

void SmokeTrail::Reflect(engine::Reflector<SmokeTrail>& r) {
  r.Field("Puff", &SmokeTrail::Puff)
      .Field("Spacing", &SmokeTrail::Spacing)
      .Field("Carry", &SmokeTrail::Carry);
}

// The pool sets the position before enabling, so a reused object starts its trail at the new
// place.
void SmokeTrail::OnEnable() { last_ = frame_ = transform()->position(); }

void SmokeTrail::LateUpdate() {
  if (!Puff || Spacing <= 0) return;
  const Vector3 now = transform()->position();
  const float dt = engine::Time::deltaTime();
  const Vector3 velocity = dt > 0 ? (now - frame_) / dt : Vector3::zero;
  frame_ = now;
  Vector3 gap = now - last_;
  float length = gap.magnitude();
  if (length > 200) {  // teleported (a pooled copy back in play): start afresh
    last_ = now;
    return;
  }
  const Vector3 dir = gap.normalized();
  // A fast object can owe several puffs in a frame: with Spacing 6 and a gap of 20 they go at 6,
  // 12 and 18, and the last 2 units count towards the next.
  while (length >= Spacing) {
    last_ = last_ + dir * Spacing;
    length -= Spacing;
    engine::GameObject* puff = ObjectPool::Spawn(Puff.get(), last_, engine::Quaternion::identity);
    if (puff)
      if (auto* drift = puff->GetComponent<Explosion>()) drift->velocity = velocity * Carry;
  }
}

}  // namespace kits
