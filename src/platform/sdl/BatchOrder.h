#pragma once
// The order to draw a list in so that draws of one texture follow each other and go out as
// one batch: each draw moves back to the latest earlier draw of its texture when no draw it
// would jump over overlaps it, so the picture stays the same. Pure: keys and bounds only.
#include <cstddef>
#include <vector>

#include "platform/sdl/ShapeGeometry.h"

namespace edgeball {

struct DrawKey {
    const void* texture = nullptr;   // nullptr: never joins another draw (it still stays in the way)
    Box bounds;                      // everything the draw may touch
};

class BatchOrder {
public:
    // How many batches back a draw may move.
    static constexpr std::size_t kLookBack = 8;

    // Fills order with the indices of items in drawing order; reuses its storage.
    void Order(const std::vector<DrawKey>& items, std::vector<std::size_t>& order);

private:
    struct Batch {
        const void* texture;
        Box bounds;
        std::size_t head, tail;
    };
    std::vector<Batch> batches;
    std::vector<std::size_t> next;
};

}  // namespace edgeball
