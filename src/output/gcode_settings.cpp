/*
 * Validates G-code settings field by field against the ranges in gcode_limits and reports only the
 * first failure. TChecker keeps that first problem and ignores later ones, so the order of the
 * checks decides which field is named. CheckGcodeSettings returns that field with its message, or
 * nothing when all pass.
 */
#include "output/gcode_settings.h"

#include <cmath>
#include <cstdio>

namespace corvenna {

namespace {

std::string Number(double v)
{
    char buf[32];
    // %g drops trailing zeros, so 0.5 prints as "0.5" and 100 as "100"; very large or small values
    // switch to exponent form.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

class TChecker {
public:
    bool Range(TGcodeField f, double v, TGcodeRange r, const char* unit)
    {
        // Once a problem is recorded, later checks neither run nor replace it.
        if (problem_)
            return false;
        // NaN compares false with both bounds and would otherwise pass, so non-finite values fail
        // explicitly.
        if (!std::isfinite(v) || v < r.Min || v > r.Max) {
            problem_ = TGcodeProblem{f, "must lie between " + Number(r.Min) + " and " + Number(r.Max) + unit};
            return false;
        }
        return true;
    }
    void Require(TGcodeField f, bool ok, std::string message)
    {
        if (!problem_ && !ok)
            problem_ = TGcodeProblem{f, std::move(message)};
    }
    std::optional<TGcodeProblem> Result() const { return problem_; }

private:
    std::optional<TGcodeProblem> problem_;
};

} // namespace

std::optional<TGcodeProblem> CheckGcodeSettings(const TGcodeSettings& s)
{
    namespace l = gcode_limits;
    using F = TGcodeField;
    TChecker c;
    const auto& m = s.Machine;
    c.Range(F::SafeZ, m.SafeZ, l::Height, " mm");
    c.Range(F::ToolChangeZ, m.ToolChangeZ, l::Height, " mm");
    // Placed after both range checks, so a height out of range is reported before this ordering
    // rule.
    c.Require(F::ToolChangeZ, m.ToolChangeZ >= m.SafeZ, "must not lie below the safe height");
    c.Range(F::SpindleSpeed, m.SpindleSpeed, l::Spindle, " rpm");
    c.Range(F::SpindleDwell, m.SpindleDwell, l::Dwell, " s");
    if (s.Mirror.Mode == TMirrorMode::AtX)
        c.Range(F::MirrorAxis, s.Mirror.AxisX, l::Axis, " mm");

    const auto& i = s.Isolation;
    c.Range(F::IsoTool, i.ToolDiameter, l::Diameter, " mm");
    c.Range(F::IsoDepth, i.Depth, l::Depth, " mm");
    c.Range(F::IsoPasses, i.Passes, l::Passes, "");
    c.Range(F::IsoOverlap, i.Overlap, l::Overlap, "");
    c.Range(F::IsoFeed, i.Feed, l::Feed, " mm/min");
    c.Range(F::IsoPlunge, i.PlungeFeed, l::Feed, " mm/min");

    const auto& d = s.Drilling;
    c.Range(F::DrillDepth, d.Depth, l::Depth, " mm");
    c.Range(F::DrillPlunge, d.PlungeFeed, l::Feed, " mm/min");
    // The peck's upper bound is the drill depth itself, so this range moves with another field.
    c.Range(F::DrillPeck, d.Peck, TGcodeRange{0, d.Depth}, " mm (0: no pecking; at most the depth)");
    // An end mill diameter of 0 means every hole is drilled, and it skips the range check.
    if (d.EndMillDiameter != 0)
        c.Range(F::DrillEndMill, d.EndMillDiameter, l::Diameter, " mm (0: drill every hole)");
    c.Range(F::DrillMillFeed, d.MillFeed, l::Feed, " mm/min");
    c.Range(F::DrillPitch, d.HelixPitch, l::Depth, " mm");

    const auto& k = s.Cutout;
    c.Range(F::CutTool, k.ToolDiameter, l::Diameter, " mm");
    c.Range(F::CutDepth, k.Depth, l::Depth, " mm");
    c.Range(F::CutStep, k.DepthStep, TGcodeRange{l::Depth.Min, k.Depth}, " mm (at most the depth)");
    c.Range(F::CutFeed, k.Feed, l::Feed, " mm/min");
    c.Range(F::CutPlunge, k.PlungeFeed, l::Feed, " mm/min");
    c.Range(F::CutTabs, k.Tabs, l::Tabs, "");
    if (k.Tabs > 0) {
        c.Range(F::CutTabWidth, k.TabWidth, l::TabWidth, " mm");
        // Refuses a zero width even where the range check lets it through.
        c.Require(F::CutTabWidth, k.TabWidth > 0, "must be more than 0 mm when there are tabs");
        c.Range(F::CutTabHeight, k.TabHeight, TGcodeRange{0, k.Depth}, " mm (at most the depth)");
        c.Require(F::CutTabHeight, k.TabHeight > 0, "must be more than 0 mm when there are tabs");
    }
    return c.Result();
}

} // namespace corvenna
