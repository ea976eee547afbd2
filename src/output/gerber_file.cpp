#include "output/gerber_file.h"

#include "model/save_file.h"
#include "output/text_out.h"

#include <QDir>
#include <QFileInfo>

namespace corvenna {

namespace {
// Conformant files use millimetres with six decimals: one internal unit
// (0.01 mm) is 10000 file units.
constexpr int64_t ConformantScale = 10000;
} // namespace

TGerberFile::TGerberFile() = default;
TGerberFile::~TGerberFile() = default;

void TGerberFile::Line(std::string_view text)
{
    body_ += text;
    body_ += Crlf;
}

void TGerberFile::Coord(char axis, int64_t v)
{
    body_.push_back(axis);
    AppendInt(body_, Conformant ? v * ConformantScale : v);
}

void TGerberFile::EndCoordLine(const char* op)
{
    body_ += op;
    body_ += Crlf;
}

bool TGerberFile::Open(const std::string& layerName)
{
    nextAperture_ = 10;
    currentAperture_ = -1;
    function_.clear();
    regionFunction_.clear();
    apertures_.clear();
    byKey_.clear();
    body_.clear();
    result_.clear();
    header_.clear();
    // The file itself is written in one piece by Close; a target that can
    // never be created is refused before anything is plotted.
    if (!Path.isEmpty() && !QFileInfo::exists(Path) && !QFileInfo(Path).dir().exists())
        return false;
    if (Conformant) {
        header_.push_back("%TF.GenerationSoftware," + GenerationSoftware + "*%");
        if (!FileFunction.Function.empty())
            header_.push_back("%TF.FileFunction," + FileFunction.Function + "*%");
        if (FileFunction.SameCoordinates)
            header_.push_back("%TF.SameCoordinates*%");
        header_.push_back(FileFunction.NegativePolarity ? "%TF.FilePolarity,Negative*%" : "%TF.FilePolarity,Positive*%");
        header_.push_back("%FSLAX46Y46*%");
        header_.push_back("%MOMM*%");
        header_.push_back("G75*");
        header_.push_back("G01*");
    } else {
        header_.push_back("%FSLAX32Y32*%");
        header_.push_back("%MOMM*%");
        header_.push_back("%LN" + layerName + "*%");
        header_.push_back("G71*");
        header_.push_back("G01*");
    }
    Line("%LPD*%");
    return true;
}

void TGerberFile::MoveTo(int64_t x, int64_t y)
{
    Coord('X', Mx(x));
    Coord('Y', y);
    EndCoordLine("D02*");
}

void TGerberFile::LineTo(int64_t x, int64_t y)
{
    Coord('X', Mx(x));
    Coord('Y', y);
    EndCoordLine("D01*");
}

void TGerberFile::SetAperFunction(std::string_view function)
{
    if (Conformant)
        function_ = function;
}

const TBlende& TGerberFile::Aperture(const TBlende& request)
{
    TBlende wanted = request;
    wanted.Function = function_;
    auto key = wanted.Key();
    auto it = byKey_.find(key);
    if (it != byKey_.end())
        return *it->second;
    auto b = std::make_unique<TBlende>(wanted);
    b->Nummer = nextAperture_++;
    const TBlende* p = b.get();
    apertures_.push_back(std::move(b));
    byKey_.emplace(std::move(key), p);
    return *p;
}

void TGerberFile::SelectAperture(const TBlende& b)
{
    if (Conformant && currentAperture_ == b.Nummer)
        return;
    currentAperture_ = b.Nummer;
    body_ += Conformant ? "D" : "G54D";
    AppendInt(body_, b.Nummer);
    body_ += "*";
    body_ += Crlf;
}

void TGerberFile::SetPenwidth(int32_t diameter)
{
    TBlende b;
    b.Typ = TBlende::RoundPen;
    b.Groesse = diameter;
    SelectAperture(Aperture(b));
}

void TGerberFile::FlashPad(int32_t drillRadius, int32_t outerRadius)
{
    TBlende b;
    b.Typ = TBlende::RoundPad;
    b.Bohrung = drillRadius;
    b.Groesse = outerRadius;
    SelectAperture(Aperture(b));
    Flash();
}

void TGerberFile::Flash() { Line("D03*"); }

void TGerberFile::FlashAt(int64_t x, int64_t y)
{
    Coord('X', Mx(x));
    Coord('Y', y);
    EndCoordLine("D03*");
}
void TGerberFile::BeginRegion()
{
    // A region takes the attributes in force when it is made.
    if (Conformant && function_ != regionFunction_) {
        Line(function_.empty() ? "%TD*%" : "%TA.AperFunction," + function_ + "*%");
        regionFunction_ = function_;
    }
    Line("G36*");
}
void TGerberFile::EndRegion() { Line("G37*"); }
void TGerberFile::ClearPolarity() { Line("%LPC*%"); }
void TGerberFile::DarkPolarity() { Line("%LPD*%"); }

void TGerberFile::BeginHoleClearing()
{
    if (!Conformant)
        Line("%LNAUGENFREISTANZEN*%");
    Line("%LPC*%");
}

void TGerberFile::ArcCCW(QPoint centre, QPoint start, QPoint end)
{
    int64_t cx = centre.x(), cy = centre.y();
    int64_t sx = start.x(), sy = start.y();
    int64_t ex = end.x(), ey = end.y();
    if (Mirror) {
        // Mirroring reverses the turning sense; the arc stays counter-clockwise
        // by running from the mirrored end to the mirrored start.
        const int64_t w = MirrorWidth;
        sx = w - end.x();
        sy = end.y();
        ex = w - start.x();
        ey = start.y();
        cx = w - cx;
    }
    if (Conformant) {
        Coord('X', sx);
        Coord('Y', sy);
        EndCoordLine("D02*");
        Line("G03*");
    } else {
        Line("G75*");
        body_ += "G01";
        Coord('X', sx);
        Coord('Y', sy);
        EndCoordLine("D02*");
        body_ += "G03";
    }
    Coord('X', ex);
    Coord('Y', ey);
    Coord('I', cx - sx);
    Coord('J', cy - sy);
    EndCoordLine("D01*");
    Line("G01*");
}

std::string TGerberFile::ApertureDefinition(const TBlende& b) const
{
    std::string s = "%ADD" + IntText(b.Nummer);
    if (!Conformant) {
        // The classic form knows round apertures only and writes a blank after the comma.
        s += "C, ";
        AppendFixed(s, b.Typ == TBlende::RoundPad ? 2 * int64_t(b.Groesse) : b.Groesse, 2);
        return s + "*%";
    }
    auto mm = [](int64_t v) { return FixedText(v, 2); };
    switch (b.Typ) {
    case TBlende::RoundPen:
        return s + "C," + mm(b.Groesse) + "*%";
    case TBlende::RoundPad:
        return s + "C," + mm(2 * int64_t(b.Groesse)) + "*%";
    case TBlende::Rectangle:
        return s + "R," + mm(b.Breite) + "X" + mm(b.Hoehe) + "*%";
    case TBlende::Obround:
        return s + "O," + mm(b.Breite) + "X" + mm(b.Hoehe) + "*%";
    default:
        return s + "PAD" + IntText(b.Nummer) + "*%";
    }
}

bool TGerberFile::Close()
{
    Line("M02*");
    std::string out;
    for (const auto& h : header_) {
        out += h;
        out += Crlf;
    }
    auto mm = [](int64_t v) { return FixedText(v, 2); };
    if (Conformant) {
        // Pad shapes without a standard aperture are macros of their own,
        // defined before the apertures that use them.
        for (const auto& b : apertures_) {
            if (b->Typ == TBlende::OutlineMacro) {
                const size_t n = b->Outline.size() / 2;
                out += "%AMPAD" + IntText(b->Nummer) + "*4,1," + IntText(int64_t(n));
                for (size_t i = 0; i <= n; ++i) {
                    const size_t k = (i % n) * 2;
                    out += "," + mm(b->Outline[k]) + "," + mm(b->Outline[k + 1]);
                }
                out += ",0*%";
                out += Crlf;
            } else if (b->Typ == TBlende::OblongMacro) {
                const std::string w = mm(b->Groesse), dx = mm(b->Breite), dy = mm(b->Hoehe);
                out += "%AMPAD" + IntText(b->Nummer) + "*1,1," + w + ",0,0*1,1," + w + "," + dx + "," + dy + "*20,1," +
                       w + ",0,0," + dx + "," + dy + ",0*%";
                out += Crlf;
            }
        }
    }
    // Attributes in force when an aperture is defined are attached to it.
    std::string inForce;
    for (const auto& b : apertures_) {
        if (b->Function != inForce) {
            out += b->Function.empty() ? "%TD*%" : "%TA.AperFunction," + b->Function + "*%";
            out += Crlf;
            inForce = b->Function;
        }
        out += ApertureDefinition(*b);
        out += Crlf;
    }
    // The regions of the body start from an empty dictionary.
    if (!inForce.empty()) {
        out += "%TD*%";
        out += Crlf;
    }
    // The body is the bulk of the file: put the header in front of it in
    // place rather than copying it into new memory.
    body_.insert(0, out);
    result_ = std::move(body_);
    body_ = std::string();
    return Path.isEmpty() || SaveBytes(Path, result_);
}

} // namespace corvenna
