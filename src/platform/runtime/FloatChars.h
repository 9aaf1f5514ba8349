#pragma once
// Floating-point to_chars and from_chars. The standard library's where it has them; the
// portable ones (exact: the same texts and values, built on the C library's correctly rounded
// printf and strtod) where it does not, as in libc++ 14.
#include <charconv>

namespace edgeball {

// The shortest text that reads back as the same float (std::to_chars(first, last, value)).
std::to_chars_result FloatToChars(char* first, char* last, float value);
// As printf's %g, %e or %f with the given precision (std::to_chars with a format and precision).
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision);
// std::from_chars of a double in the general format: no leading '+' or blanks, "inf", "nan".
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

namespace portable_chars {
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace portable_chars

}  // namespace edgeball
