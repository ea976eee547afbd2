// corvenna-cli image FILE -o OUT: a picture of a board.

#include "cli/command.h"
#include "cli/layer_arg.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "view/image_export.h"

#include <QFileInfo>

#include <cstdio>
#include <sstream>

namespace corvenna::cli {
namespace {

// Turns the image command line into a TImageRequest and writes the picture that BuildBoardImage
// makes of the chosen board. Option combinations are settled first: the photo view excludes
// --layers and --bw, and without it the photo switches are excluded. The image format is then
// resolved from --format, standard output or OUT's extension, and it rules out further options.
// Only then is the board loaded. Its layer state, size, origin, zoom and templates fill the
// request, --layers and the photo switches override them, and the resulting bytes go to OUT.
const char* const kUsage =
    "usage: corvenna-cli image FILE -o OUT [options]\n"
    "\n"
    "Writes a picture of a board with every visible layer, as the editor shows it\n"
    "without the grid. OUT '-' writes to standard output.\n"
    "\n"
    "  --format F           png, bmp, jpg, gif, emf, svg or pdf (default: from the\n"
    "                       extension of OUT; png for standard output)\n"
    "  --dpi N              resolution, 100 to 600 dots per inch (default 300); the\n"
    "                       metafile (emf) is always at the board's screen scale\n"
    "  --board N            board to draw, counted from 0 (default: the current board)\n"
    "  --bw                 black and white (png and bmp; a bmp then has 1 bit per pixel)\n"
    "  --layers LIST        draw only these layers, e.g. C1,S1,O (default: the layers\n"
    "                       visible in the file)\n"
    "  --photo top|bottom   the photo view: the board as manufactured, seen from the\n"
    "                       top or mirrored from below (not for emf; --layers and\n"
    "                       --bw do not apply)\n"
    "  --see-through        with --photo: the far side shines through\n"
    "  --no-silkscreen      with --photo: leave the silkscreen out\n"
    "\n"
    "The template image of the active layer's side is drawn under the board when\n"
    "the board shows it and its file can be read (a relative name is taken from\n"
    "the folder of FILE).\n";

// When --layers is given, replaces the file's layer visibility with exactly the listed layers;
// when it is absent, the layers stay as read. Every listed layer is set to 1 and every other one
// is hidden, so '--layers C1,O' shows two layers. An unknown name or an empty list prints the same
// message and returns false; layers is changed only after the whole list has parsed.
bool LayersOption(const TParsedArgs& args, TLayerState& layers)
{
    const auto list = args.Value("--layers");
    if (!list)
        return true;
    std::array<uint8_t, 8> show{};
    std::stringstream ss(*list);
    std::string item;
    bool any = false;
    while (std::getline(ss, item, ',')) {
        const auto layer = ParseLayerName(item);
        if (!layer) {
            PrintError("--layers takes layer names (C1 S1 C2 S2 I1 I2 O) separated by commas");
            return false;
        }
        show[size_t(*layer)] = 1;
        any = true;
    }
    // An empty value such as --layers '' yields no item at all, and would otherwise hide every
    // layer.
    if (!any) {
        PrintError("--layers takes layer names (C1 S1 C2 S2 I1 I2 O) separated by commas");
        return false;
    }
    layers.ShowLayer = show;
    return true;
}

int RunImage(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {"--bw", "--see-through", "--no-silkscreen"}, {"-o", "--format", "--dpi", "--board", "--layers", "--photo"}, kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1 || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    const auto photo = a->Value("--photo");
    if (photo) {
        if (*photo != "top" && *photo != "bottom") {
            PrintError("--photo must be top or bottom");
            return ExitUsage;
        }
        if (RefuseOptions(*a, {"--layers", "--bw"}, "does not apply to the photo view"))
            return ExitUsage;
    } else if (RefuseOptions(*a, {"--see-through", "--no-silkscreen"}, "applies to the photo view only")) {
        return ExitUsage;
    }
    const std::string out = *a->Value("-o");
    std::optional<TImageFormat> format;
    // The format is chosen in this order: --format, then png for '-', then OUT's extension. For
    // example, '-o board.svg' gives svg, while '-o board' without --format is refused.
    if (auto f = a->Value("--format")) {
        format = ImageFormatFromName(*f);
        if (!format) {
            PrintError("--format must be png, bmp, jpg, gif, emf, svg or pdf");
            return ExitUsage;
        }
    } else if (out == StandardOutput) {
        format = TImageFormat::Png;
    } else {
        format = ImageFormatFromPath(out);
        if (!format) {
            PrintError("can not tell the image format from '" + out + "': name it with --format");
            return ExitUsage;
        }
    }
    TImageRequest rq;
    rq.Format = *format;
    // The value is range-checked before the emf refusal below, so a bad --dpi is reported as such
    // even for a metafile.
    if (!NumberOption(*a, "--dpi", {MinExportDpi, MaxExportDpi, true}, "a resolution in dots per inch", rq.Dpi))
        return ExitUsage;
    // These checks follow the format decision, so an emf chosen from OUT's extension refuses --dpi
    // and --photo just as --format emf does.
    if (rq.Format == TImageFormat::Emf && RefuseOptions(*a, {"--dpi"}, "does not apply: a metafile has screen scale"))
        return ExitUsage;
    if (rq.Format == TImageFormat::Emf && RefuseOptions(*a, {"--photo"}, "does not apply to a metafile"))
        return ExitUsage;
    if (rq.Format != TImageFormat::Png && rq.Format != TImageFormat::Bmp &&
        RefuseOptions(*a, {"--bw"}, "applies to png and bmp only"))
        return ExitUsage;
    rq.BlackWhite = a->Has("--bw");

    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    // The file's own visibility is the starting point that LayersOption may replace.
    rq.State.Layers = board.LayerState();
    if (!LayersOption(*a, rq.State.Layers))
        return ExitUsage;
    rq.State.BoardWidth = board.BoardWidth;
    rq.State.BoardHeight = board.BoardHeight;
    rq.State.OriginX = board.OriginX;
    rq.State.OriginY = board.OriginY;
    // A zoom of zero or below is replaced by 0.1, which keeps the screen scale positive.
    rq.ScreenZoom = board.Zoom > 0 ? board.Zoom : 0.1;
    // The template lies under the board as in the editor, when its file is still there.
    rq.State.Templates = LoadBoardTemplates(board, QFileInfo(QString::fromStdString(a->Files[0])).absolutePath());
    // Photo settings are applied only with --photo, and 'bottom' selects the view from below. The
    // refusals above ensure that --see-through and --no-silkscreen can only take effect here.
    if (photo) {
        rq.State.PhotoView = true;
        rq.State.PhotoFromBelow = *photo == "bottom";
        rq.State.PhotoXRay = a->Has("--see-through");
        rq.State.PhotoSilkscreen = !a->Has("--no-silkscreen");
    }
    const TImageResult image = BuildBoardImage(board.Objects, rq);
    if (!image.Ok) {
        PrintError(image.Error.toStdString());
        return ExitError;
    }
    return WriteOutput(out, image.Bytes) ? ExitOk : ExitError;
}

// Legacy font texts are drawn with a system font.
const Registrar kImage("image", "write a picture of a board (png, bmp, jpg, gif, emf, svg, pdf)", RunImage, true);

} // namespace
} // namespace corvenna::cli
