#pragma once

#include <string>

// A number as a fixed-width field that lines up on its decimal point: integerDigits characters
// before the point (the sign, or a space in its place, among them), the point at character
// integerDigits + 1, and decimalDigits digits after it, rounded from the exact binary value with
// ties to even. A value too wide for its field is written in full and marked with "%" at its right
// end. A negative value that rounds to zero is written like zero. Locale-independent. Throws
// RunFailure for an infinite or undefined value.
std::string FormatField(double value, int integerDigits, int decimalDigits);

// The value rounded to decimalDigits as FormatField rounds it, without the field's padding or mark:
// "13.42", "0.828", "-1.50". Throws RunFailure for an infinite or undefined value.
std::string FixedText(double value, int decimalDigits);
