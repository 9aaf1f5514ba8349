// The published coupon table: one code and a whole number of gems from 0 up, or nothing.
#include <cstdlib>

#include "FuzzInput.h"
#include "ui/OptionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace edgeball;
    const auto coupon = OptionManager::ReadCouponTable(fuzz::Text(data, size));
    if (coupon && (coupon->code.empty() || coupon->reward < 0)) std::abort();
    return 0;
}
