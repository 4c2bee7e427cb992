#include "design/cpwindowanswer.h"

#include "design/verdictline.h"
#include "format/field.h"
#include "format/numbertext.h"
#include "model/regiontable.h"

namespace {

std::string CpText(double Cp)
{
    return FixedText(Cp, 4);
}

std::string ChangeText(double change)
{
    std::string text = FixedText(change, 4);
    if (change > 0)
        text.insert(text.begin(), '+');
    return text;
}

std::string Bands(const BandList& bands, const char* suffix, const char* join)
{
    std::string text;
    for (int k : bands) {
        if (!text.empty())
            text += join;
        text += std::to_string(k) + suffix;
    }
    return text;
}

const CpInterval* HollowHolding(const std::vector<CpInterval>& hollows, double Cp)
{
    for (const CpInterval& hollow : hollows) {
        if (hollow.from <= Cp && Cp <= hollow.to)
            return &hollow;
    }
    return nullptr;
}

std::string English(const Design& design, const std::vector<CpInterval>& hollows)
{
    std::string Cp = NumberText(design.Cp);
    if (const CpInterval* hollow = HollowHolding(hollows, design.Cp))
        return "Cp " + Cp + " already lies in a hollow (Cp " + CpText(hollow->from) + " to " + CpText(hollow->to)
            + ").";
    const Verdict& verdict = design.verdict;
    std::string where = verdict.zone == Zone::Hump ? "Cp " + Cp + " lies on "
            + (verdict.inBands.count > 1 ? "humps " : "hump ") + Bands(verdict.inBands, "", " and ")
        : verdict.zone == Zone::OffChart
        ? std::string("the speed lies above the chart (V/L^0.5 above 1.3), where Kent's curves say nothing")
        : "Cp " + Cp + " lies outside the chart's 0.3 to 0.9";
    std::optional<double> nearest = NearestHollowCp(hollows, design.Cp);
    if (!nearest)
        return where + "; no Cp from 0.3 to 0.9 puts this speed in a hollow.";
    return where + "; the nearest Cp in a hollow is " + CpText(*nearest) + ", a change of "
        + ChangeText(*nearest - design.Cp) + ".";
}

// The verdict line's words: a hump is a "kotu bolge" (bad region), a hollow an "iyi bolge" (good region).
std::string Turkish(const Design& design, const std::vector<CpInterval>& hollows)
{
    std::string Cp = NumberText(design.Cp);
    if (const CpInterval* hollow = HollowHolding(hollows, design.Cp))
        return "Cp " + Cp + " zaten iyi bolgede (Cp " + CpText(hollow->from) + " - " + CpText(hollow->to) + ").";
    const Verdict& verdict = design.verdict;
    std::string where = verdict.zone == Zone::Hump
        ? "Cp " + Cp + " " + Bands(verdict.inBands, ".", " ve ") + " kotu bolgede"
        : verdict.zone == Zone::OffChart
        ? std::string("hiz diyagramin ustunde (V/L^0.5 1.3'ten buyuk), Kent egrilerinin disinda")
        : "Cp " + Cp + " diyagramin 0.3 - 0.9 araliginin disinda";
    std::optional<double> nearest = NearestHollowCp(hollows, design.Cp);
    if (!nearest)
        return where + "; 0.3 - 0.9 araliginda hicbir Cp bu hizi iyi bolgeye getirmiyor.";
    return where + "; iyi bolgedeki en yakin Cp " + CpText(*nearest) + ", degisiklik "
        + ChangeText(*nearest - design.Cp) + ".";
}

}

std::vector<std::string> CpWindowLines(const Design& design, const std::vector<CpInterval>& hollows)
{
    bool turkish = design.language == OutputLanguage::Turkish;
    std::vector<std::string> lines;
    for (const CpInterval& hollow : hollows)
        lines.push_back(turkish ? "iyi bolge: Cp " + CpText(hollow.from) + " - " + CpText(hollow.to)
                                : "hollow for Cp " + CpText(hollow.from) + " to " + CpText(hollow.to));
    lines.push_back(VerdictLead(design) + (turkish ? Turkish(design, hollows) : English(design, hollows)));
    return lines;
}

nlohmann::ordered_json CpWindowJson(const std::string& task, const Design& design,
                                    const std::vector<CpInterval>& hollows)
{
    using Json = nlohmann::ordered_json;
    Json pairs = Json::array();
    for (const CpInterval& hollow : hollows)
        pairs.push_back(Json::array({ hollow.from, hollow.to }));
    std::optional<double> nearest = NearestHollowCp(hollows, design.Cp);
    return Json {
        { "task", task },
        { "Lwl", design.Lwl },
        { "Vs", design.Vs },
        { "speedLengthRatio", design.speedLengthRatio },
        { "Cp", design.Cp },
        { "hollows", pairs },
        { "nearestHollowCp", nearest ? Json(*nearest) : Json(nullptr) },
        { "cpChange", nearest ? Json(*nearest - design.Cp) : Json(nullptr) },
    };
}
