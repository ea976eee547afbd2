/*
 * Holds the file as a vector of lines and answers reads by scanning it for the section's line
 * range and the key's line. Each setValue or remove is applied to the lines at once and also
 * queued in Pending_. sync reloads the file from disk and replays the queue on top before writing,
 * so keys changed meanwhile by someone else survive. beginGroup only sets a prefix that Split
 * joins to later keys.
 */
#include "model/ini_file.h"

#include "model/numbers.h"
#include "model/save_file.h"
#include "model/text_codec.h"

#include <QFile>
#include <QStringDecoder>

namespace corvenna {

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Any trimmed line starting with '[' is a header; without ']' the rest of the line is the name,
// and "[ A ] x" gives "A".
bool ParseHeader(const QString& line, QString& name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype end = t.indexOf(QLatin1Char(']'));
    name = (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
    return true;
}

// Comment, blank and header lines are never keys, and "=x" with '=' at position 0 is refused.
bool ParseKey(const QString& line, QString& key, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) ||
        t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

QString ValueText(const QVariant& v)
{
    // Booleans become "1"/"0" instead of QVariant's "true"/"false"; line breaks become blanks so
    // the value stays on one line.
    QString s = v.typeId() == QMetaType::Bool ? QString(v.toBool() ? QLatin1Char('1') : QLatin1Char('0')) : v.toString();
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

TIniFile::TIniFile(const QString& path) : Path_(path) { Load(); }

TIniFile::~TIniFile() { sync(); }

void TIniFile::Load()
{
    // Resetting both Lines_ and Eol_ lets sync reload the file from scratch.
    Lines_.clear();
    Eol_ = QStringLiteral("\r\n");
    QFile f(Path_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Files written here are UTF-8; older hand-made ones may be in the Windows code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A single invalid UTF-8 sequence makes the whole file decode as cp1252.
    if (utf8.hasError())
        text = FromCp1252(std::string_view(bytes.constData(), size_t(bytes.size())));
    // LF is kept only when the file has LF but no CRLF at all; an empty file gets CRLF.
    if (!bytes.contains("\r\n") && bytes.contains('\n'))
        Eol_ = QStringLiteral("\n");
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline leaves an empty last piece; dropping it keeps a rewrite from adding a blank
    // line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    Lines_.reserve(size_t(lines.size()));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        Lines_.push_back(std::move(l));
    }
}

void TIniFile::beginGroup(const QString& section) { Group_ = section; }

void TIniFile::endGroup() { Group_.clear(); }

void TIniFile::Split(const QString& key, QString& section, QString& name) const
{
    // Only the first slash splits: in group "A", key "B/C" gives section "A" and name "B/C"; a
    // bare "K" outside any group gives section "" and name "K".
    const QString full = Group_.isEmpty() ? key : Group_ + QLatin1Char('/') + key;
    const qsizetype slash = full.indexOf(QLatin1Char('/'));
    section = slash < 0 ? QString() : full.left(slash);
    name = slash < 0 ? full : full.mid(slash + 1);
}

// The first section of that name, as Windows reads such files; "" is the
// part before the first header.
TIniFile::TRange TIniFile::FindSection(const QString& section) const
{
    TRange r;
    const int n = int(Lines_.size());
    int i = 0;
    QString name;
    if (!section.isEmpty()) {
        for (; i < n; ++i)
            if (ParseHeader(Lines_[size_t(i)], name) && SameName(name, section))
                break;
        if (i == n)
            return r;
        // Begin skips the header itself; RemoveSection relies on the header sitting at Begin - 1.
        ++i;
    }
    r.Found = true;
    r.Begin = i;
    while (i < n && !ParseHeader(Lines_[size_t(i)], name))
        ++i;
    r.End = i;
    return r;
}

int TIniFile::FindKey(const TRange& r, const QString& key) const
{
    QString name;
    for (int i = r.Begin; i < r.End; ++i)
        if (ParseKey(Lines_[size_t(i)], name) && SameName(name, key))
            return i;
    return -1;
}

QVariant TIniFile::value(const QString& key, const QVariant& def) const
{
    QString section, name, k, v;
    Split(key, section, name);
    const TRange r = FindSection(section);
    const int at = r.Found ? FindKey(r, name) : -1;
    // The key line is parsed again to fetch its value text.
    if (at < 0 || !ParseKey(Lines_[size_t(at)], k, &v))
        return def;
    return v;
}

bool TIniFile::contains(const QString& key) const
{
    QString section, name;
    Split(key, section, name);
    const TRange r = FindSection(section);
    return r.Found && FindKey(r, name) >= 0;
}

void TIniFile::setValue(const QString& key, const QVariant& v)
{
    TChange c{TChange::Set, {}, {}, ValueText(v)};
    Split(key, c.Section, c.Key);
    Apply(c);
    Pending_.push_back(std::move(c));
}

void TIniFile::remove(const QString& key)
{
    TChange c{TChange::RemoveKey, {}, {}, {}};
    if (!Group_.isEmpty() && key.isEmpty()) {
        c.What = TChange::RemoveSection;
        c.Section = Group_;
    } else if (Group_.isEmpty() && !key.contains(QLatin1Char('/'))) {
        c.What = TChange::RemoveSection;
        c.Section = key;
    } else {
        Split(key, c.Section, c.Key);
    }
    Apply(c);
    Pending_.push_back(std::move(c));
}

void TIniFile::Apply(const TChange& c)
{
    auto at = [this](int i) { return Lines_.begin() + i; };
    switch (c.What) {
    case TChange::Set: {
        const TRange r = FindSection(c.Section);
        if (!r.Found) {
            // A missing section is appended at the end of the file, after a blank separator line
            // when the last line has text.
            if (!Lines_.empty() && !Lines_.back().trimmed().isEmpty())
                Lines_.emplace_back();
            Lines_.push_back(QLatin1Char('[') + c.Section + QLatin1Char(']'));
            Lines_.push_back(c.Key + QLatin1Char('=') + c.Value);
            return;
        }
        QString spelled;
        // An existing key keeps its spelling in the file, so "key" updates the line "Key=..." and
        // it stays "Key".
        if (const int k = FindKey(r, c.Key); k >= 0 && ParseKey(Lines_[size_t(k)], spelled)) {
            Lines_[size_t(k)] = spelled + QLatin1Char('=') + c.Value;
            return;
        }
        // Behind the section's last line that is not blank, so the blank
        // line before the next header stays where it was.
        int pos = r.End;
        while (pos > r.Begin && Lines_[size_t(pos - 1)].trimmed().isEmpty())
            --pos;
        Lines_.insert(at(pos), c.Key + QLatin1Char('=') + c.Value);
        return;
    }
    case TChange::RemoveKey: {
        const TRange r = FindSection(c.Section);
        if (!r.Found)
            return;
        QString name;
        // Runs backwards so each erase leaves the lower indices valid; every duplicate of the key
        // goes, whereas value and setValue only see the first.
        for (int i = r.End - 1; i >= r.Begin; --i)
            if (ParseKey(Lines_[size_t(i)], name) && SameName(name, c.Key))
                Lines_.erase(at(i));
        return;
    }
    case TChange::RemoveSection:
        // The part before the first header is never removed as a section.
        if (c.Section.isEmpty())
            return;
        // The search starts again after each erase, so every section of that name goes, headers
        // included.
        for (TRange r = FindSection(c.Section); r.Found; r = FindSection(c.Section))
            Lines_.erase(at(r.Begin - 1), at(r.End));
        return;
    }
}

QStringList TIniFile::childKeys() const
{
    QStringList keys;
    // Outside any group Group_ is "", so this lists the keys before the first header.
    const TRange r = FindSection(Group_);
    if (!r.Found)
        return keys;
    QString name;
    for (int i = r.Begin; i < r.End; ++i)
        if (ParseKey(Lines_[size_t(i)], name) && !keys.contains(name, Qt::CaseInsensitive))
            keys.push_back(name);
    return keys;
}

QStringList TIniFile::childGroups() const
{
    QStringList sections;
    // Sections cannot nest, so inside a group there are none.
    if (!Group_.isEmpty())
        return sections;
    QString name;
    for (const QString& line : Lines_)
        if (ParseHeader(line, name) && !sections.contains(name, Qt::CaseInsensitive))
            sections.push_back(name);
    return sections;
}

bool TIniFile::sync()
{
    if (Pending_.empty())
        return true;
    // If the write fails, Pending_ stays queued; the next sync reloads and replays it again, and
    // since each change sets or removes by name, replaying it twice gives the same lines.
    Load();
    for (const TChange& c : Pending_)
        Apply(c);
    QString text;
    for (const QString& line : Lines_)
        text += line + Eol_;
    const QByteArray bytes = text.toUtf8();
    if (!SaveBytes(Path_, std::string_view(bytes.constData(), size_t(bytes.size()))))
        return false;
    Pending_.clear();
    return true;
}

int ReadIniInt(const TIniFile& ini, const char* key, int def, int lo, int hi)
{
    return ParseWholeNumber(ini.value(QLatin1String(key)).toString(), lo, hi).value_or(def);
}

bool ReadIniBool(const TIniFile& ini, const char* key, bool def)
{
    // The words are tested before numbers: "TRUE" and "2" give true, "0" gives false, and "yes"
    // gives def.
    const QString s = ini.value(QLatin1String(key)).toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    const auto v = ParseWholeNumber(s, INT_MIN, INT_MAX);
    return v ? *v != 0 : def;
}

} // namespace corvenna
