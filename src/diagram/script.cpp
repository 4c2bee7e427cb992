#include "diagram/script.h"

#include "author.h"
#include "diagram/geometry.h"
#include "format/field.h"
#include "model/boundaries.h"
#include "format/numbertext.h"
#include "model/speed.h"

#include <optional>

namespace {

struct ScriptTexts {
    const char* authorLead;
    const char* title;
    const char* designPrefix;
    const char* speedUnit;
    const char* badRegion;
    const char* goodRegion;
};

const ScriptTexts turkishTexts { "Hazirlayan: Dr. Quorvin TALSEBEK (", "P DIAGRAMI", "Dizayn:", " knot", "Kotu Bolge",
                                 "Iyi Bolge" };
const ScriptTexts englishTexts { "Prepared by: Dr. Quorvin TALSEBEK (", "P DIAGRAM", "Design:", " knots", "Bad Region",
                                 "Good Region" };

constexpr double baseHeight = 0.02;

// Builds the script line by line in the order the CAD program runs it.
class Script {
public:
    explicit Script(const ScriptTexts* texts) : texts_(texts) {}

    void Line(std::string text) { lines_.push_back(std::move(text)); }
    void Point(double x, double y)
    {
        std::string& line = lines_.emplace_back();
        AppendNumberText(line, x);
        line += ',';
        AppendNumberText(line, y);
    }
    void Value(double value) { Line(NumberText(value)); }

    void Layer(const char* command, int colour)
    {
        Line(command);
        Line("COLOR " + std::to_string(colour));
    }

    void Polyline(double x1, double y1, double x2, double y2)
    {
        Line("Pline");
        Point(x1, y1);
        Point(x2, y2);
        Line("");
    }

    // A text group; a string that is missing (a language string for neither language) leaves its
    // line out and keeps the rest of the group.
    void Text(double x, double y, double height, const std::optional<std::string>& string)
    {
        Line("text");
        Point(x, y);
        Value(height);
        Value(0);
        if (string)
            Line(*string);
    }

    void Circle(double x, double y, double radius)
    {
        Line("Circle");
        Point(x, y);
        Value(radius);
    }

    void Rectangle(double x1, double y1, double x2, double y2)
    {
        Line("Rectangle");
        Point(x1, y1);
        Point(x2, y2);
    }

    // The language text chosen by member, with what stands before and after it on its string line,
    // or no string line at all for a code other than 1 and 2.
    std::optional<std::string> Say(const std::string& before, const char* ScriptTexts::*member,
                                   const std::string& after = "") const
    {
        if (!texts_)
            return std::nullopt;
        return before + texts_->*member + after;
    }

    std::vector<std::string> Take() { return std::move(lines_); }

private:
    const ScriptTexts* texts_;
    std::vector<std::string> lines_;
};

void WriteBands(Script& script)
{
    script.Layer("Layer New Bolgeler Set Bolgeler ", 3);
    double d = (frameRight - frameLeft) / 50;
    for (int i = 1; i <= bandTotal; ++i) {
        auto eachDrawnSample = [&](auto draw) {
            Step(frameLeft, d, frameRight + d, [&](double x) {
                BandBoundaries band = *EvaluateBoundaries(i, x);
                if (!IsBandPieceLeftOut(i, x, band.lower))
                    draw(x, band);
            });
        };
        script.Line("Pline");
        eachDrawnSample([&](double x, const BandBoundaries& band) { script.Point(x, band.lower); });
        script.Line("");
        script.Line("Pline");
        eachDrawnSample([&](double x, const BandBoundaries& band) { script.Point(x, band.upper); });
        script.Line("");
        eachDrawnSample([&](double x, const BandBoundaries& band) { script.Polyline(x, band.lower, x, band.upper); });
    }
}

}

std::vector<std::string> ComposeDrawingScript(const Design& design)
{
    Script script(design.language == OutputLanguage::Turkish ? &turkishTexts
                      : design.language == OutputLanguage::English ? &englishTexts
                                                                   : nullptr);
    const double Cp = design.Cp;
    const double Lwl = design.Lwl;
    const double Vs = design.Vs;
    const double shipRatio = design.speedLengthRatio;
    const double largeHeight = 1.5 * baseHeight;
    const double authorHeight = 0.8 * baseHeight;

    for (const char* line : { "ltscale 30", "erase w" })
        script.Line(line);
    script.Point(areaLeft, areaBottom);
    script.Point(areaRight, areaTop);
    script.Line("");
    script.Line("LIMITS");
    script.Point(areaLeft, areaBottom);
    script.Point(areaRight, areaTop);
    for (const char* line : { "ZOOM A", "REGENAUTO OFF", "OSMODE 0", "SNAP OFF" })
        script.Line(line);

    script.Layer("Layer New Dis_Cerceve Set Dis_Cerceve ", 1);
    script.Polyline(frameLeft, frameBottom, frameRight, frameBottom);
    script.Polyline(frameLeft, frameBottom, frameLeft, frameTop);
    script.Polyline(frameRight, frameBottom, frameRight, frameTop);
    script.Polyline(frameLeft, frameTop, frameRight, frameTop);

    script.Layer("Layer New Ag_Cizgileri Set Ag_Cizgileri ", 2);
    Step(0.4, gridStep, 0.8, [&](double x) { script.Polyline(x, frameBottom, x, frameTop); });
    Step(0.4, gridStep, 1.2, [&](double y) { script.Polyline(frameLeft, y, frameRight, y); });

    script.Layer("Layer New XY_eksen_degerleri Set XY_eksen_degerleri ", 1);
    Step(0.3, gridStep, 0.9, [&](double c) {
        script.Text(c - 0.04, frameBottom - 1.3 * baseHeight, baseHeight, FormatField(c, 2, 1));
    });
    Step(0.4, gridStep, 1.3, [&](double v) { script.Text(0.2, v - 0.01, baseHeight, FormatField(v, 2, 3)); });
    // The axis titles have no "text" line of their own: each begins with an empty line.
    script.Line("");
    script.Point(0.58, 0.225);
    script.Value(largeHeight);
    script.Value(0);
    script.Line("Cp");
    script.Line("");
    script.Point(0.15, 0.85);
    script.Value(largeHeight);
    script.Value(0);
    script.Line("Fn");

    WriteBands(script);

    script.Layer("Layer New Bizim_Gemi Set Bizim_Gemi ", 1);
    script.Circle(Cp, shipRatio, 0.01);
    for (const char* line : { "Hatch", "SOLID L", "" })
        script.Line(line);

    script.Layer("Layer New Benim_Adim Set Benim_Adim ", 1);
    script.Text(0.2, 0.15, authorHeight, script.Say("", &ScriptTexts::authorLead, std::string(authorEmail) + ")"));

    script.Layer("Layer New Resim_Basligi Set Resim_Basligi ", 1);
    script.Text(0.4, 1.325, largeHeight, script.Say("", &ScriptTexts::title));
    // Rings the leading P of the title.
    script.Circle(0.407, 1.342, 0.021);

    script.Layer("Layer New Proje_Aciklamasi Set Proje_Aciklamasi ", 1);
    script.Text(1, 1.2, largeHeight, script.Say("", &ScriptTexts::designPrefix, design.name));
    script.Text(1, 1.15, largeHeight, "Fn=" + FormatField(shipRatio, 2, 3) + " - (V/L^0.5) ");
    script.Text(1, 1.1, largeHeight, "Cp=" + FormatField(Cp, 2, 3));
    script.Text(1, 1.05, largeHeight, script.Say("V =" + FormatField(Vs, 3, 2), &ScriptTexts::speedUnit));
    script.Text(1, 1.0, largeHeight,
                "L =" + FormatField(Lwl / metresPerFoot, 4, 2) + " feet. (" + FormatField(Lwl, 4, 2) + " m.)");

    script.Layer("Layer Set Bolgeler ", 3);
    script.Rectangle(1, 0.65, 1.15, 0.55);
    Step(1, 0.01, 1.15, [&](double x) { script.Polyline(x, 0.65, x, 0.55); });
    script.Text(1.18, 0.59, largeHeight, script.Say("", &ScriptTexts::badRegion));
    script.Rectangle(1, 0.82, 1.15, 0.72);
    script.Text(1.18, 0.76, largeHeight, script.Say("", &ScriptTexts::goodRegion));

    return script.Take();
}
