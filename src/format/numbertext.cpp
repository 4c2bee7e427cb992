#include "format/numbertext.h"

#include "failure.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

constexpr int significantDigits = 15;

}

std::string NumberText(double value)
{
    if (!std::isfinite(value))
        throw RunFailure("cannot write the number " + std::string(std::isnan(value) ? "nan" : "inf")
                         + ": a calculation went out of range");
    if (value == 0)
        return "0";

    // Scientific form with 15 significant digits gives the digits and the decimal exponent, rounded
    // from the exact binary value; the plain form is then laid out from them.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significantDigits - 1);
    std::string text(buffer, end);
    bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    std::size_t ePos = text.find('e');
    int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string result;
    if (exponent >= significantDigits || exponent < -significantDigits) {
        result = digits.substr(0, 1);
        if (digits.size() > 1)
            result += "." + digits.substr(1);
        result += exponent < 0 ? "e-" : "e+";
        result += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        result = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        std::size_t integerCount = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerCount)
            result = digits + std::string(integerCount - digits.size(), '0');
        else
            result = digits.substr(0, integerCount) + "." + digits.substr(integerCount);
    }
    return negative ? "-" + result : result;
}
