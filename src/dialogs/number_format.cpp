#include "dialogs/number_format.h"

#include <cmath>

namespace ba {

std::string formatNumber(double value, int digits) {
    const long long whole = std::llround(value);  // halves away from zero
    std::string text = std::to_string(whole);
    if (static_cast<int>(text.size()) > digits) return "%" + text;
    return std::string(static_cast<std::size_t>(digits) - text.size(), ' ') + text;
}

}  // namespace ba
