/*
 * Runs the game's window from start to end. Open builds SDL video, the GL context, ImGui, input
 * and sound; after that BeginFrame reads events into the engine and measures time, and EndFrame
 * paints the scene and the UI and swaps the buffers. The state sits in Impl, whose flags and
 * handles record how far Open got, so that the same Close serves both a failed start and the
 * destructor. Screenshot goes through the same Paint as a normal frame, but does not swap.
 */
#include "engine/platform/window_host.h"

#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/platform/host_systems.h"
#include "engine/platform/png_writer.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/gl/ui_painter.h"
#include "engine/ui/draw_list.h"

namespace engine {
namespace {
constexpr float kClearColor[4] = {0.06f, 0.07f, 0.09f, 1.0f};
// FrameDelta answers with this until BeginFrame has measured a real frame, unless a fixed step is
// set.
constexpr double kFirstFrame = 1.0 / 60.0;
}  // namespace

struct WindowHost::Impl {
  Options options;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool videoUp = false, imguiUp = false, sdlBackendUp = false, glBackendUp = false;
  SdlInput input;
  UiPainter painter;
  std::function<void(int, int)> scene;
  std::function<void()> sceneContextLost;
  double fixedStep = 0;
  double measured = kFirstFrame;
  uint64_t lastCounter = 0;
  bool quit = false;
  bool shown = false;         // the first frame was swapped in
  int width = 0, height = 0;  // drawable pixels

  // The SDL error is logged before Close, whose own SDL calls could replace it. Returning false
  // lets Open fail in a single statement.
  bool Fail(const std::string& what) {
    Log::Warning("window: " + what + ": " + SDL_GetError());
    Close();
    return false;
  }

  // Window points and drawable pixels differ on high-density screens: input needs both for its
  // scale, while Screen gets the pixels.
  void UpdateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &width, &height);
    input.SetSizes(ww, wh, width, height);
    Screen::SetSize(width, height);
  }

  // With newUiFrame true a new ImGui frame is built from the two draw lists; with false the draw
  // data of the last one is drawn again and no ImGui frame is started.
  void Paint(bool newUiFrame) {
    glViewport(0, 0, width, height);
    glClearColor(kClearColor[0], kClearColor[1], kClearColor[2], kClearColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scene) scene(width, height);
    if (newUiFrame) {
      painter.textures().Sweep();
      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      // The UI speaks drawable pixels, also on high-density screens.
      ImGuiIO& io = ImGui::GetIO();
      // Must come after ImGui_ImplSDL2_NewFrame, which writes the size in window points, and
      // before ImGui::NewFrame, which reads it.
      io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
      io.DisplayFramebufferScale = {1.0f, 1.0f};
      ImGui::NewFrame();
      ImDrawList& bg = *ImGui::GetBackgroundDrawList();
      const auto h = static_cast<float>(height);
      // Both go into the same ImGui list, so the immediate UI, added second, lies over the
      // retained one.
      painter.Paint(RetainedDrawList(), bg, h);
      painter.Paint(ImmediateDrawList(), bg, h);
      ImGui::Render();
    }
    if (ImDrawData* d = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(d);
  }

  // Works after a partial Open and when called twice, as handles and flags are cleared once
  // undone. GL objects go first, while the context is current: the painter's textures, the scene's
  // own through sceneContextLost, then the backend's. The backends shut down before the ImGui
  // context they depend on, and the GL context goes before its window.
  void Close() {
    if (gl) SDL_GL_MakeCurrent(window, gl);
    painter.textures().Clear();
    if (gl && sceneContextLost) sceneContextLost();
    if (glBackendUp) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackendUp) ImGui_ImplSDL2_Shutdown();
    if (imguiUp) ImGui::DestroyContext();
    glBackendUp = sdlBackendUp = imguiUp = false;
    if (gl) SDL_GL_DeleteContext(gl);
    gl = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoUp) {
      Application::SetUrlOpener(nullptr);
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    videoUp = false;
  }
};

WindowHost::WindowHost() : WindowHost(Options{}) {}
WindowHost::WindowHost(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}
WindowHost::~WindowHost() { impl_->Close(); }

// A second call while the window is open returns true and registers nothing again on the world.
bool WindowHost::Open(World& world) {
  Impl& m = *impl_;
  if (m.window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return m.Fail("cannot start video");
  m.videoUp = true;
  // These attributes only count for windows and contexts created afterwards, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  const std::string title = m.options.title.empty() ? Application::name() : m.options.title;
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              m.options.width, m.options.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) return m.Fail("cannot open a window");
  m.gl = SDL_GL_CreateContext(m.window);
  if (!m.gl) return m.Fail("no OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(m.window, m.gl);
  SDL_GL_SetSwapInterval(m.options.vsync ? 1 : 0);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  m.imguiUp = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  m.painter.fonts().Load(*io.Fonts);
  m.sdlBackendUp = ImGui_ImplSDL2_InitForOpenGL(m.window, m.gl);
  m.glBackendUp = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!m.sdlBackendUp || !m.glBackendUp) return m.Fail("cannot start the UI renderer");

  m.UpdateSizes();
  m.input.OpenSensors();
  m.input.OpenControllers();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Write("window: " + std::to_string(m.width) + "x" + std::to_string(m.height) + ", OpenGL " +
             (version ? version : "?") + " on " + (renderer ? renderer : "?"));

  const auto clock =
      m.options.soundFollowsFrames ? SdlAudioDevice::Clock::Frames : SdlAudioDevice::Clock::Card;
  AddHostSystems(world, m.options.sound ? std::make_unique<SdlAudioDevice>(clock) : nullptr);
  Application::SetUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
      Log::Warning("window: cannot open '" + url + "': " + SDL_GetError());
  });
  // Taken last, so that the first measured frame does not include the time spent in Open.
  m.lastCounter = SDL_GetPerformanceCounter();
  return true;
}

bool WindowHost::BeginFrame() {
  Impl& m = *impl_;
  if (!m.window) return false;
  // Runs before the events are polled, so that a jump SDL reports on entering relative mode falls
  // in the frame where input ignores motion.
  m.input.SyncCursor();  // what the game asked of the cursor last frame
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      m.quit = true;
    } else if (e.type == SDL_WINDOWEVENT) {
      // Components hear of focus and minimising between frames (a mission pauses itself).
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.UpdateSizes();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m.input.FocusLost();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InputFeed::ApplicationFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) InputFeed::ApplicationPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) InputFeed::ApplicationPause(false);
    } else {
      m.input.Handle(e);
    }
  }
  // The time runs from one BeginFrame to the next: at 10,000,000 ticks a second, a difference of
  // 160,000 ticks gives 0.016 s.
  const uint64_t now = SDL_GetPerformanceCounter();
  m.measured =
      static_cast<double>(now - m.lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  m.lastCounter = now;
  return !m.quit;
}

double WindowHost::FrameDelta() {
  return impl_->fixedStep > 0 ? impl_->fixedStep : impl_->measured;
}

void WindowHost::EndFrame() {
  Impl& m = *impl_;
  if (!m.window) return;
  m.Paint(true);
  SDL_GL_SwapWindow(m.window);
  if (!m.shown) Log::Write("window: first frame shown");  // start-up figures time this line
  m.shown = true;
}

bool WindowHost::Screenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.window) {
    Log::Warning("screenshot skipped: no window");
    return false;
  }
  // The shown frame's back buffer is gone after the swap: draw it again, unswapped, from the
  // same draw data, and read that.
  m.Paint(ImGui::GetDrawData() == nullptr);
  glFinish();
  glReadBuffer(GL_BACK);
  // GL pads rows to 4 bytes by default: 1366 pixels of 3 bytes make 4098, padded to 4100, which
  // would overrun px and skew the picture. With 1 the rows are packed tightly, as px and WritePng
  // expect.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const int w = m.width, h = m.height;
  std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  // GL reads bottom row first; images are stored top row first.
  std::vector<unsigned char> flipped(px.size());
  const size_t row = static_cast<size_t>(w) * 3;
  // With h = 720, output row 0 is copied from GL row 719 and output row 719 from GL row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  if (!WritePng(path, w, h, 3, flipped.data())) {
    Log::Warning("screenshot: cannot write '" + path + "'");
    return false;
  }
  Log::Write("screenshot: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

// Zero, a negative number or NaN turns the fixed step off, and FrameDelta goes back to the
// measured time.
void WindowHost::SetFixedStep(double seconds) { impl_->fixedStep = seconds > 0 ? seconds : 0; }

// Both hooks are replaced together, so leaving out contextLost drops an earlier one. Empty hooks
// are skipped by Paint and Close.
void WindowHost::SetSceneRenderer(std::function<void(int, int)> render,
                                  std::function<void()> contextLost) {
  impl_->scene = std::move(render);
  impl_->sceneContextLost = std::move(contextLost);
}

// Only raises the flag: the window stays open, and the next BeginFrame still handles its events
// before answering false.
void WindowHost::RequestQuit() { impl_->quit = true; }
bool WindowHost::isOpen() const { return impl_->window != nullptr; }
int WindowHost::width() const { return impl_->width; }
int WindowHost::height() const { return impl_->height; }

}  // namespace engine
