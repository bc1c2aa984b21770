// Eval's exact integer path: texts of whole numbers, "+", "-", "*" and brackets, such as every text
// of a polynomial run, evaluated in one pass over the text with 64-bit integers.
#pragma once

#include <optional>
#include <string_view>

namespace qimtara::expression {

// The value the extended-precision path gives, or nothing when the text is not for this path: a
// character other than digits, "+", "-", "*" and brackets; a text the stages would read in some
// other way (a value text joined to a neighbour, as in 2(3), a sign before a bracket, operators in
// a row, unbalanced or empty brackets, more tokens than the evaluation core holds); a value beyond
// 2^53, or a group's beyond 15 digits, where doubles round; a result of zero, whose sign only the
// floating-point path knows. With decimalSeparator one of those characters, every text is refused.
std::optional<double> evaluateWholeNumbers(std::u16string_view text, char16_t decimalSeparator);

} // namespace qimtara::expression
