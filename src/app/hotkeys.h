#pragma once
// The fourteen tool letters: one upper-case letter per tool, "_" for a tool
// without one.

#include <QString>

namespace corvenna {

struct TText;

inline constexpr int HotkeyCount = 14;
inline constexpr char DefaultHotkeys[] = "ZLPSRFNTCAXMVO";

// What a stored letter string means: exactly 14 characters. Missing places
// are unassigned; a character that is no letter, or a letter already taken by
// an earlier tool, gives that tool its default letter when that is still free,
// else leaves it unassigned. Lower-case letters count as upper-case.
QString SanitizeHotkeys(const QString& stored);

// The label of a tool's row in the settings dialog.
const TText& HotkeyLabel(int index);

} // namespace corvenna
