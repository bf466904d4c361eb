// Time: the one clock, advanced by the world once per frame. Game code reads it here and never
// the wall clock. Leans on world.h.
#pragma once

namespace engine {

struct TimeState {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // unscaled seconds since start
  double fixedTime = 0;     // scaled time of the last fixed step
  float deltaTime = 0;      // scaled length of this frame (capped by maximumDeltaTime)
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long long frameCount = 0;
  bool inFixedStep = false;  // deltaTime reads as fixedDeltaTime inside FixedUpdate
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float s);
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedTime();
  static float timeSinceLevelLoad();  // scene time: "now"
  static float timeScale();
  static void SetTimeScale(float s);  // 0.001 makes timed sequences crawl, 0 stops them
  static long long frameCount();
};

}  // namespace engine
