#include "failure.h"
#include "format/field.h"
#include "helpers.h"

#include <limits>

namespace {

struct Case {
    int line;
    double value;
    int integerDigits;
    int decimalDigits;
    const char* expected;
};

const Case cases[] = {
    { __LINE__, 0.8281304245105358, 2, 3, " 0.828" },
    { __LINE__, 0.65, 2, 3, " 0.650" },
    { __LINE__, 1.3, 2, 3, " 1.300" },
    { __LINE__, 0.4, 2, 1, " 0.4" },
    { __LINE__, 15, 3, 2, " 15.00" },
    { __LINE__, 5.5, 3, 2, "  5.50" },
    { __LINE__, 0, 3, 2, "  0.00" },
    { __LINE__, -1.25, 3, 2, " -1.25" },
    { __LINE__, 100, 4, 2, " 100.00" },
    { __LINE__, 123.456, 3, 2, " 123.46%" },
    { __LINE__, -123.456, 3, 2, "-123.46%" },
    { __LINE__, 9.9996, 2, 3, " 10.000%" }, // the rounding carry pushes it over
    { __LINE__, 12345.678, 4, 2, " 12345.68%" },
    { __LINE__, 1.25, 1, 2, " 1.25%" },
    { __LINE__, 0, 1, 2, "0.00" },
    { __LINE__, -0.5, 1, 2, "-0.50%" },
    { __LINE__, 0.5, 0, 2, " 0.50%" }, // no integer characters: always marked
    { __LINE__, 0.0005, 2, 3, " 0.001" }, // 0.0005 lies just above the half in binary
    { __LINE__, 0.00049, 2, 3, " 0.000" },
    { __LINE__, 0.125, 3, 2, "  0.12" },  // an exact half goes to the even digit
    { __LINE__, 0.375, 3, 2, "  0.38" },
    { __LINE__, -0.0001, 2, 3, " 0.000" }, // rounds to zero: no "-", lined up like zero
    { __LINE__, -0.0, 3, 2, "  0.00" },
    { __LINE__, 1e20, 3, 2, " 100000000000000000000.00%" },
};

TEST(FormatField, LinesUpOnTheDecimalPointAndMarksOverflow)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatField(c.value, c.integerDigits, c.decimalDigits), c.expected);
    }
}

TEST(FormatField, IgnoresACommaLocale)
{
    for (const char* name : { "de_DE.UTF-8", "tr_TR.UTF-8" }) {
        CommaLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << "scripts/install-deps generates " << name;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            EXPECT_EQ(FormatField(c.value, c.integerDigits, c.decimalDigits), c.expected);
        }
    }
}

TEST(FormatField, RefusesValuesNoFieldCanHold)
{
    EXPECT_THROW(FormatField(std::numeric_limits<double>::infinity(), 3, 2), RunFailure);
    EXPECT_THROW(FormatField(std::numeric_limits<double>::quiet_NaN(), 3, 2), RunFailure);
}

}
