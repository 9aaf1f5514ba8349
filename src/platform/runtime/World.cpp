/*
 * Runs the frame and owns the scene's behaviours and nodes. New behaviours wait in `joining` until
 * StartNew moves them to `behaviours`; removal only sets `dead`, and Sweep later unbinds and
 * frees, so pointers taken during a frame hold until then. Objects marked by KeepForReuse are
 * parked by Sweep instead of freed, and Reuse brings them back. Step fixes the order of the stages
 * and leaves the sweep and the scene change to the end, when no stage is still walking the lists.
 */
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace edgeball {

Vec2 Camera::WorldToScreen(Vec2 world) const {
    float ppu = PixelsPerUnit();
    // Screen y grows downwards, hence the minus. With orthographicSize 5 the screen is 10 units
    // high, so a point 1 unit above the camera lands a tenth of the screen height above the
    // centre.
    return {kScreenWidth * 0.5f + (world.x - position.x) * ppu, kScreenHeight * 0.5f - (world.y - position.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    return {position.x + (screen.x - kScreenWidth * 0.5f) / ppu, position.y - (screen.y - kScreenHeight * 0.5f) / ppu};
}

World::World(Services s, std::uint64_t seed) : random(seed), services(s) {
    // Shared by every World built without audio or a device, and alive until the program ends. The
    // other services stay null when none is passed.
    static SilentAudio silentAudio;
    static HeadlessDevice headlessDevice;
    if (!services.audio) services.audio = &silentAudio;
    if (!services.device) services.device = &headlessDevice;
}

World::~World() {
    // Callbacks are dropped here, while the scheduler and the operations still exist; OnDestroy is
    // not called on this way out.
    for (auto& b : behaviours) {
        scheduler.CancelAll(b.get());
        operations.UnregisterAll(b.get());
    }
    for (auto& b : joining) operations.UnregisterAll(b.get());
}

void World::RegisterScene(const std::string& name, SceneBuilder build) { scenes[name] = std::move(build); }

bool World::LoadScene(const std::string& name) {
    if (!scenes.count(name)) {
        spdlog::error("unknown scene '{}'", name);
        return false;
    }
    // Only noted here: a second request before the change is applied replaces the first.
    pendingScene = name;
    return true;
}

bool World::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    // Frees the old scene's objects at once, so call this only when nothing is walking the
    // behaviours or nodes.
    ApplySceneChange();
    return true;
}

void World::Adopt(std::unique_ptr<Behaviour> object) {
    object->sceneName = buildingScene.empty() ? activeScene : buildingScene;
    object->creationOrder = nextOrder++;
    // Goes to `joining`, never straight to `behaviours`, so creating an object from Start or
    // Update does not move the vector being walked.
    joining.push_back(std::move(object));
}

Node& World::CreateNode(const std::string& name, NodeSpace space, Node* parent) {
    auto node = std::make_unique<Node>(name, space);
    node->sceneName = buildingScene.empty() ? activeScene : buildingScene;
    node->creationOrder = nextOrder++;
    if (parent) node->SetParent(parent);
    // The node lives on the heap, so the reference stays good when `nodes` grows.
    Node& ref = *node;
    nodes.push_back(std::move(node));
    return ref;
}

Node& World::CreateUINode(const std::string& name, Node* parent, Vec2 localPosition, Vec2 size) {
    Node& n = CreateNode(name, NodeSpace::UI, parent);
    n.localPosition = localPosition;
    n.size = size;
    return n;
}

Node& World::Spawn(const Template& templ, Vec2 position, Node* parent) {
    Node& n = templ(*this, parent);
    n.SetPosition(position);
    return n;
}

void World::Destroy(Node& node) {
    // Only a mark: the memory stays until Sweep.
    node.dead = true;
    Node::HierarchyChanged();
    for (Node* c : node.children()) Destroy(*c);
}

void World::MakePersistent(Node& node) {
    // UnloadScene removes nodes by scene name, so an empty one keeps a node alive. Children
    // attached later are not covered.
    node.sceneName.clear();
    for (Node* c : node.children()) MakePersistent(*c);
}

void World::DestroyNow(Behaviour& object) {
    object.dead = true;
    // Sweeps everything marked dead so far, not just this object. Unless it is pooled, the
    // reference is dangling afterwards.
    Sweep();
}

void World::KeepForReuse(const void* key, Node& root, std::initializer_list<Behaviour*> kept) {
    KeptCopy copy{key, &root, {}, 0};
    for (Behaviour* b : kept) {
        // Null entries and any beyond the fourth are skipped and remain ordinary objects.
        if (b == nullptr || copy.behaviourCount == copy.behaviours.size()) continue;
        b->pooled = true;
        copy.behaviours[copy.behaviourCount++] = b;
    }
    // The lambda takes itself as an argument in order to recurse. Only nodes under the root at
    // this moment are marked.
    auto mark = [](auto& self, Node& n) -> void {
        n.pooled = true;
        for (Node* c : n.children()) self(self, *c);
    };
    mark(mark, root);
    keptCopies.push_back(copy);
}

bool World::KeptCopy::Waiting() const {
    // Tests `parked`, not `dead`: a copy removed this frame is dead at once but cannot be reused
    // until Sweep has unlinked and parked its root.
    if (!root->parked) return false;
    for (std::size_t i = 0; i < behaviourCount; ++i)
        if (!behaviours[i]->parked) return false;
    return true;
}

void World::Revive(Node& node) {
    node.dead = false;
    node.parked = false;
    // A fresh number, as a new node would get, although the node keeps its old place in `nodes`.
    node.creationOrder = nextOrder++;
    for (Node* c : node.children()) Revive(*c);
}

const World::KeptCopy* World::Reuse(const void* key, Node* parent) {
    for (KeptCopy& copy : keptCopies) {
        if (copy.key != key || !copy.Waiting()) continue;
        Revive(*copy.root);
        for (std::size_t i = 0; i < copy.behaviourCount; ++i) {
            Behaviour& b = *copy.behaviours[i];
            b.dead = b.parked = b.started = false;
            b.enabled = true;
            b.creationOrder = nextOrder++;
        }
        // These behaviours usually sit in `behaviours` already, so an empty `joining` would
        // otherwise let StartNew skip them.
        restartPending = true;
        Node::HierarchyChanged();
        copy.root->SetParent(parent);
        // Points into `keptCopies`: use it before the next KeepForReuse, which may move the
        // entries, or a scene load, which clears them.
        return &copy;
    }
    return nullptr;
}

void World::PutAway(Node& root) {
    for (KeptCopy& copy : keptCopies) {
        if (copy.root != &root) continue;
        Destroy(root);
        for (std::size_t i = 0; i < copy.behaviourCount; ++i) {
            Behaviour& b = *copy.behaviours[i];
            // Already let go of, so a repeated call does not bring a second OnDestroy.
            if (b.parked) continue;
            scheduler.CancelAll(&b);
            operations.UnregisterAll(&b);
            b.OnDestroy();
            // Parked at once so that Sweep passes over it. The root is parked only by Sweep, which
            // holds the whole copy back until then.
            b.dead = b.parked = true;
        }
        return;
    }
}

// Kept copies become plain objects again, freed with the rest of their scene.
void World::ForgetKeptCopies() {
    for (auto& n : nodes) n->pooled = n->parked = false;
    // `parked` stays set on behaviours: Sweep then frees those already let go of without calling
    // OnDestroy again.
    for (auto& b : behaviours) b->pooled = false;
    for (auto& b : joining) b->pooled = false;
    keptCopies.clear();
}

Node* World::FindNode(const std::string& name) const {
    for (const auto& n : nodes) {
        if (!n->dead && n->name == name) return n.get();
    }
    return nullptr;
}

void World::Step(float realDelta) {
    input.BeginFrame();
    time.Advance(realDelta);
    // Before the updates, so that a behaviour has had Start by its first Update.
    StartNew();
    DispatchPointer();
    DispatchText();
    UpdateBehaviours();
    UpdateNodes(time.deltaTime);
    PhysicsSteps(time.deltaTime);
    scheduler.RunDue(time.time);
    Sweep();
    ApplySceneChange();
}

void World::StartNew() {
    // Objects created while starting join too, and start in the same pass.
    while (!joining.empty() || restartPending) {
        restartPending = false;
        startingBatch.swap(joining);
        for (auto& b : startingBatch) behaviours.push_back(std::move(b));
        startingBatch.clear();
        // Walks all behaviours, not just the new batch, because reused ones are already among them
        // with `started` cleared.
        for (auto& b : behaviours) {
            if (!b->started && !b->dead) {
                b->started = true;
                b->Start();
            }
        }
    }
}

void World::UpdateBehaviours() {
    // Objects created during updates join at the next frame; removed ones are skipped.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i].get();
        // The `started` test also holds back a copy reused earlier in this stage until the next
        // frame has started it.
        if (b->dead || !b->enabled || !b->started) continue;
        b->Update();
    }
}

void World::UpdateNodes(float dt) {
    // Index and fixed count: nodes added during the walk may move the vector, and they wait for
    // the next frame.
    const std::size_t count = nodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* n = nodes[i].get();
        if ((!n->animator && !n->trail && !n->particles) || !n->activeInHierarchy()) continue;
        if (n->animator) n->animator->Update(dt);
        if (n->trail) {
            auto& pts = n->trail->points;
            // With no time passing, no points are added, so a paused game does not pile them up.
            if (n->trail->emitting && dt > 0.0f) pts.push_back({n->position(), time.time});
            while (!pts.empty() && time.time - pts.front().born > n->trail->time) pts.pop_front();
        }
        if (n->particles) {
            ParticleSystem& ps = *n->particles;
            if (ps.playRequested) {
                ps.playRequested = false;
                // A negative count cast to size_t would ask for an enormous reserve.
                ps.particles.reserve(ps.particles.size() + static_cast<std::size_t>(std::max(ps.burstCount, 0)));
                for (int k = 0; k < ps.burstCount; ++k) {
                    float angle = random.Range(0.0f, 6.2831853f);
                    // Between half and full speed: a system speed of 4 gives 2 to 4, in any
                    // direction of the circle.
                    float speed = ps.speed * random.Range(0.5f, 1.0f);
                    ps.particles.push_back({n->position(), {std::cos(angle) * speed, std::sin(angle) * speed},
                                            ps.lifetime, ps.lifetime});
                }
            }
            for (auto& p : ps.particles) {
                p.position += p.velocity * dt;
                p.life -= dt;
            }
            std::erase_if(ps.particles, [](const auto& p) { return p.life <= 0.0f; });
        }
    }
}

void World::PhysicsSteps(float dt) {
    // Time left over carries to the next frame: with a fixed step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01.
    physicsAccumulator += dt;
    constexpr int kMaxSteps = 16;
    int steps = 0;
    while (physicsAccumulator >= time.fixedDeltaTime && steps < kMaxSteps) {
        physicsAccumulator -= time.fixedDeltaTime;
        ++steps;
        const float h = time.fixedDeltaTime;
        for (auto& n : nodes) {
            if (!n->body || !n->body->simulated || !n->activeInHierarchy()) continue;
            // Velocity changes before the move, so each step already travels at its new speed.
            n->body->velocity.y -= 9.81f * n->body->gravityScale * h;
            Vec2 move = n->body->velocity * h;
            // One unit is 100 pixels: a move of (0.02, 0.04) becomes (2, -4).
            if (n->space == NodeSpace::UI) move.y = -move.y * 100.0f, move.x *= 100.0f;  // UI: pixels, y down
            n->localPosition += move;
        }
        // After the node loop, since a listener that creates nodes could move the vector. Testing
        // at every step also catches contacts that last less than a frame.
        TriggerContacts();
    }
    // After a very long frame the rest is dropped, so physics falls behind rather than spending
    // the coming frames catching up.
    if (steps == kMaxSteps) physicsAccumulator = 0.0f;
}

namespace {

Vec2 HalfExtents(const Collider2D& c) {
    return c.shape == Collider2D::Shape::Circle ? Vec2{c.radius, c.radius} : c.size * 0.5f;
}

bool BoxesMeet(Vec2 pa, Vec2 ha, Vec2 pb, Vec2 hb) {
    // Edges that just touch count as meeting.
    return std::fabs(pa.x - pb.x) <= ha.x + hb.x && std::fabs(pa.y - pb.y) <= ha.y + hb.y;
}

bool Overlap(const Collider2D& ca, Vec2 pa, const Collider2D& cb, Vec2 pb) {
    if (ca.shape == Collider2D::Shape::Circle && cb.shape == Collider2D::Shape::Circle) {
        return Distance(pa, pb) <= ca.radius + cb.radius;
    }
    if (ca.shape == Collider2D::Shape::Box && cb.shape == Collider2D::Shape::Box) {
        return BoxesMeet(pa, HalfExtents(ca), pb, HalfExtents(cb));
    }
    // Circle against box: nearest point of the box to the circle's centre.
    const bool aIsCircle = ca.shape == Collider2D::Shape::Circle;
    Vec2 c = aIsCircle ? pa : pb;
    Vec2 boxCenter = aIsCircle ? pb : pa;
    Vec2 h = HalfExtents(aIsCircle ? cb : ca);
    float r = aIsCircle ? ca.radius : cb.radius;
    // For a box at (0, 0) with half size (2, 1) and a circle at (3, 1.5), the nearest point is (2,
    // 1), about 1.12 away: radius 1 misses, 1.2 hits. A centre inside the box is its own nearest
    // point, at distance 0.
    Vec2 nearest{std::clamp(c.x, boxCenter.x - h.x, boxCenter.x + h.x),
                 std::clamp(c.y, boxCenter.y - h.y, boxCenter.y + h.y)};
    return Distance(c, nearest) <= r;
}

}  // namespace

// Every collider's centre and bounding box once; a sweep along x finds the pairs whose boxes
// meet, and only those get the exact test. Listeners hear of contacts in node order, as if
// every pair had been tried. Contacts of the previous step are a sorted list.
void World::TriggerContacts() {
    contactBodies.clear();
    for (auto& n : nodes) {
        if (!n->collider || !n->collider->enabled || !n->activeInHierarchy()) continue;
        contactBodies.push_back({n.get(), n->position() + n->collider->offset, HalfExtents(*n->collider)});
    }
    FindCandidatePairs();
    contactsNow.clear();
    // An index no pair has, so the first pair looks up its listener.
    std::size_t current = contactBodies.size();
    Behaviour* listener = nullptr;
    for (const auto& [ai, bi] : candidatePairs) {
        const ContactBody& a = contactBodies[ai];
        const ContactBody& b = contactBodies[bi];
        if (ai != current) {
            current = ai;
            listener = a.node->collider->listener;
            if (listener && listener->dead) listener = nullptr;
        }
        if (!listener || !Overlap(*a.node->collider, a.centre, *b.node->collider, b.centre)) continue;
        // Ordered as (listener's node, other): the reversed pair is a contact of its own, for the
        // other collider's listener.
        Contact key{a.node, b.node};
        contactsNow.push_back(key);
        // `overlaps` still holds the previous step here; it is replaced only after every listener
        // has been told.
        if (std::binary_search(overlaps.begin(), overlaps.end(), key)) listener->OnTriggerStay2D(*b.node);
        else listener->OnTriggerEnter2D(*b.node);
    }
    // Sorted by address for the next step's binary search, which is not the order in which
    // listeners were called.
    std::sort(contactsNow.begin(), contactsNow.end());
    overlaps.swap(contactsNow);
}

// Both orders of every pair of bodies whose boxes meet, sorted by (listener, other) index.
// Bodies whose boxes are not finite (or of negative size) cannot be swept; they are tried
// against every body.
void World::FindCandidatePairs() {
    candidatePairs.clear();
    sweepOrder.clear();
    auto left = [this](std::size_t i) { return contactBodies[i].centre.x - contactBodies[i].half.x; };
    auto right = [this](std::size_t i) { return contactBodies[i].centre.x + contactBodies[i].half.x; };
    // A NaN edge would break the ordering std::sort relies on, so such bodies stay out of the
    // sweep.
    auto sweepable = [&](std::size_t i) {
        return std::isfinite(left(i)) && std::isfinite(right(i)) && contactBodies[i].half.x >= 0.0f;
    };
    auto tryPair = [this](std::size_t i, std::size_t j) {
        const ContactBody& a = contactBodies[i];
        const ContactBody& b = contactBodies[j];
        if (!BoxesMeet(a.centre, a.half, b.centre, b.half)) return;
        candidatePairs.emplace_back(i, j);
        candidatePairs.emplace_back(j, i);
    };
    // The edges and the exact test round; the sweep reaches this far past an edge so that it
    // never misses a pair the exact test would take.
    float extent = 0.0f;
    for (std::size_t i = 0; i < contactBodies.size(); ++i) {
        if (!sweepable(i)) continue;
        sweepOrder.push_back(i);
        extent = std::max(extent, std::fabs(contactBodies[i].centre.x) + std::fabs(contactBodies[i].half.x));
    }
    // Grows with the coordinates, as float rounding does: an extent of 10 gives about 0.0001.
    const float slack = 1e-5f * extent + 1e-6f;
    for (std::size_t i = 0; i < contactBodies.size(); ++i) {
        if (sweepable(i)) continue;
        for (std::size_t j = 0; j < contactBodies.size(); ++j) {
            // Two unsweepable bodies meet in this loop twice, so the pair is taken only from the
            // lower index: 1 and 3 are tried at i = 1 and skipped at i = 3.
            if (j != i && (sweepable(j) || j > i)) tryPair(i, j);
        }
    }
    std::sort(sweepOrder.begin(), sweepOrder.end(), [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
    for (std::size_t k = 0; k < sweepOrder.size(); ++k) {
        const float reach = right(sweepOrder[k]) + slack;
        // Left edges ascend, so the first one beyond reach ends the search: with reach 3 and edges
        // 1, 2.5 and 4, it stops at 4.
        for (std::size_t m = k + 1; m < sweepOrder.size() && left(sweepOrder[m]) <= reach; ++m)
            tryPair(sweepOrder[k], sweepOrder[m]);
    }
    // TriggerContacts relies on this grouping by first index to look up each listener once.
    std::sort(candidatePairs.begin(), candidatePairs.end());
}

void World::Sweep() {
    // Removed objects of a copy kept for reuse are let go of like the others, then parked.
    const auto freed = [](const auto& object) { return object->dead && !object->pooled; };
    for (auto& b : behaviours) {
        if (b->dead && !b->parked) {
            scheduler.CancelAll(b.get());
            operations.UnregisterAll(b.get());
            b->OnDestroy();
            b->parked = b->pooled;
        }
    }
    // Freed only after the whole loop, so an OnDestroy can still reach another behaviour removed
    // in the same sweep.
    std::erase_if(behaviours, freed);   // parked ones too, once a scene load lets them go
    // Start has not run on these, so they go without OnDestroy.
    for (auto& b : joining) {
        if (!b->dead || b->parked) continue;
        scheduler.CancelAll(b.get());
        operations.UnregisterAll(b.get());
        b->parked = b->pooled;
    }
    std::erase_if(joining, freed);

    // Parked nodes do not count, or every frame with a waiting copy would do the full pass below.
    bool anyNode = std::any_of(nodes.begin(), nodes.end(), [](const auto& n) { return n->dead && !n->parked; });
    if (!anyNode) return;
    // Kept (parked) nodes stay in memory without being alive.
    const auto inMemory = [](const Node* n) { return !n->dead || n->pooled; };
    for (auto& n : nodes) {
        // A node that stays leaves a parent that goes; one that goes leaves a parent that stays.
        // A kept copy holds together, and nothing freed stays linked to it.
        Node* parent = n->parent();
        if (parent && (inMemory(parent) != inMemory(n.get()) ||
                       (parent->dead != n->dead && !(parent->pooled && n->pooled))))
            n->SetParent(nullptr);
        if (!n->dead) continue;
        // Raw pointers to a dead node are cleared before it is freed or parked.
        if (pressedControl == n.get()) pressedControl = nullptr;
        if (focusedField == n.get()) focusedField = nullptr;
    }
    // Besides dangling, a leftover contact could make a reused node's first touch arrive as Stay
    // instead of Enter.
    std::erase_if(overlaps, [](const Contact& c) { return c.first->dead || c.second->dead; });
    // Nobody keeps showing a screen object that is gone, started or not.
    auto forgetGone = [](auto& b) { std::erase_if(b->exposed, [](const auto& e) { return e.second && e.second->dead; }); };
    for (auto& b : behaviours) forgetGone(b);
    for (auto& b : joining) forgetGone(b);
    // From here on a kept copy can count as waiting.
    for (auto& n : nodes) n->parked = n->dead && n->pooled;
    std::erase_if(nodes, freed);
}

void World::UnloadScene() {
    for (auto& b : behaviours) {
        if (!b->persistent) b->dead = true;
    }
    for (auto& b : joining) {
        if (!b->persistent) b->dead = true;
    }
    for (auto& n : nodes) {
        // The empty name is tested first because activeScene is itself empty before the first
        // load, and would match persistent nodes.
        if (n->sceneName != "" && n->sceneName == activeScene) n->dead = true;
    }
    Node::HierarchyChanged();
    // Must come before Sweep, which would otherwise park the pooled objects again instead of
    // freeing them.
    ForgetKeptCopies();
    for (auto& b : behaviours) {
        // Only survivors hear this, while the departing objects are still in memory and can be let
        // go of.
        if (!b->dead) b->OnSceneUnloading();
    }
    for (auto& b : joining) {
        if (!b->dead) b->OnSceneUnloading();
    }
    Sweep();
}

void World::ApplySceneChange() {
    if (pendingScene.empty()) return;
    std::string next;
    // Emptied before the builder runs, so a LoadScene called from it or from onSceneLoaded is kept
    // for the next change.
    next.swap(pendingScene);
    UnloadScene();
    activeScene = next;
    buildingScene = next;
    // LoadScene has checked the name, so the lookup finds a registered builder rather than adding
    // an empty one.
    scenes[next](*this);
    buildingScene.clear();
    spdlog::info("scene '{}' loaded", next);
    if (onSceneLoaded) onSceneLoaded(next);
}

}  // namespace edgeball
