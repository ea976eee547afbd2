#pragma once
// The settings file CORVENNA50.INI: every key the window reads at start-up and
// writes back when it closes, with its default.

#include <QString>

#include <array>

namespace corvenna {

class TIniFile;

struct TSettings {
    // [Window]
    bool WindowMax = true;
    int WindowX = 10;
    int WindowY = 10;
    int WindowW = 600;
    int WindowH = 400;

    // [Optionen]
    bool Kurzhilfe = true;
    bool AutoSave = false;
    int AutoSaveTime = 300000;
    int Farbschema = 0;
    bool PlatinenZoom = true;
    int Undo = 49;
    int Imax_CU = 35;
    int Imax_DT = 20;
    bool BohrungenWeiss = false;
    bool Fadenkreuz = true;
    bool AutoSpiegeln = true;
    bool VirtuelleKnoten = true;
    bool SchrifthoeheBegrenzen = true;
    bool StrgZumFangen = true;
    bool HPGLSonderFaktor = false;
    bool AutoUpdate = false;
    QString Hotkeys = QStringLiteral("ZLPSRFNTCAXMVO");
    bool Transparent = false;
    int RasterMarkierung = 4;
    bool RasterSichtbar = true;
    double RotWinkel = 45.0;     // degrees; stored x 10
    double UserRotWinkel = 22.5; // degrees; stored x 10
    bool MIL = false;
    int MakroBreite = 176;
    int MakroHoehe = 164;
    bool Makro = false;
    bool DRC = false;
    bool Eigenschaften = false;

    // [Settings], internal units
    int Track = 80;
    int Circle1 = 180;
    int Circle2 = 60;
    int SMDX = 90;
    int SMDY = 180;

    // [Ordner]: the stored work directories
    QString DirLayout;
    QString DirGerber;
    QString DirBitmap;
    QString DirVorlage;
    QString DirPLT;
    QString DirMakro;
    QString MakroOrdner;

    // [History]
    std::array<QString, 4> History;
};

// The settings file's location: beside the executable when that folder holds
// the file or is writable (portable use), else the user's config folder.
QString SettingsFolder(const QString& programDir, const QString& fileName);

// Reads every key of the start-up (with the defaults for missing keys).
// Work directories default to programDir, the macro root to DefaultMacroRoot.
// Where the file dialogs start when no work directory is stored: the
// program's folder when it can be written (portable use), else home.
QString DefaultWorkDir(const QString& programDir);
void ReadSettings(TIniFile& ini, const QString& programDir, TSettings& s);
// Puts the defaults in place of values out of their range (run by ReadSettings).
void DropAbsurdSettings(TSettings& s);
// Writes what the window writes when it closes (recent files excluded).
void WriteSettings(TIniFile& ini, const TSettings& s);
// The recent files, written whenever the list changes.
void WriteHistory(TIniFile& ini, const TSettings& s);

} // namespace corvenna
