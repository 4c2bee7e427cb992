#include "failure.h"
#include "helpers.h"
#include "format/numbertext.h"

#include <cmath>
#include <limits>

namespace {

struct Case {
    int line;
    double value;
    const char* expected;
};

// Sums as the drawing's stepped loops build them.
double Sum(double start, double step, int steps)
{
    for (int i = 0; i < steps; ++i)
        start += step;
    return start;
}

const Case cases[] = {
    { __LINE__, 0, "0" },
    { __LINE__, -0.0, "0" },
    { __LINE__, 1.0, "1" },
    { __LINE__, 30, "30" },
    { __LINE__, -0.1, "-0.1" },
    { __LINE__, 0.3, "0.3" },
    { __LINE__, 0.7999999999999999, "0.8" },
    { __LINE__, Sum(0.4, 0.1, 4), "0.8" },   // just below 0.8
    { __LINE__, Sum(0.4, 0.1, 8), "1.2" },   // carries the rounding of eight additions
    { __LINE__, Sum(0.3, 0.012, 50), "0.9" }, // the last band sample
    { __LINE__, Sum(1, 0.01, 14), "1.14" },
    { __LINE__, 1.3 * 0.02, "0.026" },
    { __LINE__, 1.5 * 0.02, "0.03" },
    { __LINE__, 0.3 - 1.3 * 0.02, "0.274" },
    { __LINE__, 0.8281304245105358, "0.828130424510536" }, // 15 significant digits, rounded
    { __LINE__, 123456789012345.0, "123456789012345" },
    { __LINE__, 0.000125, "0.000125" },
    { __LINE__, 1e15, "1e+15" },   // beyond 15 digits before the point: only from a task file
    { __LINE__, -2.5e-16, "-2.5e-16" },
    // Shortest digits that read back would be longer than 15, or (for a subnormal value) shorter than
    // its rounding to 15: both are rounded from the exact binary value.
    { __LINE__, 0.1 + 0.2, "0.3" },
    { __LINE__, 99999.99999999999, "100000" },
    { __LINE__, 4.8665650620520162e-310, "4.86656506205202e-310" },
};

TEST(NumberText, WritesShortPlainDecimals)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(NumberText(c.value), c.expected);
    }
}

TEST(NumberText, IgnoresACommaLocale)
{
    CommaLocale locale;
    ASSERT_TRUE(locale.Ok()) << "scripts/install-deps generates de_DE.UTF-8";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(NumberText(c.value), c.expected);
    }
}

TEST(NumberText, RefusesValuesNoFileCanHold)
{
    EXPECT_THROW(NumberText(std::numeric_limits<double>::infinity()), RunFailure);
    EXPECT_THROW(NumberText(std::nan("")), RunFailure);
}

}
