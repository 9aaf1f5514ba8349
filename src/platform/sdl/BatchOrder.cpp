/*
 * Collects draws into batches of one texture, each a chain of item indices linked through next,
 * then walks the chains to write the final order. Batches stay in the order they were opened.
 */
#include "platform/sdl/BatchOrder.h"

#include <algorithm>

namespace edgeball {

namespace {

constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

// Strict comparisons: boxes that only share an edge do not overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Box Union(const Box& a, const Box& b) {
    float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

void BatchOrder::Order(const std::vector<DrawKey>& items, std::vector<std::size_t>& order) {
    batches.clear();
    next.assign(items.size(), kEnd);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawKey& item = items[i];
        bool joined = false;
        // A draw without a texture skips the search and opens its own batch.
        for (std::size_t back = 0; item.texture && back < kLookBack && back < batches.size(); ++back) {
            Batch& b = batches[batches.size() - 1 - back];
            if (b.texture == item.texture) {
                next[b.tail] = i;
                b.tail = i;
                b.bounds = Union(b.bounds, item.bounds);
                joined = true;
                break;
            }
            // Moving further back would put this draw under something it covers.
            if (Overlap(b.bounds, item.bounds)) break;
        }
        if (!joined) batches.push_back({item.texture, item.bounds, i, i});
    }
    order.clear();
    for (const Batch& b : batches) {
        for (std::size_t i = b.head; i != kEnd; i = next[i]) order.push_back(i);
    }
}

}  // namespace edgeball
