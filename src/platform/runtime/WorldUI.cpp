// Pointer and text dispatch to UI controls, and the draw list of a frame.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/runtime/World.h"

namespace edgeball {

namespace {

// Depth-first in draw order; the last match is the top-most.
void CollectHits(const Node& node, Vec2 p, bool controlsOnly, Node*& hit) {
    // The return comes before the children are visited, so an inactive or dead node hides its
    // whole subtree from the pointer.
    if (!node.activeSelf() || node.dead) return;
    // Interactable buttons, input fields and raycast-target images block in both modes once the
    // next two steps have run. What controlsOnly changes is that a node whose button is belowAll
    // stops blocking, even if it also carries an image or a field.
    bool blocks = (node.button && node.button->interactable && (!controlsOnly || !node.button->belowAll)) ||
                  node.input || (node.image && node.image->raycastTarget && !controlsOnly);
    if (controlsOnly && node.image && node.image->raycastTarget) blocks = true;
    if (node.button && node.button->belowAll && controlsOnly) blocks = false;
    // Each match overwrites the one before it, and children come after their parent, so a child
    // wins over the parent it lies on. The rectangle ignores rotation passed down the tree only as
    // far as screenRect does.
    if (blocks && node.screenRect().Contains(p)) hit = const_cast<Node*>(&node);
    for (const Node* c : node.children()) CollectHits(*c, p, controlsOnly, hit);
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte and cuts there, so a whole code
// point goes at once: for C3 A9 it moves from A9 to C3 and removes both.
void EraseLastUtf8(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

// Counts the bytes that are not continuation bytes, which gives code points: the three bytes 61 C3
// A9 count as 2.
std::size_t Utf8Length(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Refills and returns the one shared uiRoots vector, so the next call overwrites the result of the
// last. HitTest and BuildDrawList both walk this order, which keeps the top-most hit the same node
// as the one drawn last.
const std::vector<const Node*>& World::SortedUIRoots() const {
    uiRoots.clear();
    for (const auto& n : nodes) {
        if (n->space == NodeSpace::UI && !n->parent() && n->activeInHierarchy()) uiRoots.push_back(n.get());
    }
    // (order, creation) is unique, so a plain sort gives the stable order without a buffer.
    std::sort(uiRoots.begin(), uiRoots.end(), [](const Node* a, const Node* b) {
        // A lower uiOrder is drawn first and so lies underneath; on a tie the node created later
        // is on top.
        return a->uiOrder != b->uiOrder ? a->uiOrder < b->uiOrder : a->creationOrder < b->creationOrder;
    });
    return uiRoots;
}

// Walks all the roots without stopping at the first match, because a later root lies over an
// earlier one. Returns null when nothing blocks at the position.
Node* World::HitTest(Vec2 position, bool controlsOnly) const {
    Node* hit = nullptr;
    for (const Node* root : SortedUIRoots()) CollectHits(*root, position, controlsOnly, hit);
    return hit;
}

bool World::IsPointerOverUI(Vec2 position) const { return HitTest(position, true) != nullptr; }

// Turns a press into focus or a held button, and the matching release into onUp and perhaps a
// click. The held button lives in pressedControl between calls, since press and release can fall
// in different frames.
void World::DispatchPointer() {
    for (InputEvent& e : input.FrameEvents()) {
        // Stored in the event itself and set for every button, so it has to come before the filter
        // on button 0.
        if (e.kind == InputEvent::Kind::PointerDown) e.beganOverUI = IsPointerOverUI(e.position);
        if (e.button != 0) continue;
        if (e.kind == InputEvent::Kind::PointerDown) {
            Node* hit = HitTest(e.position, false);
            if (!hit) hit = HitTest(e.position, true);
            // A press anywhere but on the focused field ends the edit, including one on empty
            // space. onEndEdit is called while focusedField still points to the old field; the
            // Return key path clears it first.
            if (focusedField && hit != focusedField) {
                focusedField->input->focused = false;
                const std::string& endEdit = focusedField->input->onEndEdit;
                if (!endEdit.empty()) operations.Call(endEdit, 0, focusedField->name);
                focusedField = nullptr;
            }
            if (hit && hit->input) {
                focusedField = hit;
                hit->input->focused = true;
                // A field takes the press for itself, so a button on the same node is not pressed.
                continue;
            }
            if (hit && hit->button && hit->button->interactable) {
                pressedControl = hit;
                hit->button->pressed = true;
                const UIButton& pressed = *hit->button;
                if (!pressed.onDown.empty()) operations.Call(pressed.onDown, pressed.argument, hit->name);
            }
        } else if (e.kind == InputEvent::Kind::PointerUp && pressedControl) {
            // The release goes to the control that took the press, wherever the pointer is now.
            // pressedControl is cleared before the callbacks, so they see no press in progress.
            Node* control = pressedControl;
            pressedControl = nullptr;
            UIButton& b = *control->button;
            b.pressed = false;
            if (!b.onUp.empty()) operations.Call(b.onUp, b.argument, control->name);
            // Tested after onUp, which may have switched the control off. A press dragged off the
            // control therefore gets onUp but no onClick.
            if (control->activeInHierarchy() && control->screenRect().Contains(e.position) && b.interactable) {
                if (!b.onClick.empty()) operations.Call(b.onClick, b.argument, control->name);
                if (b.clickHandler) b.clickHandler();
            }
        }
    }
}

// Applies text and key events in their order to the field that has focus on entry. A press from
// the same frame moves the typing to its field only if DispatchPointer has run before.
void World::DispatchText() {
    if (!focusedField || !focusedField->input) return;
    UIInputField& field = *focusedField->input;
    for (const InputEvent& e : input.FrameEvents()) {
        if (e.kind == InputEvent::Kind::Text) {
            for (std::size_t i = 0; i < e.text.size();) {
                std::size_t len = 1;
                auto c = static_cast<unsigned char>(e.text[i]);
                // The lead byte tells how many bytes belong to the character: 0xC3 gives 2, 0xE4
                // gives 3, 0xF0 gives 4.
                if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
                if (c < 0x20) { i += 1; continue; }  // no control characters in a field
                // The limit counts code points, not bytes. When the field is full the character is
                // dropped, but i still moves past all its bytes.
                if (Utf8Length(field.text) < field.characterLimit) field.text += e.text.substr(i, len);
                i += len;
            }
        } else if (e.kind == InputEvent::Kind::KeyDown && e.key == "Backspace") {
            EraseLastUtf8(field.text);
        } else if (e.kind == InputEvent::Kind::KeyDown && e.key == "Return") {
            // Focus is gone before onEndEdit runs, so the operation may give it to another field.
            // The return leaves the rest of the frame's events untyped.
            field.focused = false;
            Node* done = focusedField;
            focusedField = nullptr;
            if (!done->input->onEndEdit.empty()) operations.Call(done->input->onEndEdit, 0, done->name);
            return;
        }
    }
}

// Parents hand their screen position and scale down, so each node's place costs one step.
void World::CollectUI(const Node& node, Vec2 parentPosition, Vec2 parentScale, bool hidden, DrawList& list) const {
    // With hidden set, inactive nodes are walked as well, but dead ones never are.
    if (node.dead || (!node.activeSelf() && !hidden)) return;
    Vec2 scale{parentScale.x * node.localScale.x, parentScale.y * node.localScale.y};
    // The offset is scaled by the parent's scale, not the node's own: a parent at x 640 with scale
    // 2 puts a child with local x 10 at 660. A parent's rotation does not move its children.
    Vec2 position = parentPosition + Vec2{node.localPosition.x * parentScale.x, node.localPosition.y * parentScale.y};
    // A negative scale mirrors, so its size is taken without the sign: width 50 at scale -2 gives
    // 100.
    Rect r{position, {node.size.x * std::fabs(scale.x), node.size.y * std::fabs(scale.y)}};
    if (node.image) {
        DrawCommand& c = list.Add(node.image->sprite.empty() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Sprite);
        c.rect = r;
        c.rotationDeg = -node.localRotation;
        c.color = node.image->color;
        c.sprite = node.image->sprite;
        c.shape = node.image->shape;
        c.fillAmount = node.image->fillAmount;
    }
    if (node.slider) {
        DrawCommand& back = list.Add(DrawCommand::Kind::Shape);
        back.rect = r;
        back.color = node.slider->backColor;
        back.shape = ShapeKind::RoundedRect;
        DrawCommand& fill = list.Add(DrawCommand::Kind::Shape);
        fill.rect = r;
        fill.shape = ShapeKind::RoundedRect;
        fill.color = node.slider->fillColor;
        // The fill covers the same rectangle as the track and is cut by fillAmount, so a value of
        // 1.4 draws as a full bar.
        fill.fillAmount = std::clamp(node.slider->value, 0.0f, 1.0f);
    }
    if (node.input) {
        DrawCommand& box = list.Add(DrawCommand::Kind::Shape);
        box.rect = r;
        box.color = node.input->focused ? Color::Hex(0xFFFFFF) : Color::Hex(0xEEEEEE);
        box.shape = ShapeKind::RoundedRect;
        DrawCommand& t = list.Add(DrawCommand::Kind::Text);
        t.rect = r;
        bool empty = node.input->text.empty();
        t.text = empty ? node.input->placeholder : node.input->text;
        // The cursor bar goes on the drawn copy only, never into the field's own text.
        if (!empty && node.input->focused) t.text += '|';
        t.color = empty ? Color::Hex(0x888888) : Color::Hex(0x111111);
        t.fontSize = node.input->fontSize;
    }
    if (node.text && !node.text->text.empty()) {
        // The scaled size is cut to a whole number: 30 at scale 0.75 gives 22.
        const int fontSize = static_cast<int>(static_cast<float>(node.text->fontSize) * scale.y);
        auto addText = [&](Rect at, Color color) {
            DrawCommand& t = list.Add(DrawCommand::Kind::Text);
            t.rect = at;
            t.text = node.text->text;
            t.color = color;
            t.fontSize = fontSize;
            t.align = node.text->align;
            t.bold = node.text->bold;
        };
        if (node.text->outline.a > 0.0f) {
            // The outline is nine shifted copies of the text in the outline colour. The shift is
            // 3.5% of the font size but at least 2: size 40 would give 1.4 and gets 2, size 100
            // gets 3.5. The last step reaches past the ring, to (1.6, 4) when d is 2.
            const float d = std::max(2.0f, static_cast<float>(fontSize) * 0.035f);
            static constexpr Vec2 kRing[] = {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0},
                                             {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}, {0.8f, 2.0f}};
            for (Vec2 step : kRing) addText({r.center + Vec2{step.x * d, step.y * d}, r.size}, node.text->outline);
        }
        // Added after the outline copies so that it covers them.
        addText(r, node.text->color);
    }
    for (const Node* c : node.children()) CollectUI(*c, position, scale, hidden, list);
}

// Turns one DrawItem into one command. The part picks the source: 0 the sprite, 1 a trail segment,
// 2 a particle, 3 the text; index is used by parts 1 and 2.
void World::AddWorldItem(const DrawItem& item, DrawList& list) const {
    const Node& n = *item.node;
    const float ppu = camera.PixelsPerUnit();
    Vec2 s = n.lossyScale();
    if (item.part == 0) {
        DrawCommand& c = list.Add(n.sprite->sprite.empty() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Sprite);
        c.rect = {camera.WorldToScreen(n.position()),
                  {n.sprite->size.x * std::fabs(s.x) * ppu, n.sprite->size.y * std::fabs(s.y) * ppu}};
        c.rotationDeg = -n.localRotation;
        c.color = n.sprite->color;
        c.sprite = n.sprite->sprite;
        // The size above has lost the sign of the scale, so mirroring is put back here; a flipped
        // sprite under a negative scale comes out unflipped.
        c.flipX = n.sprite->flipX != (s.x < 0.0f);
        c.shape = n.sprite->shape;
    } else if (item.part == 1) {
        const auto& pts = n.trail->points;
        DrawCommand& c = list.Add(DrawCommand::Kind::Line);
        // A segment joins point index - 1 to point index, so index must be at least 1.
        c.rect.center = camera.WorldToScreen(pts[item.index - 1].position);
        c.lineTo = camera.WorldToScreen(pts[item.index].position);
        // Age is a share of the trail's time, with a floor that avoids dividing by zero. A point
        // born 0.25 s ago in a 0.5 s trail has age 0.5, so alpha is multiplied by 0.5 and width by
        // 0.75.
        float age = static_cast<float>(time.time - pts[item.index].born) / std::max(n.trail->time, 1e-3f);
        c.color = n.trail->color;
        c.color.a *= Clamp01(1.0f - age);
        c.lineWidth = n.trail->width * ppu * Clamp01(1.0f - age * 0.5f);
    } else if (item.part == 2) {
        const auto& p = n.particles->particles[item.index];
        DrawCommand& c = list.Add(DrawCommand::Kind::Shape);
        c.shape = ShapeKind::Ellipse;
        float size = n.particles->particleSize * ppu;
        c.rect = {camera.WorldToScreen(p.position), {size, size}};
        c.color = n.particles->color;
        c.color.a *= Clamp01(p.life / std::max(p.maxLife, 1e-3f));
    } else {
        DrawCommand& t = list.Add(DrawCommand::Kind::Text);
        // Unlike sprites, text is not multiplied by ppu, so its box and font size do not follow
        // the camera's zoom.
        t.rect = {camera.WorldToScreen(n.position()), {n.size.x * std::fabs(s.x), n.size.y * std::fabs(s.y)}};
        t.text = n.text->text;
        t.color = n.text->color;
        t.fontSize = static_cast<int>(static_cast<float>(n.text->fontSize) * std::fabs(s.y));
        t.align = n.text->align;
        t.bold = n.text->bold;
    }
}

// Gathers the visible world parts, sorts them and adds their commands, then adds the UI trees,
// which puts all UI over the world. drawItems is scratch storage kept between frames.
void World::BuildDrawList(DrawList& list) const {
    list.Clear();
    list.clearColor = camera.background;
    drawItems.clear();
    if (drawItems.capacity() < kDrawItemsReserve) drawItems.reserve(kDrawItemsReserve);
    for (const auto& n : nodes) {
        if (n->space != NodeSpace::World || !n->activeInHierarchy()) continue;
        const Node* node = n.get();
        if (n->sprite && n->sprite->enabled) drawItems.push_back({n->sprite->sortingOrder, n->creationOrder, node, 0, 0});
        if (n->trail && n->trail->points.size() > 1) {
            // Starts at 1 because each item is the segment ending at point i.
            for (std::size_t i = 1; i < n->trail->points.size(); ++i) {
                drawItems.push_back({n->trail->sortingOrder, n->creationOrder, node, 1, i});
            }
        }
        if (n->particles) {
            for (std::size_t i = 0; i < n->particles->particles.size(); ++i) {
                drawItems.push_back({n->particles->sortingOrder, n->creationOrder, node, 2, i});
            }
        }
        if (n->text && !n->text->text.empty()) {
            // Text on a node with a sprite sorts one step above that sprite, even if the sprite is
            // disabled; text alone sorts at 100.
            drawItems.push_back({n->sprite ? n->sprite->sortingOrder + 1 : 100, n->creationOrder, node, 3, 0});
        }
    }
    std::sort(drawItems.begin(), drawItems.end(), [](const DrawItem& a, const DrawItem& b) {
        // Part and index settle ties within a node, so no two items compare equal and the unstable
        // sort gives the same order each frame.
        return std::tie(a.order, a.seq, a.part, a.index) < std::tie(b.order, b.seq, b.part, b.index);
    });
    for (const DrawItem& item : drawItems) AddWorldItem(item, list);
    const Vec2 centre{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
    // Roots are placed from the screen centre, so a root with local position (0, 0) sits in the
    // middle.
    for (const Node* root : SortedUIRoots()) CollectUI(*root, centre, {1.0f, 1.0f}, false, list);
}

// Lists UI trees with their inactive nodes, and world sprites even when inactive or disabled, so
// sprites not yet shown are included. Nothing is sorted, as the order fields of 0 below show.
void World::BuildPreparationList(DrawList& list) const {
    list.Clear();
    const Vec2 centre{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
    for (const auto& n : nodes) {
        if (n->dead) continue;
        if (n->space == NodeSpace::UI && !n->parent()) CollectUI(*n, centre, {1.0f, 1.0f}, true, list);
        if (n->space == NodeSpace::World && n->sprite && !n->sprite->sprite.empty()) {
            AddWorldItem({0, 0, n.get(), 0, 0}, list);
        }
    }
}

}  // namespace edgeball
