#pragma once

#include <string>

// The plain decimal text of a number, as the drawing script and the window's axis values write it:
// the point as decimal separator whatever the locale, at most 15 significant digits with trailing
// zeros dropped (so 0.7999999999999999, four steps of 0.1 from 0.4, reads 0.8), no decimal point for
// whole values (1.0 reads 1), a zero before the point of values between -1 and 1, and negative zero
// written as 0. Values whose 15 digits would sit 15 or more places before the point, or below 1e-15,
// come from a task file, never from the program itself; they are written with an exponent ("1e+20").
// Throws RunFailure for an infinite or undefined value, which no file may carry.
std::string NumberText(double value);

// NumberText(value) appended to text.
void AppendNumberText(std::string& text, double value);
