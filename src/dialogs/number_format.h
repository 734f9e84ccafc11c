#pragma once
// Fixed-width numbers as the board list writes them ("### ", "##kb").

#include <string>

namespace ba {

// `value` rounded to a whole number, halves away from zero, right-aligned in
// `digits` columns (a minus sign takes one of them). A number that does not fit
// is written in full with "%" in front.
std::string formatNumber(double value, int digits);

}  // namespace ba
