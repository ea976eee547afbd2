/*
 * Builds the sorted folder tree of macro files, transforms a macro's objects, keeps the macro
 * shown in the preview and drops it onto a board as a paste. The preview holds the objects as the
 * switches show them, while FilePlated_ keeps each object's plating as read, so WriteBack can undo
 * the switches, write the file's state and redo them. Load writes back the previous macro's
 * description before anything is replaced, keeps the three switches across Clear, and then
 * reapplies them to the newly read objects.
 */
#include "edit/macro_library.h"

#include "edit/transform.h"
#include "model/bounds.h"
#include "model/clipboard.h"
#include "model/macro_file.h"
#include "model/project.h"
#include "view/legacy_text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace corvenna {

// ---------------------------------------------------------------- tree

namespace {

// Deeper than any library anyone keeps; stops a tree of links going on for ever.
constexpr int MaxMacroDepth = 32;

// Case-blind, and numbers by their value, so that "DIL-8" comes before
// "DIL-14" as a reader expects; ties fall back to the exact text.
int NaturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // A digit run on both sides compares by value: leading zeros are skipped, a longer
        // remaining run is larger, and runs of equal length compare as text. DIL-8 against DIL-14
        // meets 8 against 14, lengths 1 and 2, so the result is -1.
        if (a[i].isDigit() && b[j].isDigit()) {
            while (i < a.size() && a[i] == QLatin1Char('0'))
                ++i;
            while (j < b.size() && b[j] == QLatin1Char('0'))
                ++j;
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            const int c = QStringView(a).sliced(i, ei - i).compare(QStringView(b).sliced(j, ej - j));
            if (c != 0)
                return c;
            i = ei;
            j = ej;
            continue;
        }
        // Any other pair of characters compares case-folded, one character from each string.
        const QChar ca = a[i].toCaseFolded();
        const QChar cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // Whichever string still has characters left is larger, so a prefix sorts first.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // When the strings are equal so far, as with a against A or 07 against 7, the exact text
    // decides, so no two different names tie.
    return a.compare(b);
}

bool NameLess(const TMacroNode& a, const TMacroNode& b) { return NaturalCompare(a.Name, b.Name) < 0; }

void Scan(const QString& folder, std::vector<QString>& ancestors, std::vector<TMacroNode>& out)
{
    // NoSort, because each level is sorted after the loop.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                                             QDir::NoSort);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        // Hidden names are skipped for folders and files alike.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (fi.isDir()) {
            const QString real = fi.canonicalFilePath();
            // Three kinds of folder are skipped: one without a canonical path, one beyond
            // MaxMacroDepth levels, and one whose canonical path is already on the chain being
            // scanned, which would be a loop through a link.
            if (real.isEmpty() || int(ancestors.size()) >= MaxMacroDepth ||
                std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
                continue;
            TMacroNode node{name, true, {}};
            // The path is pushed and popped around the recursion, so ancestors holds only the
            // current chain; the same folder reached along two separate branches is entered in
            // each.
            ancestors.push_back(real);
            Scan(fi.filePath(), ancestors, node.Children);
            ancestors.pop_back();
            out.push_back(std::move(node));
        } else if (IsMacroPath(name)) {
            out.push_back(TMacroNode{name, false, {}});
        }
    }
    std::sort(out.begin(), out.end(), NameLess);
}

} // namespace

std::vector<TMacroNode> ScanMacroFolder(const QString& folder)
{
    std::vector<TMacroNode> out;
    // The root's own canonical path seeds the chain, so a link back to the root is not entered; a
    // root with no canonical path yields an empty tree.
    std::vector<QString> ancestors{QFileInfo(folder).canonicalFilePath()};
    if (!ancestors.front().isEmpty())
        Scan(folder, ancestors, out);
    return out;
}

// ---------------------------------------------------------------- transformations

void MirrorMacro(ObjektList& list)
{
    for (auto& o : list)
        MirrorObjektH(*o, 0.0);
}

void SwapMacroSide(ObjektList& list)
{
    for (auto& o : list)
        ChangeSide(*o);
}

void SetMacroPlated(ObjektList& list, bool on)
{
    for (auto& o : list)
        if (o->Kind == KindPad)
            o->Plated = on && IsCopperLayer(o->Layer) ? 1 : 0;
}

bool MacroOnOtherSide(const ObjektList& list, int activeLayer)
{
    // Each counter remembers the one copper or print layer seen; a second, different layer makes
    // the result false.
    int copper = 0, print = 0; // the one layer each is on, 0 for none
    for (const auto& o : list) {
        const int l = o->Layer;
        int* seen = (l == LayerC1 || l == LayerC2) ? &copper : (l == LayerS1 || l == LayerS2) ? &print : nullptr;
        if (!seen)
            continue;
        if (*seen != 0 && *seen != l)
            return false;
        *seen = l;
    }
    // Copper decides, and print counts only without copper. Active C1 with copper on C2 gives
    // true; active S1 with no copper and print on S2 also gives true.
    if (activeLayer == LayerC1 || activeLayer == LayerS1)
        return copper == LayerC2 || (copper == 0 && print == LayerS2);
    if (activeLayer == LayerC2 || activeLayer == LayerS2)
        return copper == LayerC1 || (copper == 0 && print == LayerS1);
    return false;
}

// ---------------------------------------------------------------- preview

void TMacroPreview::SetMirrored(bool on)
{
    // The transform runs only when the switch changes; switching off applies the same transform
    // again.
    if (on != Mirrored)
        MirrorMacro(Objects);
    Mirrored = on;
}

void TMacroPreview::SetOtherSide(bool on)
{
    if (on != OtherSide)
        SwapMacroSide(Objects);
    OtherSide = on;
}

void TMacroPreview::SetPlated(bool on)
{
    // Switching off clears every pad's plating rather than restoring the file's values; WriteBack
    // writes FilePlated_ instead.
    if (on != Plated)
        SetMacroPlated(Objects, on);
    Plated = on;
}

bool TMacroPreview::ApplyAutoSide(int activeLayer)
{
    if (Objects.empty() || !MacroOnOtherSide(Objects, activeLayer))
        return false;
    // Flipping both switches turns the macro onto the other side, whatever state the switches were
    // in.
    SetMirrored(!Mirrored);
    SetOtherSide(!OtherSide);
    return true;
}

void TMacroPreview::Clear()
{
    Objects.clear();
    Path.clear();
    Line1.clear();
    Line2.clear();
    Error.clear();
    DescriptionChanged = false;
    // With Loaded_ false, WriteBack has nothing to write.
    Loaded_ = false;
    FilePlated_.clear();
}

bool TMacroPreview::WriteBack(QString* message)
{
    // Having nothing to do counts as success: an unchanged description, no loaded macro, or a file
    // that no longer exists.
    if (!DescriptionChanged || !Loaded_ || !QFileInfo(Path).isFile())
        return true;
    // The file gets its objects as it holds them, whatever the switches show.
    // The plated state goes back whichever way the switch stands: switching
    // it on and off again would otherwise have taken the vias' plating away.
    const bool mirrored = Mirrored, otherSide = OtherSide;
    // The shown plating is saved and the file's plating is put in its place; FilePlated_ was
    // filled in the same order as Objects during Load.
    std::vector<uint8_t> shown(Objects.size());
    for (size_t i = 0; i < Objects.size(); ++i) {
        shown[i] = Objects[i]->Plated;
        Objects[i]->Plated = FilePlated_[i];
    }
    // The switches come off before writing and go back on in reverse order afterwards, whether or
    // not the write worked.
    SetMirrored(false);
    SetOtherSide(false);
    TMacroWriteOptions keep;
    keep.KeepPosition = true;
    const bool ok = WriteMacro(Path, Line1, Objects, Line2, keep, message);
    SetOtherSide(otherSide);
    SetMirrored(mirrored);
    for (size_t i = 0; i < Objects.size(); ++i)
        Objects[i]->Plated = shown[i];
    // Only a successful write clears the flag, so a failed write is tried again on the next Load.
    if (ok)
        DescriptionChanged = false;
    return ok;
}

TMacroPreview::TLoadResult TMacroPreview::Load(const QString& path, bool autoSide, int activeLayer)
{
    TLoadResult res;
    if (!IsMacroPath(path) || !QFileInfo::exists(path))
        return res;
    // A failed write-back is reported but does not stop the new macro from loading.
    if (!WriteBack(&res.Message))
        res.WriteBackFailed = true;
    // Clear resets everything, including the switches, so they are saved here and carried over to
    // the next macro.
    const bool mirrored = Mirrored, otherSide = OtherSide, plated = Plated;
    Clear();
    Mirrored = mirrored;
    OtherSide = otherSide;
    Plated = plated;
    Path = path;
    // Loaded is true even for a macro that fails to read: Path then names it, Error says why, and
    // there are no objects.
    res.Loaded = true;

    TMacro m;
    const TMacroReadResult r = ReadMacro(path, m);
    if (!r.Ok) {
        Error = r.Message;
        return res;
    }
    ConvertLegacyFontTexts(m.Objects);
    Objects = std::move(m.Objects);
    Line1 = std::move(m.Line1);
    Line2 = std::move(m.Line2);
    FilePlated_.reserve(Objects.size());
    for (const auto& o : Objects)
        FilePlated_.push_back(o->Plated);
    Loaded_ = true;
    // The switches are applied to objects in the file's state in this order: mirror, then side,
    // then the automatic choice that may flip both, and plating last so it holds over the flips.
    // With Plated off, the file's plating stays as read.
    if (Mirrored)
        MirrorMacro(Objects);
    if (OtherSide)
        SwapMacroSide(Objects);
    if (autoSide)
        ApplyAutoSide(activeLayer);
    if (Plated)
        SetMacroPlated(Objects, true);
    return res;
}

// ---------------------------------------------------------------- dropping

bool MacroBounds(const ObjektList& list, TRect& bounds)
{
    if (list.empty())
        return false;
    // The union is seeded with the first object's rectangle; uniting that rectangle again in the
    // loop changes nothing.
    bounds = ObjectBounds(*list.front());
    for (const auto& o : list)
        bounds = bounds.United(ObjectBounds(*o));
    return true;
}

bool FitMacroOnBoard(const ObjektList& list, TPunkt& offset, int32_t boardWidth, int32_t boardHeight)
{
    TRect b;
    if (!MacroBounds(list, b))
        return true;
    // The spans are computed in 64 bits so that Right - Left cannot overflow.
    if (int64_t(b.Right) - b.Left > boardWidth || int64_t(b.Bottom) - b.Top > boardHeight)
        return false;
    double x = offset.X, y = offset.Y;
    // The clamp keeps Left + x >= 0 and Right + x <= boardWidth, and keeps the macro's y between
    // -boardHeight and 0. For example, bounds Left -50 and Right 150 on a board 1000 wide allow x
    // from 50 to 850.
    x = std::clamp(x, -double(b.Left), double(boardWidth) - b.Right);
    y = std::clamp(y, -double(boardHeight) - b.Top, -double(b.Bottom));
    offset = TPunkt{float(x), float(y)};
    return true;
}

TMacroDrop DropMacro(TProject& p, ObjektList& macro, TPunkt offset)
{
    // A drop is a paste of the macro's objects: lend them to a clipboard.
    TClipboard lent;
    // The objects are moved, not copied, into the clipboard, and moved back into macro after the
    // paste.
    lent.Objects = std::move(macro);
    const TPasteResult r = PasteClipboard(p, lent, offset.X, offset.Y);
    macro = std::move(lent.Objects);
    return TMacroDrop{r.First, r.Count};
}

} // namespace corvenna
