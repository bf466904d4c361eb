/*
 * Turns the contacts of one collider into messages for the root of its hierarchy, where the
 * aircraft's components receive them. The start of a harmful contact plays a sound, counts a crash
 * and then sends ApplyDamage. Lasting runway contact sends Landing, which FlightSystem needs again
 * for every physics step.
 */
#include "game/air_combat/flight_on_hit.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "game/air_combat/game_manager.h"
#include "game/air_combat/player_manager.h"

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(FlightOnHit);

void FlightOnHit::Reflect(engine::Reflector<FlightOnHit>& r) {
  r.Field("Tag", &FlightOnHit::Tag)
      .Field("AirportTag", &FlightOnHit::AirportTag)
      .Field("Damage", &FlightOnHit::Damage);
}

void FlightOnHit::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& other = collision.gameObject->tag;
  // The runway tag wins even when it is also listed in Tag.
  const bool harmful = other != AirportTag && std::find(Tag.begin(), Tag.end(), other) != Tag.end();
  if (!harmful) return;
  if (!SoundOnHit.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(SoundOnHit.size()));
    engine::AudioSource::PlayClipAtPoint(SoundOnHit[static_cast<size_t>(pick)],
                                         transform()->position());
  }
  engine::GameObject* aircraft = transform()->root()->gameObject();
  // This counts harmful contacts of aircraft without a PlayerManager, whether or not the damage
  // brings them down.
  if (!aircraft->GetComponent<PlayerManager>() && SkyraidGame::gameManager)
    SkyraidGame::gameManager->EnemyCrashed();
  aircraft->SendMessage("ApplyDamage", Damage);
}

void FlightOnHit::OnCollisionStay(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->tag == AirportTag)
    transform()->root()->gameObject()->SendMessage("Landing");
}

}  // namespace outpost::SkyraidKit
