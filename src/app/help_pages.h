#pragma once
// Where the help pages are and which page answers a topic number.
//
// The pages ship as HTML files, one folder per language ("de", "en", "fr"),
// each page named after its topic number ("33000.html") beside the contents
// page "index.html". They live in "help" beside the program (portable use)
// or in share/corvenna/help of the installation prefix.

#include <QString>

class QObject;

namespace corvenna {

// The help folder for a program folder; empty when none is installed.
QString HelpRoot(const QString& programDir);

// The page of a topic (0: the contents) in the language (0 German, 1 English,
// 2 French), falling back to English and then German; a topic without a page
// of its own gets the contents. Empty when there is no page at all.
QString HelpPage(const QString& root, int language, int topic);

// The topic a window sends for help, by its object name (0: none). A window
// may carry its own, changing topic in the dynamic property "HelpTopic".
int HelpTopicOf(const QObject& window);

} // namespace corvenna
