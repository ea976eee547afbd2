/*
 * Writes JSON to a stream piece by piece instead of building a whole document. BeginObject and
 * BeginList write the opening bracket and push a level, Value and Raw write one member, and End
 * pops the level and writes its closing bracket. Next runs before every member and handles the
 * comma, the line break and indentation, and the quoted key. Pretty mode indents 4 spaces per open
 * level, while compact mode still puts each list item on its own line. Every Begin call must be
 * matched by one End, and closing the outermost level ends the output with a newline.
 */
#include "cli/json_out.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvenna::cli {

namespace {

// Any JSON value as text: Qt writes documents only, so the value travels in
// a one-element list whose brackets are cut off again.
QByteArray ValueText(const QJsonValue& v, bool pretty)
{
    // Containers in pretty mode are indented by Qt, and its final newline is cut off so that Next
    // and End decide where lines break.
    if (pretty && (v.isObject() || v.isArray())) {
        QByteArray t = v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Indented)
                                    : QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented);
        if (t.endsWith('\n'))
            t.chop(1);
        return t;
    }
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    // A scalar is wrapped in a one-element array and the brackets are removed. For example, the
    // string a is written as ["a"] (5 bytes), and mid(1, 3) leaves "a" with its quotes.
    const QByteArray t = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return t.mid(1, t.size() - 2);
}

} // namespace

void TJsonOut::Indent(size_t depth)
{
    Put("\n");
    for (size_t i = 0; i < depth; ++i)
        Put("    ");
}

// A comma goes before every member except the first in its level. In pretty mode each member
// starts on a new line indented to the current depth; in compact mode only list items get a
// newline. Calling it at the top level writes no separator.
void TJsonOut::Next(std::string_view key)
{
    if (!stack_.empty()) {
        TLevel& top = stack_.back();
        if (!top.First)
            Put(",");
        top.First = false;
        if (pretty_)
            Indent(stack_.size());
        else if (top.List)
            Put("\n");
    }
    // The key goes through ValueText, so it is quoted and escaped like any JSON string. An empty
    // key means a list item or the top-level value.
    if (!key.empty()) {
        Put(ValueText(QJsonValue(QString::fromUtf8(key.data(), qsizetype(key.size()))), false).toStdString());
        Put(pretty_ ? ": " : ":");
    }
}

void TJsonOut::BeginObject(std::string_view key)
{
    Next(key);
    Put("{");
    stack_.push_back(TLevel{false});
}

void TJsonOut::BeginList(std::string_view key)
{
    Next(key);
    Put("[");
    stack_.push_back(TLevel{true});
}

void TJsonOut::Value(std::string_view key, const QJsonValue& v)
{
    Next(key);
    QByteArray t = ValueText(v, pretty_);
    // Qt indents nested lines from column zero, so each of those lines is shifted by 4 spaces for
    // every open level to line up under the current member.
    if (pretty_)
        t.replace("\n", "\n" + QByteArray(qsizetype(4 * stack_.size()), ' '));
    std::fwrite(t.constData(), 1, size_t(t.size()), out_);
}

// In pretty mode the text is parsed again so that it can be re-indented. Anything that is not an
// array is written as an object. In compact mode the text is copied as given.
void TJsonOut::Raw(std::string_view key, std::string_view json)
{
    if (pretty_) {
        const QJsonDocument d = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())));
        Value(key, d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object()));
        return;
    }
    Next(key);
    Put(json);
}

void TJsonOut::End()
{
    const TLevel top = stack_.back();
    stack_.pop_back();
    // The closing bracket gets its own line only if the level had members and either pretty mode
    // is on or the level is a list. An empty level closes directly as {} or [].
    if (!top.First && (pretty_ || top.List)) {
        if (pretty_)
            Indent(stack_.size());
        else
            Put("\n");
    }
    Put(top.List ? "]" : "}");
    // The newline is added only after the outermost level closes.
    if (stack_.empty())
        Put("\n");
}

} // namespace corvenna::cli
