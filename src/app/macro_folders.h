#pragma once
// Where the macro library lives: the folder the tree starts from on a first
// start, and where new macros go when that folder cannot be written (the
// installed starter library).

#include <QString>

namespace corvenna {

// The installed starter library: share/corvenna/macros beside the program's
// bin folder (the build tree has the same layout).
QString InstalledMacroLibrary(const QString& programDir);

// The macro root when the settings name none that exists: "Makros" beside
// the program when that folder exists (portable use), else the installed
// starter library when there is one, else "Makros" beside the program.
QString DefaultMacroRoot(const QString& programDir);

// The user's own macro folder: "Makros" in the user's config folder.
QString UserMacroFolder();

// The folder a new macro is saved in: wanted when it is an existing folder
// that can be written, else userFolder (created when missing). Empty when
// neither can be used.
QString WritableMacroFolder(const QString& wanted, const QString& userFolder = UserMacroFolder());

} // namespace corvenna
