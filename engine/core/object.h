// Object: the base of scene objects and components. Each object owns a lifeline that Ref<T>
// shares, so a reference reads as absent once its target is gone. Leans on nothing.
#pragma once

#include <memory>

namespace engine {

class Object;
class GameObject;
class Component;

// Shared by an object and every Ref to it; cleared when the object is freed.
struct Lifeline {
  Object* target = nullptr;
};

class Object {
 public:
  Object() : lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}
  // A copy is a new object with an identity of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { lifeline_->target = nullptr; }

  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
  // What kind of object this is, without a dynamic cast.
  virtual GameObject* AsGameObject() { return nullptr; }
  virtual Component* AsComponent() { return nullptr; }
  // True between Destroy and the end of the frame, when the object is freed.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class World;
  std::shared_ptr<Lifeline> lifeline_;
  bool destroyPending_ = false;
};

}  // namespace engine
