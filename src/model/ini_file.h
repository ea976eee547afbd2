#pragma once
// A plain INI file as Windows programs write them: "[Section]" headers and
// "Key=Value" lines. Section and key names compare case-insensitively; a
// value is the rest of its line without surrounding blanks, never quoted,
// escaped or split at commas. Comments, blank lines and keys nobody asked
// for survive a rewrite untouched.
//
// The member names follow QSettings on purpose, so that code reading and
// writing settings looks the same whichever class sits behind it; the
// behaviour is the one described above, not QSettings's.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <vector>

namespace corvenna {

class TIniFile {
public:
    // Reads the file when it exists; a missing or unreadable file is empty.
    explicit TIniFile(const QString& path);
    // Writes what is still pending, as sync() does.
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    QString fileName() const { return Path_; }

    // Keys are "Section/Key", or "Key" inside beginGroup("Section").
    void beginGroup(const QString& section);
    void endGroup();
    QString group() const { return Group_; }

    // The value as a string, or def when the section or key is missing.
    QVariant value(const QString& key, const QVariant& def = QVariant()) const;
    bool contains(const QString& key) const;
    // Booleans are written "1"/"0", numbers in decimal, strings as they are
    // (a line break would end the value, so it becomes a blank).
    void setValue(const QString& key, const QVariant& v);
    // A key; inside a group, "" removes the whole section; outside any group,
    // a name without "/" removes that section.
    void remove(const QString& key);
    // Key names of the current group, or section names outside any group, in file order.
    QStringList childKeys() const;
    QStringList childGroups() const;

    // Writes the changes made since the last sync into the file as it is on
    // disk now (so another instance's changes to other keys are kept),
    // in one piece (SaveBytes). Nothing is written when nothing changed.
    // False when the file could not be written; the changes stay pending.
    bool sync();

private:
    struct TChange {
        enum Kind { Set, RemoveKey, RemoveSection } What;
        QString Section, Key, Value;
    };
    struct TRange {
        bool Found = false;
        int Begin = 0; // first line after the header
        int End = 0;   // one past the section's last line
    };

    void Split(const QString& key, QString& section, QString& name) const;
    TRange FindSection(const QString& section) const;
    int FindKey(const TRange& r, const QString& key) const;
    void Apply(const TChange& c);
    void Load();

    QString Path_;
    QString Group_;
    std::vector<QString> Lines_;
    QString Eol_ = QStringLiteral("\r\n");
    std::vector<TChange> Pending_;
};

// Typed reads of the current section: def when the key is missing or its value
// is no whole number (NaN, infinities and fractions included) within lo..hi.
// A flag is "true"/"false" (any case) or such a number, non-zero for on.
int ReadIniInt(const TIniFile& ini, const char* key, int def, int lo = INT_MIN, int hi = INT_MAX);
bool ReadIniBool(const TIniFile& ini, const char* key, bool def);

} // namespace corvenna
