/*
 * Keeps one program-wide language index and turns it into shown text. ReadSprache gets the index
 * from SPRACHE.INI and SetSprache stores it. Tr, the hint splitters, UiLocale and LayerName read
 * the index on each call, so texts built before a change keep the old language.
 */
#include "app/language.h"

#include "model/ini_file.h"
#include "model/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include <memory>

namespace corvenna {

namespace {
int g_sprache = LangGerman;
}

int Sprache() { return g_sprache; }

// Any index outside 0..2, such as -1 or 3, falls back to German, so the readers below only ever
// see the three known values.
void SetSprache(int index) { g_sprache = (index >= 0 && index <= 2) ? index : LangGerman; }

int ReadSprache(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("SPRACHE.INI"));
    if (!QFileInfo::exists(path))
        return LangGerman;
    const TIniFile ini(path);
    // A missing key, or a value that does not parse as a whole number from 0 to 2, also gives
    // German.
    return ParseWholeNumber(ini.value(QStringLiteral("Sprache/Sprache")).toString(), 0, 2).value_or(LangGerman);
}

QString Tr(const TText& t)
{
    switch (g_sprache) {
    case LangEnglish:
        return QString::fromUtf8(t.En);
    case LangFrench:
        return QString::fromUtf8(t.Fr);
    default:
        return QString::fromUtf8(t.De);
    }
}

QString HintTip(const TText& t)
{
    const QString s = Tr(t);
    // Only the first bar splits: "a|b|c" gives the tip "a" and the help "b|c". Without a bar, both
    // parts are the whole text.
    const qsizetype bar = s.indexOf(QLatin1Char('|'));
    return bar < 0 ? s : s.left(bar);
}

QString HintHelp(const TText& t)
{
    const QString s = Tr(t);
    const qsizetype bar = s.indexOf(QLatin1Char('|'));
    return bar < 0 ? s : s.mid(bar + 1);
}

bool InstallQtTranslations(int sprache)
{
    // The static holder keeps the last translator alive while it is installed. It is removed
    // first, so switching to English drops the German or French texts even though the call then
    // returns false.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const char* file = sprache == LangGerman ? ":/i18n/qtbase_de.qm" : sprache == LangFrench ? ":/i18n/qtbase_fr.qm" : nullptr;
    if (!file || !QCoreApplication::instance())
        return false;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QString::fromLatin1(file)))
        return false;
    QCoreApplication::installTranslator(t.get());
    installed = std::move(t);
    return true;
}

QLocale UiLocale()
{
    const QLocale::Language lang = g_sprache == LangEnglish  ? QLocale::English
                                   : g_sprache == LangFrench ? QLocale::French
                                                             : QLocale::German;
    const QLocale system = QLocale::system();
    // A German system set to another region keeps its own regional format; otherwise the plain
    // locale of the language is used.
    return system.language() == lang ? system : QLocale(lang);
}

QString LayerName(int layer)
{
    // Index 0 is empty so that a layer number indexes the arrays directly. French uses the English
    // names.
    static const char* const german[] = {"", "K1", "B1", "K2", "B2", "I1", "I2", "U"};
    static const char* const english[] = {"", "C1", "S1", "C2", "S2", "I1", "I2", "O"};
    if (layer < 1 || layer > 7)
        return QString();
    return QString::fromLatin1(g_sprache == LangGerman ? german[layer] : english[layer]);
}

} // namespace corvenna
