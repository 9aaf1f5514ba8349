// Pointer and text dispatch to UI controls, and the draw list of a frame.
#include <algorithm>

#include "platform/runtime/World.h"

namespace edgeball {

namespace {

std::vector<const Node*> SortedUIRoots(const std::vector<std::unique_ptr<Node>>& nodes) {
    std::vector<const Node*> roots;
    for (const auto& n : nodes) {
        if (n->space == NodeSpace::UI && !n->parent() && n->activeInHierarchy()) roots.push_back(n.get());
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Node* a, const Node* b) {
        return a->uiOrder != b->uiOrder ? a->uiOrder < b->uiOrder : a->creationOrder < b->creationOrder;
    });
    return roots;
}

// Depth-first in draw order; the last match is the top-most.
void CollectHits(const Node& node, Vec2 p, bool controlsOnly, Node*& hit) {
    if (!node.activeSelf() || node.dead) return;
    bool blocks = (node.button && node.button->interactable && (!controlsOnly || !node.button->belowAll)) ||
                  node.input || (node.image && node.image->raycastTarget && !controlsOnly);
    if (controlsOnly && node.image && node.image->raycastTarget) blocks = true;
    if (node.button && node.button->belowAll && controlsOnly) blocks = false;
    if (blocks && node.screenRect().Contains(p)) hit = const_cast<Node*>(&node);
    for (const Node* c : node.children()) CollectHits(*c, p, controlsOnly, hit);
}

void EraseLastUtf8(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

std::size_t Utf8Length(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

Node* World::HitTest(Vec2 position, bool controlsOnly) const {
    Node* hit = nullptr;
    for (const Node* root : SortedUIRoots(nodes)) CollectHits(*root, position, controlsOnly, hit);
    return hit;
}

bool World::IsPointerOverUI(Vec2 position) const { return HitTest(position, true) != nullptr; }

void World::DispatchPointer() {
    for (InputEvent& e : input.FrameEvents()) {
        if (e.kind == InputEvent::Kind::PointerDown) e.beganOverUI = IsPointerOverUI(e.position);
        if (e.button != 0) continue;
        if (e.kind == InputEvent::Kind::PointerDown) {
            Node* hit = HitTest(e.position, false);
            if (!hit) hit = HitTest(e.position, true);
            if (focusedField && hit != focusedField) {
                focusedField->input->focused = false;
                const std::string& endEdit = focusedField->input->onEndEdit;
                if (!endEdit.empty()) operations.Call(endEdit, 0, focusedField->name);
                focusedField = nullptr;
            }
            if (hit && hit->input) {
                focusedField = hit;
                hit->input->focused = true;
                continue;
            }
            if (hit && hit->button && hit->button->interactable) {
                pressedControl = hit;
                hit->button->pressed = true;
                const UIButton& pressed = *hit->button;
                if (!pressed.onDown.empty()) operations.Call(pressed.onDown, pressed.argument, hit->name);
            }
        } else if (e.kind == InputEvent::Kind::PointerUp && pressedControl) {
            Node* control = pressedControl;
            pressedControl = nullptr;
            UIButton& b = *control->button;
            b.pressed = false;
            if (!b.onUp.empty()) operations.Call(b.onUp, b.argument, control->name);
            if (control->activeInHierarchy() && control->screenRect().Contains(e.position) && b.interactable) {
                if (!b.onClick.empty()) operations.Call(b.onClick, b.argument, control->name);
                if (b.clickHandler) b.clickHandler();
            }
        }
    }
}

void World::DispatchText() {
    if (!focusedField || !focusedField->input) return;
    UIInputField& field = *focusedField->input;
    for (const InputEvent& e : input.FrameEvents()) {
        if (e.kind == InputEvent::Kind::Text) {
            for (std::size_t i = 0; i < e.text.size();) {
                std::size_t len = 1;
                auto c = static_cast<unsigned char>(e.text[i]);
                if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
                if (c < 0x20) { i += 1; continue; }  // no control characters in a field
                if (Utf8Length(field.text) < field.characterLimit) field.text += e.text.substr(i, len);
                i += len;
            }
        } else if (e.kind == InputEvent::Kind::KeyDown && e.key == "Backspace") {
            EraseLastUtf8(field.text);
        } else if (e.kind == InputEvent::Kind::KeyDown && e.key == "Return") {
            field.focused = false;
            Node* done = focusedField;
            focusedField = nullptr;
            if (!done->input->onEndEdit.empty()) operations.Call(done->input->onEndEdit, 0, done->name);
            return;
        }
    }
}

void World::CollectUI(const Node& node, DrawList& list) const {
    if (!node.activeSelf() || node.dead) return;
    Rect r = node.screenRect();
    if (node.image) {
        DrawCommand c;
        c.kind = node.image->sprite.empty() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Sprite;
        c.rect = r;
        c.rotationDeg = -node.localRotation;
        c.color = node.image->color;
        c.sprite = node.image->sprite;
        c.shape = node.image->shape;
        c.fillAmount = node.image->fillAmount;
        list.commands.push_back(std::move(c));
    }
    if (node.slider) {
        DrawCommand back;
        back.rect = r;
        back.color = node.slider->backColor;
        back.shape = ShapeKind::RoundedRect;
        list.commands.push_back(back);
        DrawCommand fill = back;
        fill.color = node.slider->fillColor;
        fill.fillAmount = std::clamp(node.slider->value, 0.0f, 1.0f);
        list.commands.push_back(fill);
    }
    if (node.input) {
        DrawCommand box;
        box.rect = r;
        box.color = node.input->focused ? Color::Hex(0xFFFFFF) : Color::Hex(0xEEEEEE);
        box.shape = ShapeKind::RoundedRect;
        list.commands.push_back(box);
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.rect = r;
        bool empty = node.input->text.empty();
        t.text = empty ? node.input->placeholder : node.input->text + (node.input->focused ? "|" : "");
        t.color = empty ? Color::Hex(0x888888) : Color::Hex(0x111111);
        t.fontSize = node.input->fontSize;
        list.commands.push_back(std::move(t));
    }
    if (node.text && !node.text->text.empty()) {
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.rect = r;
        t.text = node.text->text;
        t.color = node.text->color;
        t.fontSize = static_cast<int>(static_cast<float>(node.text->fontSize) * node.lossyScale().y);
        t.align = node.text->align;
        t.bold = node.text->bold;
        list.commands.push_back(std::move(t));
    }
    for (const Node* c : node.children()) CollectUI(*c, list);
}

void World::BuildDrawList(DrawList& list) const {
    list.Clear();
    list.clearColor = camera.background;
    struct Item { int order; std::uint64_t seq; DrawCommand cmd; };
    std::vector<Item> world;
    const float ppu = camera.PixelsPerUnit();
    for (const auto& n : nodes) {
        if (n->space != NodeSpace::World || !n->activeInHierarchy()) continue;
        Vec2 s = n->lossyScale();
        if (n->sprite && n->sprite->enabled) {
            DrawCommand c;
            c.kind = n->sprite->sprite.empty() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Sprite;
            c.rect = {camera.WorldToScreen(n->position()),
                      {n->sprite->size.x * std::fabs(s.x) * ppu, n->sprite->size.y * std::fabs(s.y) * ppu}};
            c.rotationDeg = -n->localRotation;
            c.color = n->sprite->color;
            c.sprite = n->sprite->sprite;
            c.flipX = n->sprite->flipX != (s.x < 0.0f);
            c.shape = n->sprite->shape;
            world.push_back({n->sprite->sortingOrder, n->creationOrder, std::move(c)});
        }
        if (n->trail && n->trail->points.size() > 1) {
            const auto& pts = n->trail->points;
            for (std::size_t i = 1; i < pts.size(); ++i) {
                DrawCommand c;
                c.kind = DrawCommand::Kind::Line;
                c.rect.center = camera.WorldToScreen(pts[i - 1].position);
                c.lineTo = camera.WorldToScreen(pts[i].position);
                float age = static_cast<float>(time.time - pts[i].born) / std::max(n->trail->time, 1e-3f);
                c.color = n->trail->color;
                c.color.a *= Clamp01(1.0f - age);
                c.lineWidth = n->trail->width * ppu * Clamp01(1.0f - age * 0.5f);
                world.push_back({n->trail->sortingOrder, n->creationOrder, std::move(c)});
            }
        }
        if (n->particles) {
            for (const auto& p : n->particles->particles) {
                DrawCommand c;
                c.shape = ShapeKind::Ellipse;
                float size = n->particles->particleSize * ppu;
                c.rect = {camera.WorldToScreen(p.position), {size, size}};
                c.color = n->particles->color;
                c.color.a *= Clamp01(p.life / std::max(p.maxLife, 1e-3f));
                world.push_back({n->particles->sortingOrder, n->creationOrder, std::move(c)});
            }
        }
        if (n->text && !n->text->text.empty()) {
            DrawCommand t;
            t.kind = DrawCommand::Kind::Text;
            t.rect = {camera.WorldToScreen(n->position()), {n->size.x * std::fabs(s.x), n->size.y * std::fabs(s.y)}};
            t.text = n->text->text;
            t.color = n->text->color;
            t.fontSize = static_cast<int>(static_cast<float>(n->text->fontSize) * std::fabs(s.y));
            t.align = n->text->align;
            t.bold = n->text->bold;
            world.push_back({n->sprite ? n->sprite->sortingOrder + 1 : 100, n->creationOrder, std::move(t)});
        }
    }
    std::stable_sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (auto& item : world) list.commands.push_back(std::move(item.cmd));
    for (const Node* root : SortedUIRoots(nodes)) CollectUI(*root, list);
}

}  // namespace edgeball
