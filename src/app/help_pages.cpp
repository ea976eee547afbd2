/*
 * Finds the installed help folder, resolves a language and topic to an HTML page file through a
 * fixed fallback order, and maps a window to its help topic number.
 */
#include "app/help_pages.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QVariant>

#include <array>
#include <utility>

namespace corvenna {

QString HelpRoot(const QString& programDir)
{
    const QDir program(programDir);
    // The folder beside the program is tried first, then the installation's share folder. For
    // example, "/opt/app/bin" gives "/opt/app/share/corvenna/help" once cleanPath removes the
    // "..". A folder counts only if it has an English or German index.html.
    for (const QString& candidate : {program.filePath(QStringLiteral("help")),
                                     program.filePath(QStringLiteral("../share/corvenna/help"))}) {
        if (QFileInfo(QDir(candidate).filePath(QStringLiteral("en/index.html"))).isFile() ||
            QFileInfo(QDir(candidate).filePath(QStringLiteral("de/index.html"))).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString HelpPage(const QString& root, int language, int topic)
{
    if (root.isEmpty())
        return {};
    static const char* const codes[] = {"de", "en", "fr"};
    // A language outside 0..2 is treated as English. The order is the chosen language, then
    // English, then German: a French request for topic 33000 tries fr, en and de for 33000.html
    // before any index.html.
    const int first = language >= 0 && language <= 2 ? language : 1;
    const std::array<int, 3> order{first, 1, 0};
    const QDir dir(root);
    for (const QString& name :
         {topic > 0 ? QStringLiteral("%1.html").arg(topic) : QString(), QStringLiteral("index.html")}) {
        if (name.isEmpty())
            continue;
        for (int lang : order) {
            const QString page = dir.filePath(QLatin1String(codes[lang]) + QLatin1Char('/') + name);
            if (QFileInfo(page).isFile())
                return page;
        }
    }
    return {};
}

int HelpTopicOf(const QObject& window)
{
    // The dynamic property wins over the name table, and names missing from the table give 0.
    const QVariant own = window.property("HelpTopic");
    if (own.isValid())
        return own.toInt();
    static const std::pair<const char*, int> topics[] = {
        {"TL_Groesse", 4000},      {"TRasterDlg", 5000},       {"TLayerInfo", 5500},
        {"TBogenDlg", 10000},      {"TVielEckDlg", 12000},     {"TLinienText_Dlg", 13000},
        {"TAutoRouter", 19100},    {"RealAnsichtDlg", 19300},  {"TRealAnsichtDlg", 19300},
        {"TAutoSaveDlg", 25000},   {"VorlageDlg", 29000},      {"TVorlageDlg", 29000},
        {"TPrint_Dlg", 30000},     {"ExportDlg", 32000},       {"TExportDlg", 32000},
        {"TGerberDlg", 33000},     {"TLochDlg", 34000},        {"TProjektInfoDlg", 35100},
        {"TUmrissDlg", 35500},     {"TKonturFraesenDlg", 35500}, {"TOptionsDlg", 36000},
        {"TBTWizardDlg", 36300},
    };
    const QString name = window.objectName();
    for (const auto& [n, topic] : topics)
        if (name == QLatin1String(n))
            return topic;
    return 0;
}

} // namespace corvenna
