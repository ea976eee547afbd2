// corvenna-cli print FILE -o OUT.pdf: the printed page of a board as a PDF.

#include "cli/command.h"
#include "cli/layer_arg.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "model/text_codec.h"
#include "view/print_page.h"

#include <QFileInfo>

#include <algorithm>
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

// Splits at commas with std::getline. Empty items between commas are kept ("a,,b" gives "a", "",
// "b"). A trailing comma adds no empty item, and an empty string gives an empty list.
std::vector<std::string> SplitList(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ','))
        out.push_back(item);
    return out;
}

// Each char is cast to unsigned char before std::toupper, because passing a negative char value to
// toupper is undefined.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Returns false so that option parsers can report an error and fail in one statement.
bool Fail(const std::string& why)
{
    PrintError(why);
    return false;
}

// An absent --layers keeps the layers already in o. A given list turns on only the named layers,
// and naming a layer twice has no extra effect.
bool LayersOption(const TParsedArgs& a, TPrintOptions& o)
{
    const auto v = a.Value("--layers");
    if (!v)
        return true;
    // The array is indexed by the layer value that ParseLayerName returns and starts all false. An
    // empty value such as --layers "" therefore yields every layer off.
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

// Each item is split at its first '='. The name part is upper-cased, so "c1=#000000" is accepted.
// Layer names set Colours, while MASK1, MASK2 and DRILL set SpecialColours.
bool ColoursOption(const TParsedArgs& a, TPrintOptions& o)
{
    const auto v = a.Value("--colours");
    if (!v)
        return true;
    for (const std::string& item : SplitList(*v)) {
        const size_t eq = item.find('=');
        // An item with no '=' gets a default QColor, which is invalid. The colour is checked
        // before the name, so an item that is bad in both ways reports the colour message.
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

// Lengths are stored in hundredths of a millimetre, rounded. For example, --mask-offsets
// 0.30,0.10,0.01 becomes 30, 10 and 1.
bool MaskOptions(const TParsedArgs& a, TPrintOptions& o)
{
    if (const auto v = a.Value("--mask-offsets")) {
        std::vector<double> mm;
        if (!NumberListOption(a, "--mask-offsets", {0.01, 9.99}, "three sizes in mm (pads,smd,other)", 3, ',', mm))
            return false;
        // This maps the list order pads,smd,other onto the three allowance fields.
        std::array<int32_t*, 3> to{&o.PadMaskAllowance, &o.SMDMaskAllowance, &o.LineMaskAllowance};
        for (size_t i = 0; i < 3; ++i)
            *to[i] = Round(mm[i] * 100);
    }
    if (const auto v = a.Value("--mask-kinds")) {
        // Once --mask-kinds is given, all three kinds start off and only the listed ones are
        // turned back on. For example, "smd" masks SMD pads alone.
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
    double height = 0;
    if (!NumberOption(a, "--drill-text", {0.1, 9.9}, "a text height in mm", height))
        return false;
    // NumberOption is called even when the option is absent, so the text height is only written
    // when --drill-text was given.
    if (a.Has("--drill-text"))
        o.DrillPlanTextHeight = Round(height * 100);
    return true;
}

// --scale must be a multiple of 10 between 10 and 1000. It is stored as percent / 10, so 250
// becomes ScalePosition 25, and then SetOneToOne is called with false.
bool ScaleAndPlace(const TParsedArgs& a, TPrintOptions& o)
{
    constexpr TNumberRange scaleRange{10, 1000, true};
    int percent = 0;
    if (!NumberOption(a, "--scale", scaleRange, "a percentage in steps of 10", percent))
        return false;
    if (a.Has("--scale")) {
        if (percent % 10 != 0) {
            RefuseNumber("--scale", scaleRange, "a percentage in steps of 10", *a.Value("--scale"));
            return false;
        }
        o.ScalePosition = percent / 10;
        SetOneToOne(o, false);
    }
    // With the default 1,1 and a ScaleDivisor of 1, PrintOffset becomes (-100, 100). X is negated
    // and Y is not.
    std::vector<double> xy{1, 1};
    if (!NumberListOption(a, "--offset", {-10000, 10000}, "two lengths in mm (X,Y)", 2, ',', xy))
        return false;
    // At the free scale the offset is in units of the scaled board.
    o.PrintOffset = QPoint(Round(-xy[0] * 100 * o.ScaleDivisor), Round(xy[1] * 100 * o.ScaleDivisor));
    // The defaults are the counts already in o, so an absent --tiles leaves them as they are.
    std::vector<double> tiles{double(o.TileCountX), double(o.TileCountY)};
    if (!NumberListOption(a, "--tiles", {MinTiles, MaxTiles, true}, "two counts (NX,NY)", 2, ',', tiles))
        return false;
    o.TileCountX = int(tiles[0]);
    o.TileCountY = int(tiles[1]);
    // The spacing is written only when given, in hundredths of a millimetre (2.5 mm becomes 250).
    double spacing = 0;
    if (!NumberOption(a, "--tile-spacing", {0, 50}, "a gap in mm", spacing))
        return false;
    if (a.Has("--tile-spacing"))
        o.TileSpacing = Round(spacing * 100);
    // As with --tiles, the current factors are the defaults and are only replaced when
    // --calibration is given.
    std::vector<double> factors{o.CorrectionX, o.CorrectionY};
    if (!NumberListOption(a, "--calibration", {MinCorrection, MaxCorrection}, "two factors (X,Y)", 2, ',', factors))
        return false;
    o.CorrectionX = factors[0];
    o.CorrectionY = factors[1];
    return true;
}

// Paper sizes are width by height in millimetres, portrait. The names are matched after
// upper-casing, so "a4" and "A4" are the same.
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
        else if (p.find('X') != std::string::npos) {
            // The custom size goes through a throwaway TParsedArgs so that NumberListOption can be
            // reused with 'x' as separator. For example, "100x150" is upper-cased to "100X150",
            // turned back into "100x150", and parsed as 100 by 150.
            TParsedArgs size;
            size.Options["--paper"] = p;
            std::replace(size.Options["--paper"].begin(), size.Options["--paper"].end(), 'X', 'x');
            std::vector<double> wh;
            if (!NumberListOption(size, "--paper", {20, 2000}, "two sizes in mm (WxH)", 2, 'x', wh))
                return false;
            paper = QSizeF(wh[0], wh[1]);
        } else {
            return Fail("--paper must be a4, a3, a5, letter, legal or WxH in mm");
        }
    }
    // The swap comes after the size is chosen, so --landscape also turns a custom WxH size.
    if (a.Has("--landscape"))
        paper.transpose();
    page.PaperMM = paper;
    // Setting 5 before NumberOption makes 5 the default when --margin is absent.
    page.MarginMM = 5;
    // The margin leaves at least 10 mm of the paper.
    const double widest = (std::min(paper.width(), paper.height()) - 10) / 2;
    if (!NumberOption(a, "--margin", {0, widest}, "a border in mm", page.MarginMM))
        return false;
    // The copy count is accepted from 1 to 99.
    return NumberOption(a, "--copies", {1, 99, true}, "a number of pages", page.Copies);
}

// Every option is checked before the file is loaded, so a bad option exits 2 without reading the
// file. A failure at load or draw time exits 1.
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
    // The || chain stops at the first helper that fails. That helper has already printed its own
    // message.
    if (!LayersOption(*a, o) || !ColoursOption(*a, o) || !MaskOptions(*a, o) || !ScaleAndPlace(*a, o) ||
        !PaperOptions(*a, page))
        return ExitUsage;
    // The three flags are in the order side-1 mask, side-2 mask, drill plan.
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
    // b keeps a pointer to board.Objects, which belongs to loaded. loaded lives until the end of
    // this function, so the pointer stays valid through PrintToPdf.
    TPrintBoard b;
    b.Objects = &board.Objects;
    b.BoardWidth = board.BoardWidth;
    b.BoardHeight = board.BoardHeight;
    b.AutoMasseOn = board.LayerState().AutoMasseOn;
    const QString file = QString::fromStdString(a->Files[0]);
    // The info line shows the file name followed by the board's name in brackets. The board name
    // is converted from CP1252.
    b.InfoText = QFileInfo(file).fileName() + QStringLiteral(" [") + FromCp1252(loaded->Board->Name) + u']';
    // Centring runs after ScaleAndPlace has set the offset, so it replaces that offset. It needs
    // the page geometry, which is why PaperOptions has to run first.
    if (a->Has("--centre"))
        CentrePrint(o, b, PdfGeometry(page));
    page.Title = QStringLiteral("Corvenna 5.0 - [") + QFileInfo(file).absoluteFilePath() + u']';
    const QByteArray pdf = PrintToPdf(o, b, page);
    // Empty PDF bytes are the only failure signal checked here.
    if (pdf.isEmpty()) {
        PrintError("can not draw the PDF");
        return ExitError;
    }
    return WriteOutput(*a->Value("-o"), std::string_view(pdf.constData(), size_t(pdf.size()))) ? ExitOk : ExitError;
}

// The last argument sets Gui, which this command needs because it draws text with system fonts.
const Registrar kPrint("print", "write the printed page of a board as a PDF (layers, masks, mirror, tiles)", RunPrint,
                        true);

} // namespace
} // namespace corvenna::cli
