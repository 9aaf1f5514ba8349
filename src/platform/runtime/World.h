#pragma once
// The running game: scenes and their objects, game time, the scheduler, input, physics,
// the UI pointer dispatch and the draw list of a frame. One per process.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/GameTime.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Operations.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scheduler.h"

namespace edgeball {

class KeyValueStore;
class Settings;
class Http;
class NetworkTime;
class Ads;
class Purchase;

struct Camera {
    Vec2 position;
    float orthographicSize = 5.0f;   // half the visible height in world units
    Color background = Color::Hex(0x1B2A3A);
    // World point to logical screen pixels and back.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    float PixelsPerUnit() const { return kScreenHeight / (2.0f * orthographicSize); }
};

// What the game reaches outside itself; tests pass quiet stand-ins.
struct Services {
    KeyValueStore* store = nullptr;
    Audio* audio = nullptr;
    Device* device = nullptr;
    const Settings* settings = nullptr;
    Http* http = nullptr;
    NetworkTime* networkTime = nullptr;
    Ads* ads = nullptr;
    Purchase* purchase = nullptr;   // the store of real-money offers; none: the desktop's answer
};

class World {
public:
    explicit World(Services services, std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Scenes -------------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder build);
    // Loads a scene by name between this frame's step and its drawing; false if unknown.
    bool LoadScene(const std::string& name);
    // Loads at once (for start-up and tests); objects start at the next frame.
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveScene() const { return activeScene; }
    // Called after every scene load (the profile flushes here).
    std::function<void(const std::string&)> onSceneLoaded;

    // --- Objects ------------------------------------------------------------------
    template <class T, class... Args> T& Create(Args&&... args) {
        auto object = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *object;
        Adopt(std::move(object));
        return ref;
    }
    Node& CreateNode(const std::string& name, NodeSpace space, Node* parent = nullptr);
    Node& CreateUINode(const std::string& name, Node* parent, Vec2 localPosition, Vec2 size);
    // Builds a copy of a template at a world position under a parent.
    using Template = std::function<Node&(World&, Node* parent)>;
    Node& Spawn(const Template& templ, Vec2 position, Node* parent = nullptr);
    void Destroy(Node& node);          // node and its children, at the end of the frame
    void MakePersistent(Node& node);   // node and its children survive scene loads
    void DestroyNow(Behaviour& object);
    template <class T> T* Find() const {
        for (const auto& b : behaviours) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !t->dead) return t;
        }
        return nullptr;
    }
    Node* FindNode(const std::string& name) const;

    // --- Copies kept for reuse ----------------------------------------------------
    // A rally shows the same few short-lived objects again and again. A copy marked here (its
    // root, every node under it and the behaviours named) is not freed when removed: it waits,
    // out of sight and out of every search, until Reuse takes it back. Its behaviours must not
    // bind operations (they are let go when the copy is removed). A scene load frees them.
    void KeepForReuse(const void* key, Node& root, std::initializer_list<Behaviour*> behaviours);
    struct KeptCopy {
        const void* key;
        Node* root;                              // the nodes under it come along
        std::array<Behaviour*, 4> behaviours;    // in the order KeepForReuse named them
        std::size_t behaviourCount;
        bool Waiting() const;
    };
    // A waiting copy kept under `key`, alive again under `parent`, its behaviours to start
    // again at the next frame as new ones would; nullptr when none waits. The caller sets up
    // what the copy's last use changed.
    const KeptCopy* Reuse(const void* key, Node* parent);
    // Removes a kept copy at once (its behaviours hear OnDestroy now); it waits for reuse
    // from the end of the frame. Copies made ahead of their first use are put away so.
    void PutAway(Node& root);
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours; }
    std::size_t NodeCount() const { return nodes.size(); }
    // Every node, live or waiting to be removed, in creation order.
    const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes; }

    // --- The frame ----------------------------------------------------------------
    // One frame without drawing: input, time, starts, updates, animation, physics,
    // scheduler, then a pending scene change.
    void Step(float realDelta);
    // Builds the draw list of the current state.
    void BuildDrawList(DrawList& list) const;
    // Everything the scene may show, hidden objects too, for a painter to get ready with.
    void BuildPreparationList(DrawList& list) const;

    // Whether a logical-pixel position is over a control or a blocking UI picture.
    bool IsPointerOverUI(Vec2 position) const;
    // Whether a text field has the keyboard (keys then type, they do not play).
    bool IsTyping() const { return focusedField != nullptr; }

    // --- Services -----------------------------------------------------------------
    GameTime time;
    Scheduler scheduler;
    Input input;
    Random random;
    Operations operations;
    Camera camera;
    Services services;
    Audio& audio() const { return *services.audio; }
    Device& device() const { return *services.device; }
    KeyValueStore& store() const { return *services.store; }

private:
    // One world-space thing to draw, sorted by layer before it becomes a command.
    struct DrawItem {
        int order;
        std::uint64_t seq;
        const Node* node;
        int part;           // 0 sprite, 1 trail segment, 2 particle, 3 text
        std::size_t index;  // segment or particle
    };

    void Adopt(std::unique_ptr<Behaviour> object);
    void Revive(Node& node);
    void ForgetKeptCopies();
    void StartNew();
    void UpdateBehaviours();
    void UpdateNodes(float dt);
    void PhysicsSteps(float dt);
    void TriggerContacts();
    void FindCandidatePairs();
    void DispatchPointer();
    void DispatchText();
    void Sweep();
    void UnloadScene();
    void ApplySceneChange();
    void CollectUI(const Node& node, Vec2 parentPosition, Vec2 parentScale, bool hidden, DrawList& list) const;
    void AddWorldItem(const DrawItem& item, DrawList& list) const;
    const std::vector<const Node*>& SortedUIRoots() const;
    Node* HitTest(Vec2 position, bool controlsOnly) const;

    std::map<std::string, SceneBuilder> scenes;
    std::string activeScene;
    std::string pendingScene;
    std::string buildingScene;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
    std::vector<std::unique_ptr<Behaviour>> joining;
    std::vector<std::unique_ptr<Behaviour>> startingBatch;   // joining's last batch, kept for its capacity
    std::vector<KeptCopy> keptCopies;
    bool restartPending = false;   // a reused copy's behaviours wait for Start
    std::vector<std::unique_ptr<Node>> nodes;
    std::uint64_t nextOrder = 1;
    float physicsAccumulator = 0.0f;
    using Contact = std::pair<const Node*, const Node*>;
    struct ContactBody {
        Node* node;
        Vec2 centre, half;
    };
    std::vector<Contact> overlaps;      // contacts at the last physics step, sorted
    std::vector<Contact> contactsNow;
    std::vector<ContactBody> contactBodies;
    // Broad phase, reused from step to step: bodies by their left edge, and the (listener,
    // other) index pairs whose boxes may meet, in the order the listeners hear of them.
    std::vector<std::size_t> sweepOrder;
    std::vector<std::pair<std::size_t, std::size_t>> candidatePairs;
    // Reused by every frame's draw list (kept between frames so it allocates nothing), room
    // for a busy rally's particles reserved at once.
    static constexpr std::size_t kDrawItemsReserve = 512;
    mutable std::vector<DrawItem> drawItems;
    mutable std::vector<const Node*> uiRoots;
    Node* pressedControl = nullptr;
    Node* focusedField = nullptr;
};

}  // namespace edgeball
