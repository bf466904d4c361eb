// The soldiers of the training ground, behind the firing line: two allies by the start who
// follow, stay and move on the player's orders (a sign says how), a sentry walking the right
// flank back and forth, a runner who walks once to the left lookout and watches there, a guard
// at the gate to the live-fire ground, a guide sent on by a chain of two move triggers, and
// beyond the gate an activation trigger that wakes a spawner of hunters. Also the navigation
// mesh they walk and the "NPC Manager". Leans on the soldier agent and the kit's NPC side.
#pragma once

namespace outpost::training {

// Call once every piece of the ground that blocks the way is in place, before the player.
void BuildTrainingSquad();

}  // namespace outpost::training
