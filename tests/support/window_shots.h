// WindowShots: a real window for a test (under Xvfb in CTest; skipped without DISPLAY), frames
// run through it, screenshots written to a temp folder and read back, and pixel helpers with y
// counted from the bottom as screen points are. Set OUTPOST_KEEP_SCREENSHOTS=<folder> to keep
// the pictures for a look.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window_host.h"
#include "engine/ui/draw_list.h"

namespace engine::test {

struct Rgb {
  int r, g, b;
};

inline Rgb ToRgb(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}

class WindowShots : public ::testing::Test {
 protected:
  // Opens the window; call from SetUp, then return when IsSkipped() or a fatal failure.
  void OpenWindow(const std::string& title, bool sound = true) {
    namespace fs = std::filesystem;
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the window test runs under xvfb-run";
    Log::SetEcho(true);
    WindowHost::Options options;
    options.title = title;
    options.vsync = false;
    options.sound = sound;
    host = std::make_unique<WindowHost>(options);
    ASSERT_TRUE(host->Open(world)) << "cannot open a window";
    if (const char* keep = getenv("OUTPOST_KEEP_SCREENSHOTS")) {
      dir = keep;
    } else {
      dir = fs::temp_directory_path() / (title + "-" + std::to_string(getpid()));
      removeDir = true;
    }
    fs::create_directories(dir);
  }
  void CloseWindow() {
    host.reset();
    std::error_code ec;
    if (removeDir) std::filesystem::remove_all(dir, ec);
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(host->BeginFrame());
      world.Step(host->FrameDelta());
      host->EndFrame();
    }
  }

  // Takes the screenshot and reads it back.
  std::shared_ptr<Texture> Shoot(const std::string& name) {
    const std::string path = (dir / name).string();
    if (!host->Screenshot(path)) return nullptr;
    return Texture::Load(path);
  }

  // The pixel at x, with y counted from the bottom; points off the picture clamp to its edge.
  static Rgb At(const Texture& t, int x, int yUp) {
    x = std::clamp(x, 0, t.width - 1);
    const int y = std::clamp(t.height - 1 - yUp, 0, t.height - 1);
    const unsigned char* p =
        &t.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) *
                4];
    return {p[0], p[1], p[2]};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }
  static size_t DistinctColours(const Texture& t) {
    std::set<int> seen;
    for (size_t i = 0; i + 3 < t.rgba.size(); i += 4)
      seen.insert((t.rgba[i] << 16) | (t.rgba[i + 1] << 8) | t.rgba[i + 2]);
    return seen.size();
  }

  World world;
  std::unique_ptr<WindowHost> host;
  std::filesystem::path dir;
  bool removeDir = false;
};

}  // namespace engine::test
