#include "game/air_combat/flight_on_dead.h"

#include "game/air_combat/game_manager.h"
#include "game/air_combat/player_manager.h"

namespace outpost::SkyraidKit {

OUTPOST_REGISTER(FlightOnDead);
OUTPOST_REGISTER(EnemyDead);
OUTPOST_REGISTER(PlayerDead);

void FlightOnDead::Reflect(engine::Reflector<FlightOnDead>& r) {
  r.Field("flight", &FlightOnDead::flight);
  // Virtual, so the message reaches the derived reaction.
  r.Op("OnDead", &FlightOnDead::OnDead);
}

void FlightOnDead::Awake() { flight = GetComponent<FlightSystem>(); }

void EnemyDead::Reflect(engine::Reflector<EnemyDead>& r) {
  r.Field("ScoreAdd", &EnemyDead::ScoreAdd);
}

void EnemyDead::OnDead() {
  // A turret has no flight model: its own damage component knows who hit it last.
  const kits::DamageManager* damage = flight ? static_cast<const kits::DamageManager*>(flight.get())
                                             : GetComponent<kits::DamageManager>();
  if (!damage) return;
  engine::GameObject* attacker = damage->LatestHit.get();
  if (attacker && attacker->GetComponent<PlayerManager>() && SkyraidGame::gameManager)
    SkyraidGame::gameManager->AddScore(ScoreAdd);
}

void PlayerDead::OnDead() {
  if (SkyraidGame::gameManager) SkyraidGame::gameManager->GameOver();
}

}  // namespace outpost::SkyraidKit
