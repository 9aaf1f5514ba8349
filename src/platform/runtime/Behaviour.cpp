/*
 * Carries an object's requests to the world it was created with. Destroy and DontDestroyOnLoad
 * only raise flags on the object, while timed calls and operations go to the world's scheduler and
 * operation table with the object itself passed as owner.
 */
#include "platform/runtime/Behaviour.h"

#include "platform/runtime/World.h"

namespace edgeball {

Behaviour::Behaviour(World& w, std::string type) : world(w), typeName(std::move(type)) {}

void Behaviour::Destroy() { dead = true; }

void Behaviour::DontDestroyOnLoad() { persistent = true; }

void Behaviour::Invoke(std::string_view name, float delay, Scheduler::Call fn) {
    world.scheduler.Invoke(this, name, delay, std::move(fn));
}

void Behaviour::CancelInvoke(std::string_view name) { world.scheduler.Cancel(this, name); }

bool Behaviour::IsInvoking(std::string_view name) const { return world.scheduler.IsScheduled(this, name); }

// Shares its names with Invoke: StopCoroutine goes through CancelInvoke, which cancels by owner
// and name alone.
void Behaviour::StartCoroutine(std::string_view name, float delay, Scheduler::Routine step) {
    world.scheduler.StartRoutine(this, name, delay, std::move(step));
}

void Behaviour::Bind(const std::string& operation, std::function<void(int)> fn) {
    world.operations.Register(typeName + "." + operation, this, std::move(fn));
}

// Keeps the bare pointer without owning the node; a repeated name adds a second entry.
void Behaviour::Expose(const std::string& objectName, Node* node) { exposed.emplace_back(objectName, node); }

}  // namespace edgeball
