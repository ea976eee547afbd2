#pragma once
// The macro file (*.lmk): a reusable piece of layout stored as one object
// list in the layout file's encoding, with two description lines. Version 5
// is written; versions 0 to 5 are read through the layout file's readers and
// with the same checks, so a damaged file is refused as a whole.

#include "model/objekt.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvenna {

class TProject;

constexpr int MacroFileVersion = 5;
// Capacity of each description line (Windows-1252 bytes).
constexpr size_t MacroLineBytes = 50;

struct TMacro {
    int Version = -1;
    ObjektList Objects;       // relative to the reference point (0, 0)
    std::string Line1, Line2; // description lines, Windows-1252 bytes; empty before version 4
    int LegacyFontTexts = 0;  // kind 3 objects still in Objects (the caller converts them)
};

struct TMacroReadResult {
    bool Ok = false;
    QString Message;    // on failure: the text to show
    std::string Reason; // on failure: the one-line reason without the file name
};

// Parses a whole macro file; on failure macro is left untouched.
TMacroReadResult ReadMacroData(const uint8_t* data, size_t size, const QString& path, TMacro& macro);
TMacroReadResult ReadMacro(const QString& path, TMacro& macro);

// True for a path whose extension is ".lmk" (any case).
bool IsMacroPath(const QString& path);

struct TMacroWriteOptions {
    // Only the selected objects are written, and only they decide the reference point.
    bool SelectedOnly = false;
    // Snaps the reference point of a macro without pads to the grid; none: unsnapped.
    std::function<TPunkt(TPunkt)> Snap;
    // The objects are a macro already (read from a file): written where they
    // lie, so that rewriting a macro never moves it against its reference point.
    bool KeepPosition = false;
};

// The reference point that WriteMacro moves to (0, 0): the centre of the first
// (selected) pad or SMD pad, else the top-left corner of the bounding
// rectangle of the (selected) objects, snapped. (0, 0) for an empty list.
TPunkt MacroReferencePoint(const ObjektList& list, const TMacroWriteOptions& options);

// The version 5 bytes of a macro of the list's (selected) objects, moved so
// that the reference point lies at (0, 0), broken objects left out, without
// selection, autorouting or connections. The list itself is not changed.
std::vector<uint8_t> EncodeMacro(const std::string& line1, const ObjektList& list, const std::string& line2,
                                 const TMacroWriteOptions& options = {});
// EncodeMacro, refused (false, with the reason) when the reader would refuse
// the result: an object beyond the coordinate limits once moved to the
// reference point, or a macro spanning more than MaxMacroExtent.
bool EncodeMacroChecked(const std::string& line1, const ObjektList& list, const std::string& line2,
                        const TMacroWriteOptions& options, std::vector<uint8_t>& bytes, std::string& reason);
// Writes EncodeMacroChecked's bytes through a temporary file beside path, so a
// failed or refused write keeps the old file. On failure message (when given)
// receives the "can not be written" text.
bool WriteMacro(const QString& path, const std::string& line1, const ObjektList& list, const std::string& line2,
                const TMacroWriteOptions& options = {}, QString* message = nullptr);

// Turns the macro into a project of one board just large enough for its
// objects, which are moved onto the board (its top-left corner at the
// bounding rectangle's). The macro's objects move into the project.
void MacroToProject(TMacro& macro, TProject& p, const std::string& boardName);

} // namespace corvenna
