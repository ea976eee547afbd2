/*
 * Chooses where settings and work folders live, and reads and writes TSettings to a TIniFile in
 * the groups Window, Optionen, Settings, Ordner and History. ReadSettings falls back to a default
 * for each missing key, corrects some values at once, and finishes with DropAbsurdSettings, which
 * resets values outside their ranges. WriteSettings stores everything except the history, which
 * WriteHistory writes separately and syncs to disk. Booleans are stored as 1 and 0, and angles as
 * integers in tenths.
 */
#include "app/settings.h"

#include "app/hotkeys.h"
#include "app/macro_folders.h"
#include "model/ini_file.h"
#include "model/types.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace corvenna {

// An existing settings file in the program folder wins. Otherwise a writable program folder is
// used, and failing that the per-user config location. That location is created and returned even
// if mkpath fails.
QString SettingsFolder(const QString& programDir, const QString& fileName)
{
    const QDir dir(programDir);
    if (QFileInfo::exists(dir.filePath(fileName)))
        return programDir;
    const QFileInfo info(programDir);
    if (info.isDir() && info.isWritable())
        return programDir;
    QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return config;
}

QString DefaultWorkDir(const QString& programDir)
{
    // An installed program lives in a folder the user cannot write to; its
    // file dialogs then start in the home folder instead.
    const QFileInfo info(programDir);
    if (info.isDir() && info.isWritable())
        return programDir;
    return QDir::homePath();
}

namespace {

// Only a missing key, which gives an invalid QVariant, yields def. A key that is present but empty
// stays empty.
QString ReadString(TIniFile& ini, const char* key, const QString& def)
{
    const QVariant v = ini.value(QLatin1String(key));
    return v.isValid() ? v.toString() : def;
}

void PutBool(TIniFile& ini, const char* key, bool v) { ini.setValue(QLatin1String(key), v ? 1 : 0); }
void PutInt(TIniFile& ini, const char* key, int v) { ini.setValue(QLatin1String(key), v); }

} // namespace

void ReadSettings(TIniFile& ini, const QString& programDir, TSettings& s)
{
    ini.beginGroup(QStringLiteral("Window"));
    s.WindowMax = ReadIniBool(ini, "WindowMax", true);
    s.WindowX = ReadIniInt(ini, "WindowX", 10);
    s.WindowY = ReadIniInt(ini, "WindowY", 10);
    s.WindowW = ReadIniInt(ini, "WindowW", 600);
    s.WindowH = ReadIniInt(ini, "WindowH", 400);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("Optionen"));
    s.Kurzhilfe = ReadIniBool(ini, "Kurzhilfe", true);
    s.AutoSave = ReadIniBool(ini, "AutoSave", false);
    // A zero or negative time falls back to 300000. DropAbsurdSettings later also rejects values
    // below 1000.
    s.AutoSaveTime = ReadIniInt(ini, "AutoSaveTime", 300000);
    if (s.AutoSaveTime <= 0)
        s.AutoSaveTime = 300000;
    s.Farbschema = ReadIniInt(ini, "Farbschema", 0);
    // Only schemes 0 to 3 are accepted; anything else becomes 0.
    if (s.Farbschema < 0 || s.Farbschema > 3)
        s.Farbschema = 0;
    s.PlatinenZoom = ReadIniBool(ini, "PlatinenZoom", true);
    s.Undo = ReadIniInt(ini, "Undo", 49);
    // Negative counts become 0 here, and DropAbsurdSettings later caps the count at 49.
    if (s.Undo < 0)
        s.Undo = 0;
    s.Imax_CU = ReadIniInt(ini, "Imax_CU", 35);
    s.Imax_DT = ReadIniInt(ini, "Imax_DT", 20);
    s.BohrungenWeiss = ReadIniBool(ini, "BohrungenWeiss", false);
    s.Fadenkreuz = ReadIniBool(ini, "Fadenkreuz", true);
    s.AutoSpiegeln = ReadIniBool(ini, "AutoSpiegeln", true);
    s.VirtuelleKnoten = ReadIniBool(ini, "VirtuelleKnoten", true);
    s.SchrifthoeheBegrenzen = ReadIniBool(ini, "SchrifthoeheBegrenzen", true);
    s.StrgZumFangen = ReadIniBool(ini, "StrgZumFangen", true);
    s.HPGLSonderFaktor = ReadIniBool(ini, "HPGLSonderFaktor", false);
    s.AutoUpdate = ReadIniBool(ini, "AutoUpdate", false);
    s.Hotkeys = SanitizeHotkeys(ReadString(ini, "Hotkeys", QLatin1String(DefaultHotkeys)));
    s.Transparent = ReadIniBool(ini, "Transparent", false);
    s.RasterMarkierung = ReadIniInt(ini, "RasterMarkierung", 4);
    // Only 0, 2, 4, 5 and 10 are accepted; any other value becomes 4.
    if (s.RasterMarkierung != 0 && s.RasterMarkierung != 2 && s.RasterMarkierung != 4 && s.RasterMarkierung != 5 &&
        s.RasterMarkierung != 10)
        s.RasterMarkierung = 4;
    s.RasterSichtbar = ReadIniBool(ini, "RasterSichtbar", true);
    // Stored in tenths: the defaults 450 and 225 read as 45.0 and 22.5.
    s.RotWinkel = ReadIniInt(ini, "RotWinkel", 450) / 10.0;
    s.UserRotWinkel = ReadIniInt(ini, "UserRotWinkel", 225) / 10.0;
    s.MIL = ReadIniBool(ini, "MIL", false);
    s.MakroBreite = ReadIniInt(ini, "MakroBreite", 176);
    s.MakroHoehe = ReadIniInt(ini, "MakroHoehe", 164);
    s.Makro = ReadIniBool(ini, "Makro", false);
    s.DRC = ReadIniBool(ini, "DRC", false);
    s.Eigenschaften = ReadIniBool(ini, "Eigenschaften", false);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("Settings"));
    s.Track = ReadIniInt(ini, "Track", 80);
    s.Circle1 = ReadIniInt(ini, "Circle1", 180);
    s.Circle2 = ReadIniInt(ini, "Circle2", 60);
    s.SMDX = ReadIniInt(ini, "SMDX", 90);
    s.SMDY = ReadIniInt(ini, "SMDY", 180);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("Ordner"));
    const QString workDir = DefaultWorkDir(programDir);
    s.DirLayout = ReadString(ini, "Layout", workDir);
    s.DirGerber = ReadString(ini, "Gerber", workDir);
    s.DirBitmap = ReadString(ini, "Bitmap", workDir);
    s.DirVorlage = ReadString(ini, "Vorlage", workDir);
    s.DirPLT = ReadString(ini, "PLT", workDir);
    const QString macroDefault = DefaultMacroRoot(programDir);
    s.DirMakro = ReadString(ini, "Makro", macroDefault);
    // A macro folder that no longer exists on disk falls back to the default root.
    if (!QFileInfo(s.DirMakro).isDir())
        s.DirMakro = macroDefault;
    s.MakroOrdner = ReadString(ini, "MakroOrdner", QString());
    ini.endGroup();

    ini.beginGroup(QStringLiteral("History"));
    // Keys D1 to D4 fill History[0] to History[3]; a missing key leaves an empty entry.
    for (int i = 0; i < 4; ++i)
        s.History[size_t(i)] = ReadString(ini, ("D" + std::to_string(i + 1)).c_str(), QString());
    ini.endGroup();
    // Runs after every group has been read, so its checks see the final values.
    DropAbsurdSettings(s);
}

void DropAbsurdSettings(TSettings& s)
{
    // Values the program cannot have written (a damaged or hand-edited file)
    // fall back to their defaults one by one; everything else is kept.
    const TSettings d;
    // The negated test also resets a NaN angle, because every comparison with NaN is false.
    auto within = [](auto& v, auto lo, auto hi, auto def) {
        if (!(v >= lo && v <= hi))
            v = def;
    };
    within(s.WindowW, 100, 100000, d.WindowW);
    within(s.WindowH, 100, 100000, d.WindowH);
    within(s.WindowX, -100000, 100000, d.WindowX);
    within(s.WindowY, -100000, 100000, d.WindowY);
    // Undo is clamped rather than reset, so 80 becomes 49 and -3 becomes 0.
    s.Undo = std::clamp(s.Undo, 0, 49);
    within(s.Imax_CU, 1, 299, d.Imax_CU);
    within(s.Imax_DT, 1, 299, d.Imax_DT);
    within(s.AutoSaveTime, 1000, 24 * 3600 * 1000, d.AutoSaveTime);
    within(s.RotWinkel, -360.0, 360.0, d.RotWinkel);
    within(s.UserRotWinkel, -360.0, 360.0, d.UserRotWinkel);
    within(s.MakroBreite, 0, 100000, d.MakroBreite);
    within(s.MakroHoehe, 0, 100000, d.MakroHoehe);
    within(s.Track, 0, 9999, d.Track);
    within(s.SMDX, 5, 9999, d.SMDX);
    within(s.SMDY, 5, 9999, d.SMDY);
    // A pad is kept only whole: a drill larger than its pad makes both defaults.
    if (!(s.Circle1 >= 5 && s.Circle1 <= 9999 && s.Circle2 >= 0 && s.Circle2 <= s.Circle1)) {
        // For example, Circle1 60 with Circle2 80 resets both values.
        s.Circle1 = d.Circle1;
        s.Circle2 = d.Circle2;
    }
}

// Values are written as they stand, with no range check; only the hotkey string is normalised. The
// file is not synced here.
void WriteSettings(TIniFile& ini, const TSettings& s)
{
    ini.beginGroup(QStringLiteral("Window"));
    PutInt(ini, "WindowX", s.WindowX);
    PutInt(ini, "WindowY", s.WindowY);
    PutInt(ini, "WindowW", s.WindowW);
    PutInt(ini, "WindowH", s.WindowH);
    PutBool(ini, "WindowMax", s.WindowMax);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("Optionen"));
    PutBool(ini, "AutoUpdate", s.AutoUpdate);
    PutBool(ini, "Kurzhilfe", s.Kurzhilfe);
    PutBool(ini, "Makro", s.Makro);
    PutInt(ini, "MakroBreite", s.MakroBreite);
    PutInt(ini, "MakroHoehe", s.MakroHoehe);
    PutBool(ini, "DRC", s.DRC);
    PutBool(ini, "Eigenschaften", s.Eigenschaften);
    PutBool(ini, "AutoSave", s.AutoSave);
    PutInt(ini, "AutoSaveTime", s.AutoSaveTime);
    PutInt(ini, "RasterMarkierung", s.RasterMarkierung);
    PutBool(ini, "RasterSichtbar", s.RasterSichtbar);
    PutInt(ini, "Farbschema", s.Farbschema);
    PutBool(ini, "PlatinenZoom", s.PlatinenZoom);
    PutInt(ini, "Undo", s.Undo);
    PutBool(ini, "MIL", s.MIL);
    PutInt(ini, "RotWinkel", Round(s.RotWinkel * 10.0));
    PutInt(ini, "UserRotWinkel", Round(s.UserRotWinkel * 10.0));
    PutInt(ini, "Imax_CU", s.Imax_CU);
    PutInt(ini, "Imax_DT", s.Imax_DT);
    PutBool(ini, "BohrungenWeiss", s.BohrungenWeiss);
    PutBool(ini, "Fadenkreuz", s.Fadenkreuz);
    PutBool(ini, "AutoSpiegeln", s.AutoSpiegeln);
    PutBool(ini, "VirtuelleKnoten", s.VirtuelleKnoten);
    PutBool(ini, "SchrifthoeheBegrenzen", s.SchrifthoeheBegrenzen);
    PutBool(ini, "StrgZumFangen", s.StrgZumFangen);
    PutBool(ini, "HPGLSonderFaktor", s.HPGLSonderFaktor);
    PutBool(ini, "Transparent", s.Transparent);
    // Exactly 14 characters: a letter per assigned tool, "_" for none.
    QString hot = s.Hotkeys.left(14).toUpper();
    // Anything that is not A to Z after upper-casing becomes "_". The string is then padded with
    // "_", so "a1b" is written as "A_B" followed by eleven "_".
    for (qsizetype i = 0; i < hot.size(); ++i)
        if (hot[i] < QLatin1Char('A') || hot[i] > QLatin1Char('Z'))
            hot[i] = QLatin1Char('_');
    while (hot.size() < 14)
        hot += QLatin1Char('_');
    ini.setValue(QStringLiteral("Hotkeys"), hot);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("Settings"));
    PutInt(ini, "Track", s.Track);
    PutInt(ini, "Circle1", s.Circle1);
    PutInt(ini, "Circle2", s.Circle2);
    PutInt(ini, "SMDX", s.SMDX);
    PutInt(ini, "SMDY", s.SMDY);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("Ordner"));
    ini.setValue(QStringLiteral("Layout"), s.DirLayout);
    ini.setValue(QStringLiteral("Gerber"), s.DirGerber);
    ini.setValue(QStringLiteral("Bitmap"), s.DirBitmap);
    ini.setValue(QStringLiteral("Vorlage"), s.DirVorlage);
    ini.setValue(QStringLiteral("PLT"), s.DirPLT);
    ini.setValue(QStringLiteral("Makro"), s.DirMakro);
    ini.setValue(QStringLiteral("MakroOrdner"), s.MakroOrdner);
    ini.endGroup();
}

// Writes the four history entries as D1 to D4 under History.
void WriteHistory(TIniFile& ini, const TSettings& s)
{
    ini.beginGroup(QStringLiteral("History"));
    for (int i = 0; i < 4; ++i)
        ini.setValue(QStringLiteral("D%1").arg(i + 1), s.History[size_t(i)]);
    ini.endGroup();
    // sync writes the file now instead of waiting until the TIniFile is destroyed.
    ini.sync();
}

} // namespace corvenna
