// The player's combat sounds, made in code once (fixed seeds, so every run sounds the same):
// gunshots of three weights, the suppressed shot, the empty click, the magazine change, the
// melee swing, the hit tick, the grenade's bang and its bounce, and the player's grunt.
// Leans on engine/audio's clips.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace kits::fps::sounds {

enum class ShotWeight { Light, Medium, Heavy };

std::shared_ptr<engine::AudioClip> Shot(ShotWeight weight);
std::shared_ptr<engine::AudioClip> SilencedShot();
std::shared_ptr<engine::AudioClip> EmptyClick();
std::shared_ptr<engine::AudioClip> Reload();
std::shared_ptr<engine::AudioClip> Swing();
std::shared_ptr<engine::AudioClip> HitTick();
std::shared_ptr<engine::AudioClip> Explosion();
std::shared_ptr<engine::AudioClip> Bounce();
std::shared_ptr<engine::AudioClip> Grunt();

}  // namespace kits::fps::sounds
