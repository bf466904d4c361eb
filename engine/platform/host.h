// Host: where frames come from and go to. The headless host steps a fixed 1/60 s and draws
// nothing; the window host (SDL2 + OpenGL 3.3 + Dear ImGui) pumps events into Input, draws the
// frame and can write a screenshot. The main loop (app/game_loop.cpp, or a scenario runner)
// drives either: BeginFrame, World::Step(FrameDelta()), EndFrame.
#pragma once

#include <string>

namespace engine {

class World;

class Host {
 public:
  virtual ~Host() = default;
  // Sets up devices and registers the host's systems (input feed, painters) on the world.
  virtual bool Open(World& world) = 0;
  // Before a frame: pumps events. False once the user asked to quit.
  virtual bool BeginFrame() = 0;
  // Length of the coming frame in unscaled seconds (fixed headless; measured in a window,
  // unless a fixed step was asked for).
  virtual double FrameDelta() = 0;
  // After World::Step: shows the frame.
  virtual void EndFrame() = 0;
  // Writes the last shown frame as PNG; false (with a log line) where there is nothing to read.
  virtual bool Screenshot(const std::string& path) = 0;
  virtual bool windowed() const = 0;
  virtual void SetFixedStep(double seconds) = 0;  // 0: measure real frame time
};

}  // namespace engine
