/*
 * Converts between scheme entries (integers with red in the low byte) and QColor, and reads and
 * writes the three user scheme files and the custom colour list in a directory. Each scheme file
 * holds twelve 32-bit values in 48 bytes, read with GetI32 and written with PutI32. The colour
 * list is text lines of key=hex. The via colour comes from the defaults alone, and saving goes
 * through QSaveFile, so each save function returns the result of commit.
 */
#include "view/colours.h"

#include "model/bytes.h"
#include "model/types.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace corvenna {

// Keeps the low three bytes: 0x0080FF gives red 0xFF, green 0x80, blue 0.
QColor FromWinRgb(int32_t v)
{
    const auto u = uint32_t(v);
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

int32_t ToWinRgb(QColor c) { return WinRgb(c.red(), c.green(), c.blue()); }

// An index past the twelve entries reads as black; Set ignores such an index.
QColor TFarbschema::At(size_t i) const { return i < Entries.size() ? FromWinRgb(Entries[i]) : QColor(Qt::black); }

void TFarbschema::Set(size_t i, QColor c)
{
    if (i < Entries.size())
        Entries[i] = ToWinRgb(c);
}

TFarbschema DefaultScheme()
{
    TFarbschema s;
    s.Entries = {WinRgb(0, 0, 0),       WinRgb(70, 70, 70),   WinRgb(30, 30, 255),  WinRgb(255, 0, 0),
                 WinRgb(0, 186, 0),     WinRgb(225, 215, 4),  WinRgb(215, 102, 0),  WinRgb(234, 168, 68),
                 WinRgb(255, 255, 255), WinRgb(0, 0, 128),    WinRgb(0, 255, 0),    WinRgb(0, 0, 255)};
    return s;
}

QColor ComputeViaColor(const TFarbschema& d)
{
    const QColor c1 = d.Layer(LayerC1);
    const QColor c2 = d.Layer(LayerC2);
    // 255 and 0 give 150, and 200 and 200 give 400/1.7 = 235.3, so 235; the cap at 255 catches
    // brighter pairs.
    auto mix = [](int a, int b) { return std::min(255, Round((a + b) / 1.7)); };
    return QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()));
}

QString SchemeFileName(int index) { return QStringLiteral("C_USER%1.DAT").arg(index); }

TSchemeSet LoadSchemes(const QString& dir)
{
    TSchemeSet set;
    const TFarbschema defaults = DefaultScheme();
    set.Schemes[0] = defaults;
    set.ViaColor = ComputeViaColor(defaults);
    for (int k = 1; k <= 3; ++k) {
        TFarbschema& s = set.Schemes[size_t(k)];
        // Each user slot starts as the defaults, so a missing file or one shorter than 48 bytes
        // leaves it at the defaults; a file is never applied in part.
        s = defaults;
        QFile f(QDir(dir).filePath(SchemeFileName(k)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = f.read(48);
        if (data.size() != 48)
            continue;
        const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
        for (size_t i = 0; i < 12; ++i) {
            int32_t v = GetI32(p + 4 * i);
            // Negative values are symbolic system colours, which mean nothing here.
            const bool checked = i <= 5 || i >= 9;
            // A negative value in entries 0-5 or 9-11 becomes 0. Entries 6-8 keep their bits until
            // the mask drops the top byte, as it does for every entry.
            if (checked && v < 0)
                v = 0;
            s.Entries[i] = v & 0x00FFFFFF;
        }
    }
    return set;
}

bool SaveScheme(const QString& dir, int index, const TFarbschema& s)
{
    if (index < 1 || index > 3)
        return false;
    QSaveFile f(QDir(dir).filePath(SchemeFileName(index)));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    uint8_t buf[48];
    for (size_t i = 0; i < 12; ++i)
        PutI32(buf + 4 * i, s.Entries[i]);
    f.write(reinterpret_cast<const char*>(buf), 48);
    return f.commit();
}

std::array<QColor, 16> LoadCustomColours(const QString& dir)
{
    std::array<QColor, 16> out;
    out.fill(QColor(Qt::white));
    QFile f(QDir(dir).filePath(QStringLiteral("COLORS.DAT")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // "ColorA=BBGGRR" .. "ColorP=...", the colour dialog's own form.
        const QString line = in.readLine().trimmed();
        // A line needs at least one hex digit after the '='. The letter at index 5, in either
        // case, picks the slot: "ColorC=FF8000" sets slot 2 to red 0, green 0x80, blue 0xFF.
        if (line.size() < 8 || !line.startsWith(QLatin1String("Color")) || line[6] != QLatin1Char('='))
            continue;
        const int idx = line[5].toUpper().unicode() - 'A';
        bool ok = false;
        const uint v = line.mid(7).toUInt(&ok, 16);
        if (ok && idx >= 0 && idx < 16)
            out[size_t(idx)] = FromWinRgb(int32_t(v));
    }
    return out;
}

bool SaveCustomColours(const QString& dir, const std::array<QColor, 16>& colours)
{
    QSaveFile f(QDir(dir).filePath(QStringLiteral("COLORS.DAT")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    // Red (255, 0, 0) is written as 0000FF: six uppercase digits, in the form LoadCustomColours
    // reads.
    for (size_t i = 0; i < 16; ++i)
        out << "Color" << QChar(char16_t('A' + i)) << '='
            << QStringLiteral("%1").arg(uint(ToWinRgb(colours[i])), 6, 16, QLatin1Char('0')).toUpper() << "\r\n";
    out.flush();
    return f.commit();
}

} // namespace corvenna
