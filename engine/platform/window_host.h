// WindowHost: the game in a window. SDL2 gives the window (resizable, 1280x720 to start), an
// OpenGL 3.3 core context, input events and the sound card; each frame is cleared, the 3D
// scene is drawn through a hook, and the UI draw lists are painted on top with Dear ImGui.
// Screenshots read the frame back from the GPU; web addresses open in the system browser.
// Leans on host.h, SDL2, OpenGL and ImGui (kept out of this header).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/host.h"

namespace engine {

class WindowHost : public Host {
 public:
  struct Options {
    std::string title;  // "": the application's name
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool sound = true;  // open the sound card (the null device otherwise)
    // The frames' clock moves the sound, as headless (SdlAudioDevice::Clock::Frames): for runs
    // that must end as their headless twins do (scenarios, recordings).
    bool soundFollowsFrames = false;
  };

  WindowHost();
  explicit WindowHost(Options options);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the window, the GL context, ImGui and the sound card, and registers input and audio
  // on the world. False (with a log line) when there is no display or no OpenGL 3.3.
  bool Open(World& world) override;
  bool BeginFrame() override;
  double FrameDelta() override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  bool windowed() const override { return true; }
  void SetFixedStep(double seconds) override;

  // Draws the 3D scene after the clear, before the UI; gets the drawable size in pixels.
  // contextLost runs when the window closes, just before its GL context goes.
  void SetSceneRenderer(std::function<void(int width, int height)> render,
                        std::function<void()> contextLost = nullptr);
  // BeginFrame answers false from now on (the application's quit).
  void RequestQuit();
  bool isOpen() const;
  // The drawable size in pixels.
  int width() const;
  int height() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
