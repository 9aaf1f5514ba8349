/*
 * Checks which trigger contacts a World reports, in which order, and whether each is an enter or a
 * stay. TriggerScene turns a list of Body values into nodes with colliders and gives each
 * listening one a ContactLog; these all write to one shared log, so the order between listeners is
 * compared too. Fixed layouts state their expected contacts by hand. The drifting crowd takes them
 * from AllPairs, which has to see the same positions as the physics step and be called once for
 * each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/World.h"

namespace edgeball {
namespace {

// Logs every contact its colliders hear of, in the order they hear of them.
class ContactLog : public Behaviour {
public:
    explicit ContactLog(World& w) : Behaviour(w, "ContactLog") {}
    // Both pointers are set by TriggerScene::Add before the first step; the handlers use them
    // without a null check.
    Node* self = nullptr;
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Node& other) override { log->push_back(self->name + ">" + other.name + " enter"); }
    void OnTriggerStay2D(Node& other) override { log->push_back(self->name + ">" + other.name + " stay"); }
};

// One number serves both shapes: the radius of a circle or the full side of a square box. The name
// is a borrowed pointer, so its text must stay in place while the Body is used.
struct Body {
    const char* name;
    Vec2 position;
    Collider2D::Shape shape;
    float radiusOrSide;
    bool listens;
};

class TriggerScene {
public:
    explicit TriggerScene(const std::vector<Body>& bodies) {
        for (const Body& b : bodies) Add(b);
        // No time passes here, so the contacts are left for the first PhysicsStep, where the
        // tables expect each one as an enter.
        world.Step(0.0f);  // starts the listeners
    }
    void Add(const Body& b) {
        Node& n = world.CreateNode(b.name, NodeSpace::World);
        n.localPosition = b.position;
        Collider2D& c = n.AddCollider();
        c.shape = b.shape;
        // Radius and size are both filled whatever the shape, so Add needs no case for each.
        c.radius = b.radiusOrSide;
        c.size = {b.radiusOrSide, b.radiusOrSide};
        if (b.listens) {
            ContactLog& listener = world.Create<ContactLog>();
            listener.self = &n;
            listener.log = &log;
            c.listener = &listener;
        }
        // Kept in order of creation, the node order in which contacts are expected and in which
        // AllPairs walks.
        nodes.push_back(&n);
    }
    // One physics step's contacts.
    std::vector<std::string> PhysicsStep() {
        log.clear();
        // A frame of exactly fixedDeltaTime, so that one call stands for one physics step.
        world.Step(world.time.fixedDeltaTime);
        return log;
    }
    World world{Services{}};
    std::vector<Node*> nodes;
    std::vector<std::string> log;
};

constexpr auto kCircle = Collider2D::Shape::Circle;
constexpr auto kBox = Collider2D::Shape::Box;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct ContactCase {
    const char* name;
    std::vector<Body> bodies;
    std::vector<std::string> contacts;  // of the first step, in the order heard
};

// GoogleTest finds this by its argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

class TriggerContacts : public ::testing::TestWithParam<ContactCase> {};

// Listeners hear of each overlap in node order (listener first, then the other body), whatever
// the bodies' places along x; boxes that only touch still meet; bodies that cannot be placed
// meet nothing, and one of unbounded size meets everything its test allows.
TEST_P(TriggerContacts, FirstStepReportsEachOverlapInNodeOrder) {
    TriggerScene scene(GetParam().bodies);
    EXPECT_EQ(scene.PhysicsStep(), GetParam().contacts);
}

// Worked distances: the ball at 0.9, 0.9 overlaps the box's bounds, but the corner at 0.5, 0.5 is
// 0.57 away, more than its radius of 0.5. In the chain, neighbours are 0.9 apart with radii adding
// up to 1, while a and c are 1.8 apart. The box of side -1 still meets a, since the half sides add
// up to -0.5 + 1 = 0.5 and the centres are 0.2 apart.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TriggerContacts,
    ::testing::Values(
        ContactCase{"apart", {{"a", {0, 0}, kCircle, 0.5f, true}, {"b", {2, 0}, kCircle, 0.5f, true}}, {}},
        ContactCase{"overlapping circles, right one first in node order",
                    {{"b", {0.6f, 0}, kCircle, 0.5f, true}, {"a", {0, 0}, kCircle, 0.5f, true}},
                    {"b>a enter", "a>b enter"}},
        ContactCase{"only the listener hears",
                    {{"quiet", {0, 0}, kBox, 1.0f, false}, {"ear", {0.3f, 0.3f}, kCircle, 0.2f, true}},
                    {"ear>quiet enter"}},
        ContactCase{"boxes touching edge to edge", {{"a", {0, 0}, kBox, 1.0f, true}, {"b", {1, 0}, kBox, 1.0f, false}},
                    {"a>b enter"}},
        ContactCase{"circle beside a box corner: boxes meet, shapes do not",
                    {{"box", {0, 0}, kBox, 1.0f, true}, {"ball", {0.9f, 0.9f}, kCircle, 0.5f, true}}, {}},
        ContactCase{"small box inside a wide one, a far one left of both",
                    {{"far", {-50, 0}, kBox, 1.0f, true},
                     {"wide", {0, 0}, kBox, 40.0f, true},
                     {"small", {15, 15}, kBox, 1.0f, true}},
                    {"wide>small enter", "small>wide enter"}},
        ContactCase{"a chain along x: each meets its neighbours only",
                    {{"c", {1.8f, 0}, kCircle, 0.5f, true},
                     {"a", {0, 0}, kCircle, 0.5f, true},
                     {"b", {0.9f, 0}, kCircle, 0.5f, true}},
                    {"c>b enter", "a>b enter", "b>c enter", "b>a enter"}},
        ContactCase{"a body at no place meets nothing",
                    {{"lost", {kNaN, 0}, kCircle, 0.5f, true}, {"a", {0, 0}, kCircle, 0.5f, true}}, {}},
        ContactCase{"a box of unbounded size meets every box",
                    {{"a", {5, 0}, kBox, 1.0f, true}, {"all", {0, 0}, kBox, kInf, true}, {"b", {-5, 0}, kBox, 1.0f, true}},
                    {"a>all enter", "all>a enter", "all>b enter", "b>all enter"}},
        ContactCase{"a box of negative size",
                    {{"neg", {0, 0}, kBox, -1.0f, true}, {"a", {0.2f, 0}, kBox, 2.0f, true}},
                    {"neg>a enter", "a>neg enter"}}),
    [](const auto& test) {
        std::string name = test.param.name;
        // Test names may not hold spaces or punctuation, so each such character becomes an
        // underscore. The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Reference: every listener tried against every other body with the exact shapes.
std::vector<std::string> AllPairs(const std::vector<Node*>& nodes, std::vector<std::string>& seen) {
    std::vector<std::string> heard;
    for (Node* a : nodes) {
        // Only a listener can be the first of a pair; the second may be silent. Two listeners that
        // meet therefore give two entries, one from each side.
        if (!a->collider->listener) continue;
        for (Node* b : nodes) {
            if (a == b) continue;
            const Collider2D& ca = *a->collider;
            const Collider2D& cb = *b->collider;
            const Vec2 d = b->position() - a->position();
            bool meet;
            if (ca.shape == kCircle && cb.shape == kCircle) {
                // Equality counts as meeting, here and in the box tests, to match the layout whose
                // boxes touch edge to edge.
                meet = std::hypot(d.x, d.y) <= ca.radius + cb.radius;
            } else {
                // At least one of the two is a box here. If ca is a circle, the roles swap and the
                // offset changes sign, so the rest can work from the box's centre.
                const Collider2D& box = ca.shape == kBox ? ca : cb;
                const Collider2D& other = ca.shape == kBox ? cb : ca;
                const Vec2 h = box.size * 0.5f;
                const Vec2 rel = ca.shape == kBox ? d : Vec2{-d.x, -d.y};  // other's centre from the box
                if (other.shape == kBox) {
                    meet = std::fabs(rel.x) <= h.x + other.size.x * 0.5f && std::fabs(rel.y) <= h.y + other.size.y * 0.5f;
                } else {
                    // Clamping the circle's centre to the box gives the box's nearest point. A
                    // centre inside the box is its own nearest point, at distance 0, and always
                    // meets.
                    const Vec2 nearest{std::clamp(rel.x, -h.x, h.x), std::clamp(rel.y, -h.y, h.y)};
                    meet = std::hypot(rel.x - nearest.x, rel.y - nearest.y) <= other.radius;
                }
            }
            if (!meet) continue;
            const std::string pair = a->name + ">" + b->name;
            // Pairs have a direction: a>b and b>a are remembered and looked up separately.
            const bool stay = std::find(seen.begin(), seen.end(), pair) != seen.end();
            heard.push_back(pair + (stay ? " stay" : " enter"));
        }
    }
    // The memory is replaced, not added to, so a pair that parts and meets again is an enter once
    // more. Cutting at the first space turns "n0>n2 enter" into "n0>n2", which works because these
    // names hold no spaces.
    seen.clear();
    for (const std::string& h : heard) seen.push_back(h.substr(0, h.find(' ')));
    return heard;
}

// Bodies drifting through one another for many steps hear exactly what trying every pair
// gives, enter and stay alike.
TEST(TriggerContacts, DriftingCrowdHearsWhatEveryPairWouldGive) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f), speed(-3.0f, 3.0f), extent(0.1f, 1.2f);
    std::vector<Body> bodies;
    std::vector<std::string> names;
    // All names are stored before any c_str is taken below; a vector that grew later could move
    // the strings and leave the Body pointers dangling.
    for (int i = 0; i < 24; ++i) names.push_back("n" + std::to_string(i));
    // Every third body is a box, 8 of 24, and the 6 with i % 4 equal to 1 do not listen, so both
    // shapes occur with and without a listener.
    for (int i = 0; i < 24; ++i)
        bodies.push_back({names[static_cast<std::size_t>(i)].c_str(), {place(random), place(random)},
                          i % 3 == 0 ? kBox : kCircle, extent(random), i % 4 != 1});
    TriggerScene scene(bodies);
    std::vector<Vec2> velocity;
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) velocity.push_back({speed(random), speed(random)});
    std::vector<std::string> seen;
    int contacts = 0;
    for (int step = 0; step < 60; ++step) {
        // Bodies are moved by hand before either side looks, so the reference and the world judge
        // the same positions.
        for (std::size_t i = 0; i < scene.nodes.size(); ++i)
            scene.nodes[i]->localPosition += velocity[i] * scene.world.time.fixedDeltaTime;
        // Must run on each step, even one without contacts, because it also updates seen, which
        // decides between enter and stay on the next one.
        const auto expected = AllPairs(scene.nodes, seen);
        ASSERT_EQ(scene.PhysicsStep(), expected) << "step " << step;
        contacts += static_cast<int>(expected.size());
    }
    // Guards against an empty success: if no bodies met, both lists would match on every step and
    // prove nothing.
    EXPECT_GT(contacts, 60);  // the crowd does meet
}

}  // namespace
}  // namespace edgeball
