#pragma once
// A scene object: a transform in a parent tree, plus the components it carries.
// World nodes live in table units (y up); UI nodes in logical pixels (y down).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Animator.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/Math.h"

namespace edgeball {

enum class NodeSpace { World, UI };

class Node {
public:
    Node(std::string nodeName, NodeSpace nodeSpace) : name(std::move(nodeName)), space(nodeSpace) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    const NodeSpace space;
    std::string tag;

    // Local transform. World: table units; UI: pixels from the parent's centre, y down.
    Vec2 localPosition;
    Vec2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;   // degrees, counter-clockwise in the world
    Vec2 size{100.0f, 100.0f};    // UI only: width and height in pixels at scale 1
    int uiOrder = 0;              // UI roots: higher draws above (and takes the pointer first)

    void SetActive(bool value) {
        if (value != active) ++hierarchyEpoch;
        active = value;
    }
    bool activeSelf() const { return active; }
    // Active with every parent, and not removed; remembered until any node is shown, hidden,
    // moved to another parent or removed.
    bool activeInHierarchy() const;
    // Tells every node that one was removed (set dead) and their remembered state is old.
    static void HierarchyChanged() { ++hierarchyEpoch; }

    Node* parent() const { return parentNode; }
    const std::vector<Node*>& children() const { return childNodes; }
    void SetParent(Node* newParent);
    // First child with the name, searched depth-first.
    Node* Find(std::string_view childName) const;

    Vec2 position() const;        // world position (world nodes) or screen centre (UI nodes)
    void SetPosition(Vec2 worldPosition);
    Vec2 lossyScale() const;
    Rect screenRect() const;      // UI nodes: their rectangle on the logical screen

    // Components, created on first use with Add*.
    std::unique_ptr<SpriteRenderer> sprite;
    std::unique_ptr<TrailRenderer> trail;
    std::unique_ptr<Collider2D> collider;
    std::unique_ptr<Rigidbody2D> body;
    std::unique_ptr<ParticleSystem> particles;
    std::unique_ptr<Animator> animator;
    std::unique_ptr<UIText> text;
    std::unique_ptr<UIImage> image;
    std::unique_ptr<UIButton> button;
    std::unique_ptr<UISlider> slider;
    std::unique_ptr<UIInputField> input;

    SpriteRenderer& AddSprite() { return Add(sprite); }
    TrailRenderer& AddTrail() { return Add(trail); }
    Collider2D& AddCollider() { return Add(collider); }
    Rigidbody2D& AddBody() { return Add(body); }
    ParticleSystem& AddParticles() { return Add(particles); }
    Animator& AddAnimator() { return Add(animator); }
    UIText& AddText() { return Add(text); }
    UIImage& AddImage() { return Add(image); }
    UIButton& AddButton() { return Add(button); }
    UISlider& AddSlider() { return Add(slider); }
    UIInputField& AddInputField() { return Add(input); }

    // Bookkeeping owned by the World.
    std::string sceneName;
    bool dead = false;
    bool pooled = false;   // part of a copy kept for reuse (World::KeepForReuse)
    bool parked = false;   // removed and waiting for reuse
    std::uint64_t creationOrder = 0;

private:
    template <class T> T& Add(std::unique_ptr<T>& slot) {
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    static inline std::uint64_t hierarchyEpoch = 1;
    bool active = true;
    mutable bool activeCached = false;
    mutable std::uint64_t activeEpoch = 0;
    Node* parentNode = nullptr;
    std::vector<Node*> childNodes;
};

}  // namespace edgeball
