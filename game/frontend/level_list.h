// The level lists of the solo and squad mission modes: 99999 numbered entries in a recycling
// scroll list, locked entries (past the mode's completion counter) with a lock icon, the
// chosen entry with the selected look. Example02Scene fills both lists, Example02ScrollView is
// a list, Example02ScrollViewCell one pooled cell, Example02CellDto an entry and
// Example02ScrollViewContext what a list's cells share. The chosen levels live in the cell
// class's statics CheckNum (solo) and CheckNumTeam (squad).
// Leans on kits/ui_extensions (scroll list, scroll-position controller), engine/animation's
// Animator and the progress keys.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "kits/ui_extensions/scroll_list.h"
#include "kits/ui_extensions/scroll_list_cell.h"
#include "kits/ui_extensions/scroll_position_controller.h"

namespace outpost {

class Example02ScrollViewCell;

struct Example02CellDto {
  std::string Message;  // the label: level index + 1
  int num = 0;          // the level index
};

struct Example02ScrollViewContext {
  std::function<void(Example02ScrollViewCell*)> OnPressedCell;
  int SelectedIndex = -1;  // the entry the list last moved to
};

class Example02ScrollViewCell
    : public kits::ScrollListCell<Example02CellDto, Example02ScrollViewContext> {
  OUTPOST_COMPONENT(Example02ScrollViewCell, CellBase)

 public:
  Example02ScrollViewCell();
  Example02ScrollViewCell(const Example02ScrollViewCell&) = default;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> Lock;
  std::shared_ptr<engine::Sprite> Selected;
  std::shared_ptr<engine::Sprite> UnSelected;
  int scrollTriggerHash = 0;
  // context: the list's shared context (from the base)
  static int CheckNum;
  static int CheckNumTeam;
  bool TeamMode = false;

  void Start() override;
  void SetContext(std::shared_ptr<Example02ScrollViewContext> c) override;
  void UpdateContent(const Example02CellDto& entry) override;
  void UpdatePosition(float position) override;
  // The button's listener: hands this cell to the list's press handler.
  void OnPressedCell();

  static void Reflect(engine::Reflector<Example02ScrollViewCell>& r);
};

class Example02ScrollView : public kits::ScrollList<Example02CellDto, Example02ScrollViewContext> {
  OUTPOST_COMPONENT(Example02ScrollView, ListBase)

 public:
  bool Team = false;
  engine::Ref<kits::ScrollPositionController> scrollController;
  // This game's own: the notice a locked entry answers a press with.
  engine::Ref<engine::GameObject> lockedHint;

  void Awake() override;
  // count entries of LevelEntry, made as cells show them.
  void UpdateData(int count);
  void OnPressedCell(Example02ScrollViewCell* cell);
  void CellSelected(int index);

  static void Reflect(engine::Reflector<Example02ScrollView>& r);
};

class Example02Scene : public engine::Component {
  OUTPOST_COMPONENT(Example02Scene, engine::Component)

 public:
  engine::Ref<Example02ScrollView> scrollView;   // the solo list
  engine::Ref<Example02ScrollView> scrollView2;  // the squad list

  void Start() override;
  static void Reflect(engine::Reflector<Example02Scene>& r);
};

// Entry i of both lists: it reads i + 1.
Example02CellDto LevelEntry(int k);

}  // namespace outpost
