#pragma once
// The interface language: chosen once at start-up from SPRACHE.INI and used
// wherever a text is shown.

#include <QLocale>
#include <QString>

namespace corvenna {

// One text in the three interface languages (UTF-8 literals).
struct TText {
    const char* De;
    const char* En;
    const char* Fr;
};

enum : int { LangGerman = 0, LangEnglish = 1, LangFrench = 2 };

// The program-wide language index; 0 German, 1 English, 2 French.
int Sprache();
void SetSprache(int index);

// Reads the language file in dir (section and key "Sprache"); a missing file
// or key, or a value other than 0..2, gives German.
int ReadSprache(const QString& dir);

// The text in the language in force.
QString Tr(const TText& t);
// The tool-tip and the status-line part of a two-part hint "tip|help".
QString HintTip(const TText& t);
QString HintHelp(const TText& t);

// Qt's own texts (standard buttons, file dialogs, context menus) in the
// language in force, from the translations built into the program; replaces
// the ones installed before. False when the program was built without them
// (German and French then stay English) or for English.
bool InstallQtTranslations(int sprache);

// Dates and times in the language in force: the system's regional format
// when it is of that language, else the language's usual one.
QLocale UiLocale();

// Short layer name of layer 1..7 in the language in force ("K1" or "C1", ...).
QString LayerName(int layer);

} // namespace corvenna
