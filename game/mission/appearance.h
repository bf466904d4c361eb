// Soldier and rifle looks chosen at start. CostumeSet1 dresses a soldier: in the squad list
// and team deathmatch every soldier wears the second uniform and gear of its lists, in the
// other modes a uniform and a gear drawn at random (uniform first). ChangeMaterial gives the
// sniper rifle the finish of the model selected in the store ("weapon" 3, 4 or 5). Both act
// once, on the renderer of their object; CostumeSet1 also on the other parts of the body
// that wear the same uniform, so a soldier made of parts is dressed whole. Leans on
// engine/render's Renderer and the progress keys.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace outpost {

using MaterialPtr = std::shared_ptr<engine::Material>;

class CostumeSet1 : public engine::Component {
  OUTPOST_COMPONENT(CostumeSet1, engine::Component)

 public:
  std::vector<MaterialPtr> theNewMaterial;   // choices for slot 0 (uniform)
  std::vector<MaterialPtr> theNewMaterial2;  // choices for slot 1 (gear)
  std::vector<MaterialPtr> mats;

  void Start() override;
};

class ChangeMaterial : public engine::Component {
  OUTPOST_COMPONENT(ChangeMaterial, engine::Component)

 public:
  std::vector<MaterialPtr> theNewMaterial;  // finishes of weapon index 3, 4 and 5
  std::vector<MaterialPtr> mats;

  void Start() override;
};

}  // namespace outpost
