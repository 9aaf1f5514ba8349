#pragma once
// The plain number texts of the game. Every value is first cut to its type's significant
// digits (15 for a double, 7 for a float; the digits beyond become zeros), then rounded to
// the last shown digit, halves away from zero. NaN and infinities give "NaN", "Infinity"
// and "-Infinity". A value that rounds to zero never shows a "-".
#include <string>
#include <string_view>

namespace edgeball {

// "{0:#0}": the whole number without separators ("0", "1234567", "-12").
std::string FormatWhole(double value);
// "{0:#0}" for a float, which keeps 7 significant digits (16777217 -> "16777220").
std::string FormatWhole(float value);
// "{0:#,###0}": "," between groups of three digits, at least one digit ("0", "1,234").
std::string FormatGrouped(double value);
// "{0:#,###0.0}": grouped with exactly one decimal ("0.5", "9,999.9").
std::string FormatGroupedOneDecimal(double value);
// "{0:#,###}": grouped, but a value that rounds to zero prints nothing.
std::string FormatGroupedOrBlank(double value);

// Groups a text of decimal digits by three with ","; leading zeros are dropped and an
// all-zero text gives "0", or "" when blankZero is set. The text must hold digits only.
std::string GroupDigits(std::string_view digits, bool blankZero);

}  // namespace edgeball
