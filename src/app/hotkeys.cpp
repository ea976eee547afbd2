#include "app/hotkeys.h"

#include "app/texts_options.h"

namespace corvenna {

namespace {
bool IsLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
} // namespace

QString SanitizeHotkeys(const QString& stored)
{
    const QString in = stored.left(HotkeyCount).toUpper();
    QString out(HotkeyCount, QLatin1Char('_'));
    auto taken = [&out](QChar c, int before) {
        for (int j = 0; j < HotkeyCount; ++j)
            if (j != before && out[j] == c)
                return true;
        return false;
    };
    // Valid letters first, in order, so that a later repeat loses to an earlier one.
    for (int i = 0; i < int(in.size()); ++i) {
        const QChar c = in[i];
        if (IsLetter(c) && !taken(c, i))
            out[i] = c;
    }
    // A bad or repeated character: the tool's own default, where no tool has it.
    for (int i = 0; i < int(in.size()); ++i) {
        const QChar c = in[i];
        if (c == QLatin1Char('_') || out[i] != QLatin1Char('_'))
            continue;
        const QChar def = QLatin1Char(DefaultHotkeys[i]);
        if (!taken(def, i))
            out[i] = def;
    }
    return out;
}

const TText& HotkeyLabel(int index)
{
    static const TText* const labels[HotkeyCount] = {
        &tx::HK_Zoom,    &tx::HK_Line,      &tx::HK_Pad,  &tx::HK_Smd,     &tx::HK_Ring,
        &tx::HK_Zone,    &tx::HK_Special,   &tx::HK_Text, &tx::HK_Connect, &tx::HK_AutoRoute,
        &tx::HK_Test,    &tx::HK_Measure,   &tx::HK_Photo, &tx::HK_Mask};
    return *labels[index >= 0 && index < HotkeyCount ? index : 0];
}

} // namespace corvenna
