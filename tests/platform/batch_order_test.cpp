// Draws of one texture brought together only where nothing in between overlaps them.
#include <gtest/gtest.h>

#include "platform/sdl/BatchOrder.h"

namespace edgeball {
namespace {

// The expected list holds indices into items, in the order they should be drawn.
struct OrderCase {
    const char* name;
    std::vector<DrawKey> items;
    std::vector<std::size_t> expected;
};

TEST(BatchOrder, JoinsDrawsOfATextureOnlyPastDrawsTheyDoNotOverlap) {
    // Only the addresses of these ints serve as texture keys; their equal values play no part.
    const int a = 0, b = 0, c = 0;  // three textures
    // Boxes are x, y, width and height. In the first case draw 2 at x 200 passes draw 1, which
    // ends at x 100, and joins draw 0; draw 3 then follows draw 1, giving 0, 2, 1, 3.
    const Box left{0, 0, 100, 100}, right{200, 0, 100, 100}, both{0, 0, 300, 100}, far{0, 500, 100, 100}, lower{0, 800, 100, 100};
    const std::vector<OrderCase> cases = {
        {"button faces and labels side by side", {{&a, left}, {&b, left}, {&a, right}, {&b, right}}, {0, 2, 1, 3}},
        {"a label over both faces keeps them apart", {{&a, left}, {&b, both}, {&a, right}}, {0, 1, 2}},
        {"an untextured draw joins nothing but blocks", {{&a, left}, {nullptr, right}, {&a, right}}, {0, 1, 2}},
        {"an untextured draw out of the way lets others pass", {{&a, left}, {nullptr, far}, {&a, right}}, {0, 2, 1}},
        {"a draw in the way of the second join", {{&a, left}, {&b, right}, {&a, far}, {&c, left}, {&a, right}},
         {0, 2, 1, 3, 4}},
        {"passing several batches", {{&a, left}, {&b, right}, {&c, far}, {&a, lower}}, {0, 3, 1, 2}},
        {"nothing", {}, {}},
    };
    // One object and one result vector serve all the cases, so a call must replace what the last
    // one left; the empty case would show leftovers.
    BatchOrder batching;
    std::vector<std::size_t> order;
    for (const OrderCase& k : cases) {
        batching.Order(k.items, order);
        EXPECT_EQ(order, k.expected) << k.name;
    }
}

TEST(BatchOrder, LooksOnlyAFewBatchesBack) {
    const int a = 0;
    std::vector<DrawKey> items{{&a, {0, 0, 10, 10}}};
    // Sized up front, because the keys point at its elements and growing the vector would move
    // them.
    std::vector<int> others(BatchOrder::kLookBack);
    for (std::size_t i = 0; i < others.size(); ++i) items.push_back({&others[i], {100.0f * static_cast<float>(i + 1), 0, 10, 10}});
    // This box overlaps none of the others, so only the distance back can keep it from joining.
    items.push_back({&a, {0, 500, 10, 10}});
    BatchOrder batching;
    std::vector<std::size_t> order;
    batching.Order(items, order);
    EXPECT_EQ(order.back(), items.size() - 1) << "too far back to join the first draw";
}

}  // namespace
}  // namespace edgeball
