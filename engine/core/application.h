// Application: quitting, opening a web address, the platform. The host installs how a URL is
// opened (the window host uses SDL; headless only logs it).
#pragma once

#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static bool isMobilePlatform() { return false; }
  static bool isEditor() { return false; }
};

}  // namespace engine
