// Application: its name, quitting, opening a web address, the platform. The executable sets
// the name once at start; the engine names the window and the user's data and cache folders
// after it. The host installs how a URL is opened (the window host uses SDL; headless only
// logs it).
#pragma once

#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  static constexpr const char* kDefaultName = "Application";
  // The name players see (the window title); "" restores the default.
  static void SetName(std::string name);
  static const std::string& name();
  // The name as a folder under the user's data and cache folders: lower case, with '-' for
  // spaces and slashes.
  static std::string folderName();

  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static bool isMobilePlatform() { return false; }
  static bool isEditor() { return false; }
};

}  // namespace engine
