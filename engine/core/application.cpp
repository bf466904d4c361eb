/*
 * Holds the application's name, quit request and URL opener as process-wide state behind static
 * calls, with no locking. Quit only raises a flag, which stays up until ResetQuit.
 */
#include "engine/core/application.h"

#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {
// Built on first use, so it is ready even for calls made during static initialisation.
std::string& Name() {
  static std::string name = Application::kDefaultName;
  return name;
}
bool gQuit = false;
std::function<void(const std::string&)> gOpener;
}  // namespace

void Application::SetName(std::string name) {
  Name() = name.empty() ? std::string(kDefaultName) : std::move(name);
}

const std::string& Application::name() { return Name(); }

std::string Application::folderName() {
  std::string folder = Name();
  for (char& c : folder) {
    if (c == ' ' || c == '/' || c == '\\') c = '-';
    // The cast matters because tolower is undefined for negative char values. "My Game/2" becomes
    // "my-game-2".
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folder;
}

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
