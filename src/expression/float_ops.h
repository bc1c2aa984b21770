// The evaluator's arithmetic: double operands, extended-precision work, a double result, and the
// platform's floating-point errors instead of infinities or NaNs.
#pragma once

namespace qimtara::expression {

// "+", "-", "*", "/" and "^" applied to left and right.
double applyOperator(char16_t op, double left, double right);

// One of the function codes s c t l r m n o p q applied to x.
double applyFunction(char16_t code, double x);

// True for the five binary operators and the ten function codes.
bool isOperator(char16_t c);
bool isFunctionCode(char16_t c);

} // namespace qimtara::expression
