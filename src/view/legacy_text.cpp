#include "view/legacy_text.h"

#include "model/bounds.h"
#include "model/layout_file.h"
#include "view/stroke_font.h"

#include <cmath>

namespace corvenna {

namespace {

// Texts of old files were drawn with a system font; the stroke text that
// replaces one is thick, normal and unmirrored, and starts where the old text
// started: its corner that leads in the writing direction lies on the old position.
ObjektPtr ConvertOne(const TObjekt& old, double screenDpi)
{
    // Width holds the old font height, negative as a rule; a positive one
    // means the same size (converting it as it stands would draw downward).
    const double heightMm = (std::abs(double(old.Width)) / screenDpi) * 72.0 / 100.0 * 0.9;
    const int32_t s = old.Spokes;
    const int32_t angle = (s == 0 || s == 90 || s == 180 || s == 270) ? s : 0;
    auto text = InitText(TPunkt{old.X, old.Y}, old.Text, false, false, old.Layer, 1, 2,
                         float(Round(heightMm * 100.0)), angle);
    text->Clearance = old.Clearance;
    LayoutText(*text, TStrokeContext{old.Layer, old.Clearance});
    if (text->SubObjects.empty() || text->SubObjects.front()->Points.empty())
        return nullptr;

    const TRect r = ObjectBounds(*text);
    int32_t cx = r.Left, cy = r.Bottom; // 0: top left on the screen
    if (angle == 90) {
        cx = r.Right;
        cy = r.Bottom;
    } else if (angle == 180) {
        cx = r.Right;
        cy = r.Top;
    } else if (angle == 270) {
        cx = r.Left;
        cy = r.Top;
    }
    MoveObjekt(*text, float(double(old.X) - cx), float(double(old.Y) - cy));
    // A replacement reaching beyond what a layout file can hold would make
    // the project unsavable; such a text is dropped like one without strokes.
    for (const auto& stroke : text->SubObjects)
        for (const TPunkt& pt : stroke->Points)
            if (!(std::fabs(pt.X) <= MaxCoordinate && std::fabs(pt.Y) <= MaxCoordinate))
                return nullptr;
    for (const int32_t id : old.Groups)
        AddGroupId(*text, id);
    text->Layer = old.Layer;
    return text;
}

} // namespace

int CountLegacyFontTexts(const TProject& p)
{
    int n = 0;
    for (const auto& b : p.Boards)
        for (const auto& o : b->Record.Objects)
            n += o->Kind == KindLegacyFontText ? 1 : 0;
    return n;
}

int ConvertLegacyFontTexts(ObjektList& list, double screenDpi)
{
    if (!(screenDpi > 0))
        screenDpi = 96.0;
    int converted = 0;
    size_t i = 0;
    while (i < list.size()) {
        if (list[i]->Kind != KindLegacyFontText) {
            ++i;
            continue;
        }
        if (auto text = ConvertOne(*list[i], screenDpi))
            list.push_back(std::move(text));
        FreeObjekt(*list[i]);
        list.erase(list.begin() + std::ptrdiff_t(i));
        ++converted;
    }
    return converted;
}

int ConvertLegacyFontTexts(TProject& p, double screenDpi)
{
    // The conversion belongs to loading the file: it is not a step to undo.
    const bool suppressed = p.SnapshotSuppressed;
    p.SnapshotSuppressed = true;
    int converted = 0;
    for (auto& b : p.Boards)
        converted += ConvertLegacyFontTexts(b->Record.Objects, screenDpi);
    p.SnapshotSuppressed = suppressed;
    if (converted > 0)
        p.Modified = true;
    return converted;
}

} // namespace corvenna
