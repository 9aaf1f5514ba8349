/*
 * Links nodes into a tree and works out activity, scale and position by walking up the parents.
 * Placement is recomputed on every call, while activity is cached against a counter shared by all
 * nodes, so one change makes every cache stale.
 */
#include "platform/runtime/Node.h"

#include <algorithm>
#include <cmath>

namespace edgeball {

bool Node::activeInHierarchy() const {
    // The counter starts at 1 and a node's stored epoch at 0, so the first call always computes.
    if (activeEpoch == hierarchyEpoch) return activeCached;
    activeCached = active && !dead && (!parentNode || parentNode->activeInHierarchy());
    activeEpoch = hierarchyEpoch;
    return activeCached;
}

// The local transform is kept, so the node may shift on screen. newParent must not lie below this
// node, or the upward walks would never end.
void Node::SetParent(Node* newParent) {
    ++hierarchyEpoch;
    if (parentNode) {
        auto& siblings = parentNode->childNodes;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parentNode = newParent;
    if (newParent) newParent->childNodes.push_back(this);
}

Node* Node::Find(std::string_view childName) const {
    // Direct children come first, so a near match beats a deeper one under an earlier sibling.
    for (Node* c : childNodes) {
        if (c->name == childName) return c;
    }
    for (Node* c : childNodes) {
        if (Node* found = c->Find(childName)) return found;
    }
    return nullptr;
}

Vec2 Node::lossyScale() const {
    Vec2 s = localScale;
    for (const Node* p = parentNode; p; p = p->parentNode) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
    }
    return s;
}

Vec2 Node::position() const {
    if (!parentNode) {
        // A UI root at (0, 0) sits at (540, 960).
        return space == NodeSpace::UI ? Vec2{kScreenWidth * 0.5f, kScreenHeight * 0.5f} + localPosition
                                      : localPosition;
    }
    Vec2 ps = parentNode->lossyScale();
    Vec2 offset{localPosition.x * ps.x, localPosition.y * ps.y};
    if (space == NodeSpace::World && parentNode->localRotation != 0.0f) {
        float r = parentNode->localRotation * 3.14159265f / 180.0f;
        offset = {offset.x * std::cos(r) - offset.y * std::sin(r), offset.x * std::sin(r) + offset.y * std::cos(r)};
    }
    return parentNode->position() + offset;
}

void Node::SetPosition(Vec2 worldPosition) {
    if (!parentNode) {
        localPosition = space == NodeSpace::UI ? worldPosition - Vec2{kScreenWidth * 0.5f, kScreenHeight * 0.5f}
                                               : worldPosition;
        return;
    }
    Vec2 ps = parentNode->lossyScale();
    Vec2 d = worldPosition - parentNode->position();
    localPosition = {ps.x != 0.0f ? d.x / ps.x : 0.0f, ps.y != 0.0f ? d.y / ps.y : 0.0f};
}

Rect Node::screenRect() const {
    Vec2 s = lossyScale();
    // Mirrored (negative) scales must still give the positive size Rect::Contains needs.
    return Rect{position(), {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

}  // namespace edgeball
