// Label markup, unit numbers and the number formats: any text in, bounded text out.
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "platform/runtime/Markup.h"
#include "text/NumberFormat.h"
#include "text/UnitNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace edgeball;
    const std::string_view text = fuzz::Text(data, size);
    for (const MarkupRun& run : ParseMarkup(text, 40, Color::White())) {
        // Sizes named by the markup may be anything, but each run must come out within the two
        // limits.
        if (run.size < kMarkupMinSize || run.size > kMarkupMaxSize) std::abort();
    }
    const auto escaped = EscapeMarkup(text);
    const auto literal = ParseMarkup(escaped, 40, Color::White());
    for (const MarkupRun& run : literal) {
        // Escaped text has to parse as plain text. A size tag that survived EscapeMarkup would
        // give some run a size other than the base of 40.
        if (run.size != 40) std::abort();
    }
    for (int language = -1; language <= 10; ++language) (void)ChangeNumber(text, language);
    if (size >= sizeof(double)) {
        double value = 0.0;
        // Copied because data need not be aligned for a double. Any bit pattern gets through, so
        // the formatters also meet NaN and infinities.
        std::memcpy(&value, data, sizeof value);
        (void)FormatWhole(value);
        (void)FormatWhole(static_cast<float>(value));
        (void)FormatGrouped(value);
        (void)FormatGroupedOneDecimal(value);
        (void)FormatGroupedOrBlank(value);
        (void)AmountText(value, static_cast<int>(data[0] % 12) - 1);
    }
    return 0;
}
