/*
 * Connects a component to its owning object, the type registry and the current World's scheduler.
 * Identity and activity questions go to the owner; operations and fields are looked up by name in
 * the class's TypeInfo. Timed work becomes a coroutine handed to the scheduler, with this
 * component as owner and a flag that keeps plain routines (false) apart from delayed calls (true).
 * The starting calls need a World and an active owner; the stopping calls need only a World.
 */
#include "engine/core/component.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {
Coroutine InvokeRoutine(std::function<void()> fn, float seconds) {
  co_await WaitForSeconds{seconds};
  fn();
}
Coroutine InvokeRepeatingRoutine(std::function<void()> fn, float seconds, float rate) {
  co_await WaitForSeconds{seconds};
  for (;;) {
    fn();
    // A rate of zero or less ends the routine after one call: seconds 2 and rate 0 call fn once
    // after 2 s, while rate 0.5 goes on with a call after each further 0.5 s wait.
    if (rate <= 0) co_return;
    co_await WaitForSeconds{rate};
  }
}
}  // namespace

// Owner and lifecycle flags stay at their defaults, so the copy starts unattached and not yet
// awoken, whatever state other was in.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

const TypeInfo& Component::StaticType() {
  static const TypeInfo& t = TypeInfo::Register("Component", nullptr);
  return t;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Needs an owner, as do tag() and CompareTag(); transform() instead gives null without one.
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new value is stored first, so the World already sees it when told of the change.
  if (World* w = World::Current()) w->EnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::Call(std::string_view op, const OpArg& arg) {
  const OpInfo* info = GetType().FindOp(op);
  if (!info) return false;
  info->call(*this, arg);
  return true;
}

Value Component::GetField(std::string_view field) const {
  const FieldInfo* f = GetType().FindField(field);
  return f ? f->get(this) : Value::None();
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  World* w = World::Current();
  if (!w) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    // As the engine always did: an inactive object cannot run routines.
    Log::Warning("a routine could not start because the object '" +
                 (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive");
    return {};
  }
  return CoroutineHandle(w->scheduler().Start(std::move(routine), this, false));
}

void Component::StopCoroutine(const CoroutineHandle& h) {
  if (World* w = World::Current())
    if (auto s = h.state().lock()) w->scheduler().Stop(s);
}

void Component::StopAllCoroutines() {
  if (World* w = World::Current()) w->scheduler().StopAllOf(this, false);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
  World* w = World::Current();
  if (!w || !gameObject_ || !gameObject_->activeInHierarchy()) return;
  w->scheduler().Start(InvokeRoutine(std::move(fn), seconds), this, true);
}

void Component::InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate) {
  World* w = World::Current();
  if (!w || !gameObject_ || !gameObject_->activeInHierarchy()) return;
  w->scheduler().Start(InvokeRepeatingRoutine(std::move(fn), seconds, repeatRate), this, true);
}

void Component::CancelInvoke() {
  if (World* w = World::Current()) w->scheduler().StopAllOf(this, true);
}

bool Component::IsInvoking() const {
  World* w = World::Current();
  return w && w->scheduler().AnyOf(this, true);
}

}  // namespace engine
