#pragma once
// The macro library without its widgets: the folder tree below the macro
// root, the macro shown in the preview with its three switches (mirrored,
// other side, plated) and its description lines, and dropping the preview
// onto a board.

#include "model/objekt.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace corvenna {

class TProject;

// ---- the folder tree ----
struct TMacroNode {
    QString Name;   // the folder name, or the file name with its extension
    bool Folder = false;
    std::vector<TMacroNode> Children;
};

// Every folder and ".lmk" file below folder (names starting with "." left
// out), each level sorted alphabetically without regard to case, numbers
// in names by their value ("DIL-8" before "DIL-14"). Folders
// reached again through a link, and levels deeper than a sane library, are
// not entered.
std::vector<TMacroNode> ScanMacroFolder(const QString& folder);

// ---- transformations of a macro's objects ----
// Mirrors every object about x = 0.
void MirrorMacro(ObjektList& list);
// C1 <-> C2 and S1 <-> S2.
void SwapMacroSide(ObjektList& list);
// on: every pad on a copper layer becomes plated; off: no pad is plated.
void SetMacroPlated(ObjektList& list, bool on);
// True when the macro's copper (or, without copper, its print) lies on the
// other side than the active layer C1, S1, C2 or S2, with all its copper on
// one layer and all its print on one layer; false otherwise.
bool MacroOnOtherSide(const ObjektList& list, int activeLayer);

// ---- the preview ----
class TMacroPreview {
public:
    ObjektList Objects;
    QString Path;                 // the macro shown (or refused)
    std::string Line1, Line2;     // description lines, Windows-1252 bytes
    bool DescriptionChanged = false;
    bool Mirrored = false;        // the three switches keep their state from one macro to the next
    bool OtherSide = false;
    bool Plated = false;
    QString Error;                // why the macro at Path could not be shown; empty when it is

    bool Loaded() const { return Loaded_; }

    struct TLoadResult {
        bool Loaded = false;      // the preview changed to the macro at the path
        bool WriteBackFailed = false;
        QString Message;          // the message of a failed write-back
    };
    // Shows the macro at path: nothing for a path that is no existing ".lmk"
    // file. A changed description of the macro shown so far is written back
    // first. A damaged macro empties the preview and sets Error.
    // autoSide: the automatic side choice for the active layer.
    TLoadResult Load(const QString& path, bool autoSide, int activeLayer);
    // Writes a changed description back into the file shown, the objects as
    // the file had them; true when nothing needed writing or writing worked.
    bool WriteBack(QString* message = nullptr);

    void SetMirrored(bool on);
    void SetOtherSide(bool on);
    void SetPlated(bool on);
    // The automatic side choice (after a change of the active layer, say):
    // mirrors and changes side when the macro belongs to the other side.
    // True when it did.
    bool ApplyAutoSide(int activeLayer);
    // Forgets the macro shown (its file was deleted, say).
    void Clear();

private:
    bool Loaded_ = false;
    std::vector<uint8_t> FilePlated_; // each object's Plated as the file had it
};

// ---- dropping onto a board ----
// The union of the objects' bounding rectangles; false for an empty list.
bool MacroBounds(const ObjektList& list, TRect& bounds);
// Moves offset so that the macro placed there lies on the board; false when
// the macro is larger than the board.
bool FitMacroOnBoard(const ObjektList& list, TPunkt& offset, int32_t boardWidth, int32_t boardHeight);

struct TMacroDrop {
    size_t First = 0;
    size_t Count = 0;
};
// Appends copies of the macro's objects moved by offset to the current board
// as one undo step: they end up selected, and grouped unless they already
// form one group, apart from every group on the board.
TMacroDrop DropMacro(TProject& p, ObjektList& macro, TPunkt offset);

} // namespace corvenna
