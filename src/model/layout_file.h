#pragma once
// The layout file (*.lay): reading versions 0 to 5, writing version 5, the
// autosave copy, the signature check and the list of recently used files.
//
// Nothing here talks to the user: every operation returns what happened and
// the text to show, and the window decides how to show it.

#include "model/file_limits.h"
#include "model/project.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvenna {

constexpr int LayoutFileVersion = 5;
constexpr uint32_t LayoutSignatureBase = 0xFFAA3300u;


// ---- texts shown by the window (caption "Corvenna" unless said otherwise) ----
inline constexpr const char* kNotALayoutFileSuffix = " is not a Corvenna file.";  // caption "Open", error icon
inline constexpr const char* kOldVersionWarning =
    "This layout was create with an older version.\r\r"
    "The elements on the copper-layer C1 and C2 will be exchanged,\r"
    "because of the new layer-structure.";                                      // warning icon
inline constexpr const char* kTextElementsConverted = "Text-elements converted.";
inline constexpr const char* kFileNotFoundOpen = "File not found!";    // caption "Open"
inline constexpr const char* kFileNotFoundRecent = "File not found";   // caption "Open"
inline constexpr const char* kAutosaveHint = "Autosave...";

// "\"name\" is not a Corvenna file." with the file name without its folder.
QString NotALayoutFileMessage(const QString& path);
// "The file \"path\" can not be written."
QString CanNotBeWrittenMessage(const QString& path);
// A file that would hold what its reader refuses:
// "The file \"path\" can not be written: <reason>."
QString CanNotBeWrittenMessage(const QString& path, const std::string& reason);
// The question offering the conversion of count legacy font texts (Yes/No).
QString LegacyFontTextQuestion(int count);
// A file that is a layout file by its signature but cannot be read:
// "The file \"name\" can not be read: <reason>."
QString CanNotBeReadMessage(const QString& path, const std::string& reason);
// "Corvenna 5.0", followed by " - [file]" when a file name is set.
QString WindowCaption(const QString& fileName);

// ---- recently used files ----
using TRecentFiles = std::array<QString, 4>; // most recent first; empty entries unused

// Puts path at the top unless it is a ".bak" file or already listed
// (both compared case-insensitively). True when the list changed.
bool AddToHistory(TRecentFiles& history, const QString& path);
// "&1 name" for entry index 0..3 (the file name without its folder).
QString HistoryCaption(int index, const QString& path);

// ---- reading ----
struct TLayoutReadOptions {
    // Add the file's boards behind the existing ones instead of replacing the project.
    bool Append = false;
    // Updated on success when given.
    TRecentFiles* History = nullptr;
};

struct TLayoutReadResult {
    bool Ok = false;
    int Version = -1;              // the file's version, once its signature was read
    QString Message;               // on failure: the text to show
    std::string Reason;            // on failure: the one-line reason without the file name
    bool OldVersionWarning = false; // versions 0-3: show kOldVersionWarning after the font-text question
    int LegacyFontTexts = 0;        // legacy font texts in all boards: offer LegacyFontTextQuestion
    int BoardsRead = 0;
};

// True when the file starts with the signature of versions 0 to 5. Otherwise
// message (when given) receives NotALayoutFileMessage.
bool IsLayoutFile(const QString& path, QString* message = nullptr);
bool IsLayoutSignature(const uint8_t* data, size_t size);

// Reads a layout file of any version. The whole file is parsed and converted
// first; only then is the project changed (replaced, or extended when
// appending), so a damaged file leaves the project exactly as it was.
// Replacing sets FileName to path and clears Modified; appending keeps
// FileName and the project information and sets Modified.
TLayoutReadResult ReadLayout(TProject& p, const QString& path, const TLayoutReadOptions& options = {});
// The same on bytes already in memory (path only names the file in messages).
TLayoutReadResult ReadLayoutData(TProject& p, const uint8_t* data, size_t size, const QString& path,
                                 const TLayoutReadOptions& options = {});

// ---- writing ----
struct TLayoutWriteOptions {
    // Autosave: write as the project stands, without removing anything and
    // without touching Modified. The caller passes the ".bak" path (AutosavePath).
    bool Autosave = false;
    TRecentFiles* History = nullptr;
    // Where the bytes go instead of the file at path (standard output, say);
    // path then only names the target in messages. False when writing failed.
    std::function<bool(std::string_view bytes)> Sink = nullptr;
};

struct TLayoutWriteResult {
    bool Ok = false;
    QString Message; // on failure: CanNotBeWrittenMessage
    std::string Reason; // when the project holds what the reader would refuse: why
    int ObjectsRemoved = 0; // objects of the current board dropped by a normal save
};

// Writes the project in version 5. A normal save first removes the objects of
// the current board that lie completely outside the board and the broken ones,
// compacts its group ids and stores its view state. A project holding what
// the reader refuses (a value beyond the file limits) is not written. The
// file is written beside the target and renamed over it, so a failed save
// leaves the old file intact; on failure the project is left as it was.
TLayoutWriteResult WriteLayout(TProject& p, const QString& path, const TLayoutWriteOptions& options = {});
// The version 5 bytes of the project as it stands (no removal, no compaction,
// records of every board as stored).
std::vector<uint8_t> EncodeLayout(const TProject& p);

// The autosave file of a project file (its extension replaced by ".bak"), or
// an empty string when nothing is to be autosaved (no file name, or the file
// already is a ".bak" file).
QString AutosavePath(const QString& fileName);

} // namespace corvenna
