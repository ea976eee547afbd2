#pragma once
// Where the macro library lives: the folder the tree starts from on a first
// start, and where new macros go when a folder cannot be written (an
// installed starter library).

#include <QString>

#include <functional>

namespace corvenna {

// The installed starter library: share/corvenna/macros beside the program's
// bin folder (the build tree has the same layout).
QString InstalledMacroLibrary(const QString& programDir);

// The user's own macro folder: "Makros" in the user's config folder.
QString UserMacroFolder();

// The name under which the user's folder shows a read-only starter library.
inline constexpr const char* LibraryLinkName = "Library";

// The macro root when the settings name none that exists:
//  - "Makros" beside the program when that folder exists (portable use);
//  - else the starter library when it can be written;
//  - else, for a read-only library, the user's folder, created with a link
//    to the library inside it, so the tree shows the library and the user's
//    own macros, and new macros can be saved;
//  - else "Makros" beside the program.
QString DefaultMacroRoot(const QString& programDir, const QString& userFolder = UserMacroFolder(),
                         const std::function<bool(const QString&)>& writable = {});

// The folder a new macro is saved in: wanted when it is an existing folder
// that can be written, else userFolder (created when missing). Empty when
// neither can be used.
QString WritableMacroFolder(const QString& wanted, const QString& userFolder = UserMacroFolder(),
                            const std::function<bool(const QString&)>& writable = {});

} // namespace corvenna
