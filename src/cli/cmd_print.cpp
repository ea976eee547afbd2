// corvenna-cli print FILE -o OUT.pdf: the printed page of a board as a PDF.

#include "cli/command.h"
#include "cli/layer_arg.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "model/text_codec.h"
#include "view/print_page.h"

#include <QFileInfo>

#include <cstdio>
#include <sstream>

namespace corvenna::cli {
namespace {

const char* const kUsage =
    "usage: corvenna-cli print FILE -o OUT.pdf [options]\n"
    "\n"
    "Writes the page the print window prints, as a PDF, true to scale: at 1:1 a\n"
    "board length of 10 mm is 10 mm on the page. OUT '-' writes to standard output.\n"
    "\n"
    "  --board N              board to print, counted from 0 (default: the current board)\n"
    "  --layers LIST          layers to print, e.g. C1,O (default: all seven)\n"
    "  --colours LIST         print colours, e.g. C1=#000000,S1=#ff0000,MASK1=#008000\n"
    "                         (names C1 S1 C2 S2 I1 I2 O MASK1 MASK2 DRILL)\n"
    "  --mask1, --mask2       the solder mask of side 1 / side 2\n"
    "  --drill-plan           the drill plan: a cross and the drill size at every hole\n"
    "  --mil                  drill plan sizes in mil\n"
    "  --mask-offsets P,S,O   solder-mask allowance of pads, SMD pads and other\n"
    "                         objects in mm (default 0.30,0.10,0.01)\n"
    "  --mask-kinds LIST      what the masks print: pads,smd,other (default all)\n"
    "  --drill-text MM        height of the drill plan's labels (default 1.0)\n"
    "  --mirror               mirrored about the board (toner transfer)\n"
    "  --crosses              registration crosses at the board's corners\n"
    "  --outline              the board's outline\n"
    "  --negative             negative print\n"
    "  --no-info-line         without the line with file name and date at the bottom\n"
    "  --scale P              10 to 1000 percent in steps of 10 (default: 1:1)\n"
    "  --offset X,Y           where the board's top-left corner lies on the paper, in mm\n"
    "                         from the printable area's top-left corner (default 1,1)\n"
    "  --centre               centre the board (with --outline or --crosses) or its\n"
    "                         content on the printable area; overrides --offset\n"
    "  --tiles NX,NY          copies of the board side by side and below (1..20)\n"
    "  --tile-spacing MM      gap between the copies, 0 to 50 mm (default 0)\n"
    "  --calibration X,Y      printer correction factors, 0.8 to 1.2 (default 1,1)\n"
    "  --paper P              a4, a3, a5, letter, legal or WxH in mm (default a4)\n"
    "  --landscape            the paper turned sideways\n"
    "  --margin MM            unprinted border of the paper (default 5)\n"
    "  --copies N             pages (default 1)\n";

std::vector<std::string> SplitList(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ','))
        out.push_back(item);
    return out;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Two numbers "A,B".
std::optional<std::pair<double, double>> Pair(const std::string& s)
{
    const auto parts = SplitList(s);
    if (parts.size() != 2)
        return std::nullopt;
    const auto a = ParseNumber(parts[0]);
    const auto b = ParseNumber(parts[1]);
    if (!a || !b)
        return std::nullopt;
    return std::make_pair(*a, *b);
}

bool Fail(const std::string& why)
{
    PrintError(why);
    return false;
}

bool LayersOption(const TParsedArgs& a, TPrintOptions& o)
{
    const auto v = a.Value("--layers");
    if (!v)
        return true;
    std::array<bool, 8> on{};
    for (const std::string& item : SplitList(*v)) {
        const auto l = ParseLayerName(item);
        if (!l)
            return Fail("--layers takes layer names (C1 S1 C2 S2 I1 I2 O) separated by commas");
        on[size_t(*l)] = true;
    }
    o.Layers = on;
    return true;
}

bool ColoursOption(const TParsedArgs& a, TPrintOptions& o)
{
    const auto v = a.Value("--colours");
    if (!v)
        return true;
    for (const std::string& item : SplitList(*v)) {
        const size_t eq = item.find('=');
        const QColor c = eq == std::string::npos ? QColor() : QColor(QString::fromStdString(item.substr(eq + 1)));
        if (!c.isValid())
            return Fail("--colours takes NAME=#rrggbb items separated by commas");
        const std::string name = Upper(item.substr(0, eq));
        if (const auto l = ParseLayerName(name))
            o.Colours[size_t(*l)] = c;
        else if (name == "MASK1")
            o.SpecialColours[slMask1] = c;
        else if (name == "MASK2")
            o.SpecialColours[slMask2] = c;
        else if (name == "DRILL")
            o.SpecialColours[slDrillPlan] = c;
        else
            return Fail("--colours: unknown name '" + name + "' (C1 S1 C2 S2 I1 I2 O MASK1 MASK2 DRILL)");
    }
    return true;
}

bool MaskOptions(const TParsedArgs& a, TPrintOptions& o)
{
    if (const auto v = a.Value("--mask-offsets")) {
        const auto parts = SplitList(*v);
        std::array<int32_t*, 3> to{&o.PadMaskAllowance, &o.SMDMaskAllowance, &o.LineMaskAllowance};
        if (parts.size() != 3)
            return Fail("--mask-offsets takes three sizes in mm: pads,smd,other");
        for (size_t i = 0; i < 3; ++i) {
            const auto n = ParseNumber(parts[i]);
            if (!n || *n < 0.01 || *n > 9.99)
                return Fail("--mask-offsets: each size must be from 0.01 to 9.99 mm");
            *to[i] = Round(*n * 100);
        }
    }
    if (const auto v = a.Value("--mask-kinds")) {
        o.MaskPads = o.MaskSMDPads = o.MaskOther = false;
        for (const std::string& k : SplitList(*v)) {
            if (k == "pads")
                o.MaskPads = true;
            else if (k == "smd")
                o.MaskSMDPads = true;
            else if (k == "other")
                o.MaskOther = true;
            else
                return Fail("--mask-kinds takes pads, smd and other separated by commas");
        }
    }
    if (const auto v = a.Value("--drill-text")) {
        const auto n = ParseNumber(*v);
        if (!n || *n < 0.1 || *n > 9.9)
            return Fail("--drill-text must be from 0.1 to 9.9 mm");
        o.DrillPlanTextHeight = Round(*n * 100);
    }
    return true;
}

bool ScaleAndPlace(const TParsedArgs& a, TPrintOptions& o)
{
    if (const auto v = a.Value("--scale")) {
        const auto n = ParseNumber(*v);
        if (!n || *n < 10 || *n > 1000 || *n != double(int(*n)) || int(*n) % 10 != 0)
            return Fail("--scale must be a percentage from 10 to 1000 in steps of 10");
        o.ScalePosition = int(*n) / 10;
        SetOneToOne(o, false);
    }
    if (const auto v = a.Value("--offset")) {
        const auto xy = Pair(*v);
        if (!xy || std::abs(xy->first) > 10000 || std::abs(xy->second) > 10000)
            return Fail("--offset takes two lengths in mm: X,Y");
        // At the free scale the offset is in units of the scaled board.
        o.PrintOffset = QPoint(Round(-xy->first * 100 * o.ScaleDivisor), Round(xy->second * 100 * o.ScaleDivisor));
    } else {
        o.PrintOffset = QPoint(Round(-100 * o.ScaleDivisor), Round(100 * o.ScaleDivisor));
    }
    if (const auto v = a.Value("--tiles")) {
        const auto xy = Pair(*v);
        if (!xy || xy->first != int(xy->first) || xy->second != int(xy->second) || xy->first < MinTiles ||
            xy->first > MaxTiles || xy->second < MinTiles || xy->second > MaxTiles)
            return Fail("--tiles takes two counts from 1 to 20: NX,NY");
        o.TileCountX = int(xy->first);
        o.TileCountY = int(xy->second);
    }
    if (const auto v = a.Value("--tile-spacing")) {
        const auto n = ParseNumber(*v);
        if (!n || *n < 0 || *n > 50)
            return Fail("--tile-spacing must be from 0 to 50 mm");
        o.TileSpacing = Round(*n * 100);
    }
    if (const auto v = a.Value("--calibration")) {
        const auto xy = Pair(*v);
        if (!xy || xy->first < MinCorrection || xy->first > MaxCorrection || xy->second < MinCorrection ||
            xy->second > MaxCorrection)
            return Fail("--calibration takes two factors from 0.8 to 1.2: X,Y");
        o.CorrectionX = xy->first;
        o.CorrectionY = xy->second;
    }
    return true;
}

bool PaperOptions(const TParsedArgs& a, TPdfPage& page)
{
    QSizeF paper(210, 297);
    if (const auto v = a.Value("--paper")) {
        const std::string p = Upper(*v);
        if (p == "A4")
            paper = QSizeF(210, 297);
        else if (p == "A3")
            paper = QSizeF(297, 420);
        else if (p == "A5")
            paper = QSizeF(148, 210);
        else if (p == "LETTER")
            paper = QSizeF(215.9, 279.4);
        else if (p == "LEGAL")
            paper = QSizeF(215.9, 355.6);
        else if (const size_t x = p.find('X'); x != std::string::npos) {
            const auto w = ParseNumber(p.substr(0, x));
            const auto h = ParseNumber(p.substr(x + 1));
            if (!w || !h || *w < 20 || *h < 20 || *w > 2000 || *h > 2000)
                return Fail("--paper WxH takes two sizes from 20 to 2000 mm");
            paper = QSizeF(*w, *h);
        } else {
            return Fail("--paper must be a4, a3, a5, letter, legal or WxH in mm");
        }
    }
    if (a.Has("--landscape"))
        paper.transpose();
    page.PaperMM = paper;
    page.MarginMM = 5;
    if (const auto v = a.Value("--margin")) {
        const auto n = ParseNumber(*v);
        if (!n || *n < 0 || 2 * *n >= std::min(paper.width(), paper.height()) - 10)
            return Fail("--margin must leave at least 10 mm of the paper");
        page.MarginMM = *n;
    }
    if (const auto v = a.Value("--copies")) {
        const auto n = ParseNumber(*v);
        if (!n || *n != int(*n) || *n < 1 || *n > 99)
            return Fail("--copies must be a whole number from 1 to 99");
        page.Copies = int(*n);
    }
    return true;
}

int RunPrint(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args,
                             {"--mask1", "--mask2", "--drill-plan", "--mil", "--mirror", "--crosses", "--outline",
                              "--negative", "--no-info-line", "--centre", "--landscape"},
                             {"-o", "--board", "--layers", "--colours", "--mask-offsets", "--mask-kinds",
                              "--drill-text", "--scale", "--offset", "--tiles", "--tile-spacing", "--calibration",
                              "--paper", "--margin", "--copies"},
                             kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1 || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    TPrintOptions o;
    TPdfPage page;
    if (!LayersOption(*a, o) || !ColoursOption(*a, o) || !MaskOptions(*a, o) || !ScaleAndPlace(*a, o) ||
        !PaperOptions(*a, page))
        return ExitUsage;
    o.Special = {a->Has("--mask1"), a->Has("--mask2"), a->Has("--drill-plan")};
    o.MilUnit = a->Has("--mil");
    o.Mirror = a->Has("--mirror");
    o.Crosses = a->Has("--crosses");
    o.Outline = a->Has("--outline");
    o.Negative = a->Has("--negative");
    o.InfoLine = !a->Has("--no-info-line");

    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    TPrintBoard b;
    b.Objects = &board.Objects;
    b.BoardWidth = board.BoardWidth;
    b.BoardHeight = board.BoardHeight;
    b.AutoMasseOn = board.LayerState().AutoMasseOn;
    const QString file = QString::fromStdString(a->Files[0]);
    b.InfoText = QFileInfo(file).fileName() + QStringLiteral(" [") + FromCp1252(loaded->Board->Name) + u']';
    if (a->Has("--centre"))
        CentrePrint(o, b, PdfGeometry(page));
    page.Title = QStringLiteral("Corvenna 5.0 - [") + QFileInfo(file).absoluteFilePath() + u']';
    const QByteArray pdf = PrintToPdf(o, b, page);
    if (pdf.isEmpty()) {
        PrintError("can not draw the PDF");
        return ExitError;
    }
    return WriteOutput(*a->Value("-o"), std::string_view(pdf.constData(), size_t(pdf.size()))) ? ExitOk : ExitError;
}

const Registrar kPrint("print", "write the printed page of a board as a PDF (layers, masks, mirror, tiles)", RunPrint,
                        true);

} // namespace
} // namespace corvenna::cli
