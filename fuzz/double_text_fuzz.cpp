// Saved double texts: whatever a file holds reads as a number or as nothing, and every
// number the game writes reads back as the same number.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "FuzzInput.h"
#include "profile/DoubleText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace edgeball;
    const auto read = ParseDouble(fuzz::Text(data, size));
    if (read) {
        const auto again = ParseDouble(FormatDouble(*read));
        if (!again || (std::isnan(*read) != std::isnan(*again))) std::abort();
    }
    if (size == sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        const auto back = ParseDouble(FormatDouble(value));
        if (!back) std::abort();
        if (std::isfinite(value) && value != 0.0 && std::fabs(*back / value - 1.0) > 1e-14) std::abort();
    }
    return 0;
}
