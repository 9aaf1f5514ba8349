#pragma once
// The parts a scene object can carry: renderers, physics, UI widgets. Plain data, read
// and written by the game each frame; the runtime draws them and runs their physics.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/DrawList.h"
#include "platform/runtime/Math.h"

namespace edgeball {

class Behaviour;
class Node;

// A picture (or, until it has art, a shape) in the world, with tint and draw order.
struct SpriteRenderer {
    std::string sprite;
    Color color;
    int sortingOrder = 0;
    bool enabled = true;
    bool flipX = false;
    Vec2 size{1.0f, 1.0f};            // world units at scale 1
    ShapeKind shape = ShapeKind::Rect;  // drawn when the picture is missing or empty
};

// A first-in first-out row that keeps its storage: a trail adding a point and dropping its
// oldest every frame allocates nothing once it has grown to its length.
template <class T> class Ring {
public:
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](std::size_t i) const { return slots[(head + i) % slots.size()]; }
    const T& front() const { return slots[head]; }
    const T& back() const { return (*this)[count - 1]; }
    void push_back(const T& value) {
        if (count == slots.size()) Grow();
        slots[(head + count) % slots.size()] = value;
        ++count;
    }
    void pop_front() {
        head = (head + 1) % slots.size();
        --count;
    }
    void clear() { head = count = 0; }

private:
    void Grow() {
        std::vector<T> bigger(std::max<std::size_t>(8, slots.size() * 2));
        for (std::size_t i = 0; i < count; ++i) bigger[i] = (*this)[i];
        slots.swap(bigger);
        head = 0;
    }
    std::vector<T> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

// A fading line behind a moving object.
struct TrailRenderer {
    float time = 0.2f;                // seconds a point lives
    float width = 0.1f;               // world units
    Color color;
    bool emitting = true;
    int sortingOrder = 0;
    struct Point { Vec2 position; double born; };
    Ring<Point> points;
    void Clear() { points.clear(); }
};

// An overlap area for trigger contacts; reported to the listener at physics steps.
struct Collider2D {
    enum class Shape { Circle, Box } shape = Shape::Circle;
    float radius = 0.1f;
    Vec2 size{0.2f, 0.2f};
    Vec2 offset;
    std::string tag;
    bool enabled = true;
    Behaviour* listener = nullptr;    // gets OnTriggerEnter2D / OnTriggerStay2D
};

// A point mass with gravity for things that are thrown (floating texts, effects).
struct Rigidbody2D {
    Vec2 velocity;
    float gravityScale = 1.0f;
    bool simulated = true;
    void AddImpulse(Vec2 impulse) { velocity += impulse; }  // unit mass
};

// A burst of small particles.
struct ParticleSystem {
    struct Particle { Vec2 position; Vec2 velocity; float life; float maxLife; };
    std::vector<Particle> particles;
    Color color = Color::White();
    float speed = 2.0f;
    float lifetime = 0.5f;
    float particleSize = 0.06f;
    int sortingOrder = 10;
    int burstCount = 12;
    bool playRequested = false;
    void Play() { playRequested = true; }
    bool IsAlive() const { return !particles.empty() || playRequested; }
};

// Screen-space widgets. UI nodes place themselves in logical pixels relative to the parent.
struct UIText {
    std::string text;
    int fontSize = 40;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline = Color::Clear();   // a ring and a drop under the text, unless clear
};

struct UIImage {
    std::string sprite;
    Color color = Color::White();
    ShapeKind shape = ShapeKind::Rect;
    float fillAmount = 1.0f;
    bool raycastTarget = false;       // whether it blocks the pointer like a control
};

// A pressable control bound to named operations (see Operations).
struct UIButton {
    std::string onClick;              // operation called on click (pointer up over the button)
    std::string onDown;               // pointer down
    std::string onUp;                 // pointer up, wherever it is
    int argument = 0;
    bool hasArgument = false;
    bool interactable = true;
    bool pressed = false;
    bool belowAll = false;            // the whole-screen control: never counts as "over UI"
    std::function<void()> clickHandler;  // for controls built in code, in addition to onClick
};

struct UISlider {
    float value = 0.0f;               // 0..1
    Color fillColor = Color::Hex(0x44CC44);
    Color backColor = Color::Hex(0x222222, 0.8f);
};

struct UIInputField {
    std::string text;
    std::size_t characterLimit = 12;
    bool focused = false;
    std::string placeholder;
    std::string onEndEdit;            // operation called when editing ends
    int fontSize = 48;
};

}  // namespace edgeball
