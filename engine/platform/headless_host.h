// HeadlessHost: frames with no window. Every frame is a fixed 1/60 s (or the step asked for),
// nothing is drawn and no device is opened: input comes from a scenario, sound goes to the
// null audio device, and screenshots are skipped. Leans on host.h and host_systems.h.
#pragma once

#include "engine/platform/host.h"

namespace engine {

class HeadlessHost : public Host {
 public:
  static constexpr double kDefaultStep = 1.0 / 60.0;

  // The screen size the UI lays out against.
  explicit HeadlessHost(int width = 1280, int height = 720);

  bool Open(World& world) override;
  bool BeginFrame() override { return !quitRequested_; }
  double FrameDelta() override { return step_; }
  void EndFrame() override {}
  bool Screenshot(const std::string& path) override;
  bool windowed() const override { return false; }
  // A headless run always steps a fixed time: 0 restores the default 1/60 s.
  void SetFixedStep(double seconds) override { step_ = seconds > 0 ? seconds : kDefaultStep; }

  // BeginFrame answers false from now on.
  void RequestQuit() { quitRequested_ = true; }

 private:
  int width_, height_;
  double step_ = kDefaultStep;
  bool quitRequested_ = false;
};

}  // namespace engine
