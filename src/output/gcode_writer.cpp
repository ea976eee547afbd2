/*
 * Turns a toolpath's tool sections into G-code text for GRBL or LinuxCNC. WriteGcode calls
 * TWriter::File once per output file; File writes the header and modal setup, then calls Section
 * for each tool, and Section hands each move to Rapid, Linear, Arc or Drill. The writer remembers
 * the last written X, Y, Z and feed, so a line carries only the words that changed, compared at
 * whole micrometres. LinuxCNC drills with G81/G83 cycles that stay open across holes of equal
 * depth, peck and feed; GRBL gets explicit plunges.
 */
#include "output/gcode_writer.h"

#include <charconv>
#include <cmath>

namespace corvenna {

namespace {

// Coordinates are written to the micrometre: they are kept as whole
// micrometres, so comparing and writing them costs no floating point.
int64_t Um(double mm) { return std::llround(mm * 1000); }

// Prints v micrometres as millimetres with exactly three decimals, digit by digit so the fraction
// keeps its leading zeros: -1234 gives "-1.234" and 5 gives "0.005". std::to_chars ignores the
// locale, so the point is always ".".
void AppendUm(std::string& out, int64_t v)
{
    if (v < 0) {
        out += '-';
        v = -v;
    }
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v / 1000);
    out.append(buf, r.ptr);
    const int f = int(v % 1000);
    out += '.';
    out += char('0' + f / 100);
    out += char('0' + f / 10 % 10);
    out += char('0' + f % 10);
}

} // namespace

std::string GcodeNumber(double mm)
{
    std::string s;
    AppendUm(s, Um(mm));
    return s;
}

namespace {

std::string Plain(double v)
{
    // Feeds, speeds and seconds: whole numbers as such, else to a thousandth.
    std::string s = GcodeNumber(v);
    // The point stops the loop, so zeros of the whole part stay: 10000 becomes "10000.000", then
    // "10000.", then "10000"; 2.5 ends as "2.5".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

const char* KindText(TToolpathKind k)
{
    switch (k) {
    case TToolpathKind::Isolation:
        return "isolation milling";
    case TToolpathKind::Drilling:
        return "drilling";
    case TToolpathKind::Cutout:
        return "board cut-out";
    }
    return "";
}

const char* LayerText(int layer)
{
    static const char* names[] = {"", "C1", "S1", "C2", "S2", "I1", "I2", "O"};
    return layer >= 1 && layer <= 7 ? names[layer] : "";
}

class TWriter {
public:
    // The writer keeps references to the toolpath and machine, so both must outlive it. File can
    // be called again for the next output because it clears the text and the position state first.
    TWriter(const TToolpath& path, const TGcodeMachine& m) : path_(path), m_(m) {}

    std::string File(const std::vector<const TToolSection*>& sections)
    {
        out_.clear();
        size_t moves = 0;
        for (const TToolSection* s : sections)
            moves += s->Moves.size();
        out_.reserve(moves * 32 + 4096);
        const bool grbl = m_.Dialect == TGcodeDialect::Grbl;
        std::string title = std::string("(Corvenna ") + KindText(path_.Kind);
        if (path_.Kind == TToolpathKind::Isolation)
            title += std::string(" of ") + LayerText(path_.Layer);
        Line(title + (grbl ? ", GRBL)" : ", LinuxCNC)"));
        for (const TToolSection* s : sections)
            Line("(T" + std::to_string(s->Number) + " " + GcodeNumber(s->Diameter) + " mm " + s->Label + ")");
        // Millimetres, absolute coordinates, feed per minute and the XY plane for G2/G3. LinuxCNC
        // also cancels cutter compensation, tool length offset and canned cycles, and selects
        // exact path mode.
        Line("G21");
        Line("G90");
        Line("G94");
        Line("G17");
        if (!grbl)
            Line("G40 G49 G80 G61");
        // NaN marks an unknown position or feed: the next move writes every axis it gives and its
        // F, because a NaN never equals anything.
        z_ = NAN;
        x_ = y_ = NAN;
        feed_ = NAN;
        Rapid(NAN, NAN, m_.ToolChangeZ);
        for (size_t i = 0; i < sections.size(); ++i)
            Section(*sections[i], i > 0);
        Line("M2");
        return std::move(out_);
    }

private:
    void Line(const std::string& s)
    {
        out_ += s;
        out_ += '\n';
    }

    static bool Same(double a, double b) { return !std::isnan(a) && Um(a) == Um(b); }

    // The word of an axis that changes (nothing when it stays or is not given).
    void Word(std::string& line, char name, double v, double& at)
    {
        if (std::isnan(v))
            return;
        const int64_t u = Um(v);
        if (std::isnan(at) || Um(at) != u) {
            line += ' ';
            line += name;
            AppendUm(line, u);
        }
        // The unrounded value is kept, but every comparison goes through Um, so a difference under
        // half a micrometre writes nothing.
        at = v;
    }

    void Feed(std::string& line, double f)
    {
        if (feed_ == f)
            return;
        feed_ = f;
        line += " F";
        line += Plain(f);
    }

    void Move(const char* g, double x, double y, double z, double f)
    {
        const size_t start = out_.size();
        out_ += g;
        const size_t bare = out_.size();
        Word(out_, 'X', x, x_);
        Word(out_, 'Y', y, y_);
        Word(out_, 'Z', z, z_);
        // When no axis changed, the G word is taken back and Feed is never reached. feed_ keeps
        // its value, so the next real move still writes F if it needs to.
        if (out_.size() == bare) {
            out_.resize(start); // nothing moves: no line
            return;
        }
        if (f > 0)
            Feed(out_, f);
        out_ += '\n';
    }

    void Rapid(double x, double y, double z) { Move("G0", x, y, z, 0); }
    void Linear(double x, double y, double z, double f) { Move("G1", x, y, z, f); }

    void Arc(const TMove& m)
    {
        // The centre from the start as the file has it, so the reader's arc is this one.
        const int64_t i = Um(m.CX) - Um(x_), j = Um(m.CY) - Um(y_);
        std::string s = m.Kind == TMoveKind::ArcCW ? "G2 X" : "G3 X";
        AppendUm(s, Um(m.X));
        s += " Y";
        AppendUm(s, Um(m.Y));
        if (!Same(z_, m.Z)) {
            s += " Z";
            AppendUm(s, Um(m.Z));
        }
        s += " I";
        AppendUm(s, i);
        s += " J";
        AppendUm(s, j);
        x_ = m.X;
        y_ = m.Y;
        z_ = m.Z;
        Feed(s, m.Feed);
        Line(s);
    }

    void EndCycle()
    {
        if (cycle_) {
            Line("G80");
            cycle_ = false;
            // The cycle returns to where it started.
            z_ = path_.SafeZ;
        }
    }

    void Drill(const TMove& m)
    {
        const double safe = path_.SafeZ;
        if (m_.Dialect == TGcodeDialect::LinuxCnc) {
            // G98: back to the height before the cycle, the safe height.
            if (!cycle_ || !Same(cycleZ_, m.Z) || !Same(cyclePeck_, m.Peck) || !Same(cycleFeed_, m.Feed)) {
                // A new cycle line is needed for the first hole, or when depth, peck or feed
                // differ at the micrometre. The open cycle is closed and the tool raised to the
                // safe height, which G98 returns to after each hole; resetting feed_ forces F onto
                // the cycle line.
                EndCycle();
                Rapid(NAN, NAN, safe);
                std::string s = m.Peck > 0 ? "G98 G83" : "G98 G81";
                s += " X" + GcodeNumber(m.X) + " Y" + GcodeNumber(m.Y) + " Z" + GcodeNumber(m.Z) + " R" +
                     GcodeNumber(safe);
                if (m.Peck > 0)
                    s += " Q" + GcodeNumber(m.Peck);
                feed_ = NAN;
                Feed(s, m.Feed);
                Line(s);
                cycle_ = true;
                cycleZ_ = m.Z;
                cyclePeck_ = m.Peck;
                cycleFeed_ = m.Feed;
            } else {
                // The cycle stays modal, so a bare X Y line drills the next hole with the same
                // depth, peck and feed.
                Line("X" + GcodeNumber(m.X) + " Y" + GcodeNumber(m.Y));
            }
            x_ = m.X;
            y_ = m.Y;
            z_ = safe;
            return;
        }
        // GRBL has no canned cycles: plunges, each peck back out to clear the chips.
        Rapid(NAN, NAN, safe);
        Rapid(m.X, m.Y, NAN);
        const double depth = -m.Z;
        // Pecks split the depth evenly, each at most Peck deep, and the 1e-9 keeps an exact
        // quotient from rounding up. Depth 1.8 with Peck 0.6 gives 3 pecks to -0.6, -1.2 and -1.8,
        // each re-entered by a rapid to 0.1 mm above the last bottom (-0.5, then -1.1).
        const int pecks = m.Peck > 0 ? std::max(1, int(std::ceil(depth / m.Peck - 1e-9))) : 1;
        for (int k = 1; k <= pecks; ++k) {
            if (k > 1)
                Rapid(NAN, NAN, -depth * (k - 1) / pecks + 0.1);
            Linear(NAN, NAN, -depth * k / pecks, m.Feed);
            Rapid(NAN, NAN, safe);
        }
    }

    void Section(const TToolSection& s, bool change)
    {
        const bool grbl = m_.Dialect == TGcodeDialect::Grbl;
        const std::string tool =
            "T" + std::to_string(s.Number) + " " + GcodeNumber(s.Diameter) + " mm " + s.Label;
        if (change) {
            Rapid(NAN, NAN, m_.ToolChangeZ);
            if (grbl) {
                Line("(Change to " + tool + ", set Z 0 at the work surface, then resume)");
                Line("M0");
            }
        }
        if (!grbl)
            Line("T" + std::to_string(s.Number) + " M6 (" + tool + ")");
        if (m_.SpindleSpeed > 0) {
            Line("M3 S" + Plain(m_.SpindleSpeed));
            if (m_.SpindleDwell > 0)
                Line("G4 P" + Plain(m_.SpindleDwell));
        }
        Rapid(NAN, NAN, path_.SafeZ);
        for (const TMove& m : s.Moves) {
            // Every other move closes an open drilling cycle first, so no rapid, feed or arc runs
            // while a cycle is still modal.
            if (m.Kind != TMoveKind::Drill)
                EndCycle();
            switch (m.Kind) {
            case TMoveKind::Rapid:
                Rapid(m.X, m.Y, m.Z);
                break;
            case TMoveKind::Feed:
                Linear(m.X, m.Y, m.Z, m.Feed);
                break;
            case TMoveKind::ArcCW:
            case TMoveKind::ArcCCW:
                Arc(m);
                break;
            case TMoveKind::Drill:
                Drill(m);
                break;
            }
        }
        EndCycle();
        Rapid(NAN, NAN, m_.ToolChangeZ);
        if (m_.SpindleSpeed > 0)
            Line("M5");
    }

    const TToolpath& path_;
    const TGcodeMachine& m_;
    std::string out_;
    double x_ = NAN, y_ = NAN, z_ = NAN, feed_ = NAN;
    bool cycle_ = false;
    double cycleZ_ = 0, cyclePeck_ = 0, cycleFeed_ = 0;
};

std::string ToolFileName(const std::string& name, int tool)
{
    // An extension needs its dot after the last slash and not directly after it. With tool 2,
    // "out.nc" gives "out-T2.nc", "cam.v2/out" gives "cam.v2/out-T2", and "dir/.nc" gives
    // "dir/.nc-T2".
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    const bool ext = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string suffix = "-T" + std::to_string(tool);
    return ext ? name.substr(0, dot) + suffix + name.substr(dot) : name + suffix;
}

} // namespace

std::vector<TGcodeFile> WriteGcode(const TToolpath& path, const TGcodeMachine& machine, const std::string& fileName)
{
    TWriter w(path, machine);
    std::vector<TGcodeFile> files;
    // Without FilePerTool, or with at most one section, there is one file under the name asked
    // for. With no sections at all, that file holds only the header, the lift and M2.
    if (!machine.FilePerTool || path.Sections.size() <= 1) {
        std::vector<const TToolSection*> all;
        for (const auto& s : path.Sections)
            all.push_back(&s);
        files.push_back(TGcodeFile{fileName, w.File(all)});
        return files;
    }
    for (const auto& s : path.Sections)
        files.push_back(TGcodeFile{ToolFileName(fileName, s.Number), w.File({&s})});
    return files;
}

} // namespace corvenna
