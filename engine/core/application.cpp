#include "engine/core/application.h"

#include "engine/core/log.h"

namespace engine {
namespace {
bool gQuit = false;
std::function<void(const std::string&)> gOpener;
}  // namespace

void Application::Quit() {
  if (!gQuit) Log::Write("application: quit requested");
  gQuit = true;
}
bool Application::quitRequested() { return gQuit; }
void Application::ResetQuit() { gQuit = false; }

void Application::OpenURL(const std::string& url) {
  Log::Write("open url: " + url);
  if (gOpener) gOpener(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  gOpener = std::move(opener);
}

}  // namespace engine
