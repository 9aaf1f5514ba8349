#pragma once
// The text form of saved doubles: written in one fixed format, read leniently.
#include <optional>
#include <string>
#include <string_view>

namespace edgeball {

// General format with at most 15 significant digits and "." as decimal separator.
// Exponent form ("1.5E+20", "1E-05") when the decimal exponent is >= 15 or <= -5.
// NaN and infinities are written "NaN", "Infinity" and "-Infinity".
std::string FormatDouble(double value);
// The same text in place, for writes that must not allocate.
struct DoubleChars {
    char text[32] = {};
    std::size_t size = 0;
    std::string_view view() const { return {text, size}; }
};
DoubleChars FormatDoubleChars(double value);

// Reads a number with optional surrounding white space, sign, group separators,
// "." or "," as decimal separator and an exponent. When both "." and "," appear the
// last one is the decimal separator; a separator that appears once is the decimal
// separator; one that appears several times groups digits. Also reads "NaN",
// "Infinity" and "Inf" in any case. Anything else, or a value out of the double
// range, gives nullopt.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace edgeball
