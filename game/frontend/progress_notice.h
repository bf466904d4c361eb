// ProgressNotice: a one-line notice on the menu, shown while the progress store says progress is
// not being kept (the file could only be read, or the disk refused the last change) and hidden
// once it is kept again. Leans on Prefs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/ref.h"

namespace outpost {

class ProgressNotice : public engine::Component {
  OUTPOST_COMPONENT(ProgressNotice, engine::Component)

 public:
  static constexpr const char* kText = "PROGRESS IS NOT BEING SAVED";

  engine::Ref<engine::GameObject> notice;

  void Start() override { Refresh(); }
  // The store can start or stop refusing at any write, so the notice follows it every frame.
  void Update() override { Refresh(); }
  static void Reflect(engine::Reflector<ProgressNotice>& r);

 private:
  void Refresh();
};

}  // namespace outpost
