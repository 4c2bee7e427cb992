#include "design/design.h"
#include "helpers.h"
#include "model/speed.h"

namespace {

TEST(EvaluateDesign, CalculatesTheExampleDesign)
{
    Design design = DesignFor("Example cargo ship", "100", "0.6", "15");
    EXPECT_EQ(design.name, "Example cargo ship");
    EXPECT_EQ(design.language, OutputLanguage::English);
    EXPECT_EQ(design.table.bandCount, 6);
    EXPECT_EQ(design.speedLengthRatio, ShipSpeedLengthRatio(100, 15));
    EXPECT_EQ(design.froudeNumber, FroudeNumber(100, 15));
    EXPECT_EQ(design.verdict.zone, Zone::Hollow);
}

TEST(EvaluateDesign, FailsNamingTheLineTheFieldAndItsValue)
{
    struct Case {
        int line;
        const char *Lwl, *Cp, *Vs;
        std::string message;
    };
    const Case cases[] = {
        { __LINE__, "0", "0.6", "15", "Lwl is 0; the waterline length must be greater than 0 m" },
        { __LINE__, "-5", "0.6", "15", "Lwl is -5; the waterline length must be greater than 0 m" },
        { __LINE__, "", "0.6", "15", "Lwl is empty; the waterline length must be greater than 0 m" },
        { __LINE__, "100", "abc", "15", "Cp is \"abc\", not a number" },
        { __LINE__, "100", "0.6", "1e999", "Vs is 1e999, beyond the range of numbers" },
        // Values that read as numbers but take a calculation beyond the range of numbers fail here,
        // before any output is composed, naming the field to blame.
        { __LINE__, "1", "1e160", "1", "Cp is 1e160; Kent's curves go beyond the range of numbers there" },
        { __LINE__, "1e308", "0.6", "15", "Lwl is 1e308; its length in feet goes beyond the range of numbers" },
        { __LINE__, "1e-300", "0.6", "1e300",
          "Vs is 1e300; the speed-length ratio goes beyond the range of numbers at this length" },
        { __LINE__, "1e300", "1e80", "15",
          "Cp is 1e80; the speeds in knots of the bands go beyond the range of numbers" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FailureOf([&] { DesignFor("S", c.Lwl, c.Cp, c.Vs); }), "Humpzone.TSK line 19: " + c.message);
    }
}

TEST(EvaluateDesign, PointsAtAnUnquotedCommaInTheNameWhenTheNumbersFailToRead)
{
    TaskRecord task = TaskOf("Ship", "Lwl (m)", "Cp", "Vs (knots)");
    for (TaskValue* value : { &task.Lwl, &task.Cp, &task.Vs })
        value->line = 18;
    task.nameCut = true;
    EXPECT_EQ(FailureOf([&] { EvaluateDesign(task); }),
              "Humpzone.TSK line 18: Lwl is \"Lwl (m)\", not a number; the numbers were read from line 18 because "
              "the design name on line 17 holds an unquoted comma: put the name in double quotes");
}

}
