#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/runtime/Components.h"

namespace edgeball {
namespace {

struct RingCase {
    const char* name;
    std::vector<int> steps;  // n > 0: push n values; n < 0: drop the -n oldest; 0: clear
};

class RingOrder : public ::testing::TestWithParam<RingCase> {};

// A ring holds what a first-in first-out queue holds, in the same order, when it grows while
// wrapped round its storage, after it is emptied and when it is refilled.
TEST_P(RingOrder, HoldsWhatAQueueHolds) {
    Ring<int> ring;
    std::deque<int> queue;
    int next = 0;
    for (int step : GetParam().steps) {
        if (step == 0) {
            ring.clear();
            queue.clear();
        }
        for (int k = 0; k < step; ++k, ++next) {
            ring.push_back(next);
            queue.push_back(next);
        }
        for (int k = 0; k < -step; ++k) {
            ring.pop_front();
            queue.pop_front();
        }
        ASSERT_EQ(ring.size(), queue.size());
        for (std::size_t i = 0; i < queue.size(); ++i) ASSERT_EQ(ring[i], queue[i]) << "at " << i;
        if (!queue.empty()) {
            EXPECT_EQ(ring.front(), queue.front());
            EXPECT_EQ(ring.back(), queue.back());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, RingOrder,
                         ::testing::Values(RingCase{"fills_then_grows", {5, 3, 20}},
                                           RingCase{"grows_while_wrapped", {8, -6, 5, 10}},
                                           RingCase{"slides_like_a_trail", {6, -1, 1, -1, 1, -3, 9, -9, 1, 1}},
                                           RingCase{"refills_after_clear", {7, -2, 0, 12, -12, 3}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace edgeball
