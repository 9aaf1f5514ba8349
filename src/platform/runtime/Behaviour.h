#pragma once
// A live game object with a per-frame step: every manager is one. It belongs to the scene
// it was created in, unless it asks to survive scene loads.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Scheduler.h"

namespace edgeball {

class World;
class Node;
struct Collider2D;
class FieldVisitor;
template <class T>
class OperationBinder;

class Behaviour {
public:
    Behaviour(World& world, std::string typeName);
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    // Called once before the first Update, after every object of its scene exists.
    virtual void Start() {}
    // The per-frame step.
    virtual void Update() {}
    // Called when removed (scene unload or Destroy); scheduled calls are already cancelled.
    virtual void OnDestroy() {}
    // Called on an object that survives a scene load, before the old scene's objects are
    // freed: it must let go of every pointer to them.
    virtual void OnSceneUnloading() {}
    // Trigger contacts of colliders whose listener this is.
    virtual void OnTriggerEnter2D(Node& /*other*/) {}
    virtual void OnTriggerStay2D(Node& /*other*/) {}
    // Writes the declared fields for the automation dump (see Contract.h).
    void DescribeFields(FieldVisitor& out) const {
        if (describeFields != nullptr) describeFields(*this, out);
    }

    // Removes this object at the end of the frame.
    void Destroy();
    // Keeps this object alive across scene loads.
    void DontDestroyOnLoad();

    // Delayed calls and routines by name on game time (cancelled when this object goes).
    void Invoke(std::string_view name, float delay, Scheduler::Call fn);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    void StartCoroutine(std::string_view name, float delay, Scheduler::Routine step);
    void StopCoroutine(std::string_view name) { CancelInvoke(name); }
    // Names a screen object so the automation dump shows it as "Type.name".
    void Expose(const std::string& objectName, Node* node);

    World& world;
    const std::string typeName;
    bool enabled = true;
    bool started = false;
    bool dead = false;
    bool persistent = false;
    bool pooled = false;   // part of a copy kept for reuse (World::KeepForReuse)
    bool parked = false;   // removed and waiting for reuse
    std::string sceneName;
    std::uint64_t creationOrder = 0;
    std::vector<std::pair<std::string, Node*>> exposed;
    void (*describeFields)(const Behaviour&, FieldVisitor&) = nullptr;   // set by RegisterContract

private:
    // Registers an operation "Type.name" that controls and scripts can call; only the
    // declared operations are bound (see Contract.h).
    template <class T>
    friend class OperationBinder;
    void Bind(const std::string& operation, std::function<void(int)> fn);
};

}  // namespace edgeball
