// ScopedAppName: the application's name for one test, restored afterwards.
#pragma once

#include <string>

#include "engine/core/application.h"

namespace engine::test {

class ScopedAppName {
 public:
  explicit ScopedAppName(std::string name) : old_(Application::name()) {
    Application::SetName(std::move(name));
  }
  ~ScopedAppName() { Application::SetName(old_); }
  ScopedAppName(const ScopedAppName&) = delete;
  ScopedAppName& operator=(const ScopedAppName&) = delete;

 private:
  std::string old_;
};

}  // namespace engine::test
