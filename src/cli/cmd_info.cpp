// corvenna-cli info FILE: the project as the editor holds it right after
// opening the file, as one JSON object.

#include "cli/command.h"
#include "cli/json_out.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "model/text_codec.h"

#include <QJsonArray>
#include <QJsonObject>

#include <charconv>
#include <cstdio>
#include <cmath>
#include <string>
#include <unordered_map>

namespace corvenna::cli {
namespace {

// Loads a layout file and prints the whole project as JSON: the title fields, the current board
// and, for each board, its name, its settings record and one line per object. Settings go through
// QJsonObject, but objects are written by TObjectLine as raw text and spliced into the TJsonOut
// stream with Raw. Pointers between objects become indexes into the same board's object list
// through an IndexMap built before that board's objects are printed. stdout gets a large static
// buffer before printing starts.
QJsonArray Flags(const std::array<uint8_t, 7>& flags)
{
    QJsonArray a;
    for (uint8_t f : flags)
        a.append(int(f));
    return a;
}

// Strings are held in CP1252 and converted to Qt text, so the JSON carries proper Unicode.
QJsonValue Text(const std::string& s) { return FromCp1252(s); }

QJsonObject RecordJson(const TBoardSettings& r)
{
    QJsonObject o;
    o["BoardWidth"] = r.BoardWidth;
    o["BoardHeight"] = r.BoardHeight;
    o["AutoMasseOn"] = Flags(r.AutoMasseOn);
    o["GridPitch"] = r.GridPitch;
    o["Zoom"] = r.Zoom;
    o["ScrollX"] = r.ScrollX;
    o["ScrollY"] = r.ScrollY;
    o["ActiveLayer"] = r.ActiveLayer;
    o["ShowLayer"] = Flags(r.ShowLayer);
    o["TemplateShown1"] = r.TemplateShown1;
    o["TemplateShown2"] = r.TemplateShown2;
    o["TemplateFile1"] = Text(r.TemplateFile1);
    o["TemplateFile2"] = Text(r.TemplateFile2);
    o["TemplateDpi1"] = r.TemplateDpi1;
    o["TemplateDpi2"] = r.TemplateDpi2;
    o["TemplateOffsetX1"] = r.TemplateOffsetX1;
    o["TemplateOffsetX2"] = r.TemplateOffsetX2;
    o["TemplateOffsetY1"] = r.TemplateOffsetY1;
    o["TemplateOffsetY2"] = r.TemplateOffsetY2;
    o["TemplateColour1"] = r.TemplateColour1;
    o["TemplateColour2"] = r.TemplateColour2;
    o["OriginX"] = r.OriginX;
    o["OriginY"] = r.OriginY;
    o["Multilayer"] = r.Multilayer;
    return o;
}

using IndexMap = std::unordered_map<const TObjekt*, int>;

// A null pointer and a pointer not found in this board's list both give -1.
int Ref(const IndexMap& index, const TObjekt* t)
{
    if (!t)
        return -1;
    const auto it = index.find(t);
    return it == index.end() ? -1 : it->second;
}

// One object as one line of JSON. A board holds tens of thousands of
// objects, and building a document object per object costs several times
// the whole file read, so the line is written straight into a string.
class TObjectLine {
public:
    std::string Text;

    // The first key opens the object, so each object needs a fresh or cleared Text; End closes it.
    void Key(std::string_view k)
    {
        Text += Text.empty() ? "{\"" : ",\"";
        Text += k;
        Text += "\":";
    }
    void Int(int64_t v)
    {
        char buf[24];
        Text.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    // The shortest text that reads back to the same 32-bit value.
    void Float(float f)
    {
        // JSON has no NaN or infinity, so those values become null.
        if (!std::isfinite(f)) {
            Text += "null";
            return;
        }
        char buf[32];
        Text.append(buf, std::to_chars(buf, buf + sizeof buf, f).ptr);
    }
    void String(const std::string& cp1252)
    {
        const QByteArray utf8 = FromCp1252(cp1252).toUtf8();
        Text += '"';
        for (const char c : utf8) {
            switch (c) {
            case '"': Text += "\\\""; break;
            case '\\': Text += "\\\\"; break;
            case '\n': Text += "\\n"; break;
            case '\r': Text += "\\r"; break;
            case '\t': Text += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    Text += "\\u00";
                    Text += hex[(c >> 4) & 0xf];
                    Text += hex[c & 0xf];
                } else {
                    Text += c;
                }
            }
        }
        Text += '"';
    }
    // Writes the items comma-separated in brackets; each callback appends one item's text straight
    // to Text.
    template <class List, class Fn> void Array(const List& list, Fn each)
    {
        Text += '[';
        bool first = true;
        for (const auto& item : list) {
            if (!first)
                Text += ',';
            first = false;
            each(item);
        }
        Text += ']';
    }
    void End() { Text += '}'; }
};

// Writes every field under a fixed key in a fixed order, ending with the object's sub-objects,
// each of them a nested object.
void ObjectLine(TObjectLine& j, const TObjekt& ob, const IndexMap& index)
{
    auto i = [&](std::string_view k, int64_t v) { j.Key(k); j.Int(v); };
    auto f = [&](std::string_view k, float v) { j.Key(k); j.Float(v); };
    i("Kind", ob.Kind);
    f("X", ob.X);
    f("Y", ob.Y);
    f("Outer", ob.Outer);
    f("Inner", ob.Inner);
    i("Width", ob.Width);
    i("Selected", ob.Selected);
    i("Layer", ob.Layer);
    i("Shape", ob.Shape);
    j.Key("Points");
    j.Array(ob.Points, [&](const TPunkt& p) {
        j.Text += '[';
        j.Float(p.X);
        j.Text += ',';
        j.Float(p.Y);
        j.Text += ']';
    });
    i("OldGroup", ob.OldGroup);
    i("Mark", ob.Mark);
    i("Spokes", ob.Spokes);
    j.Key("Groups");
    j.Array(ob.Groups, [&](int32_t g) { j.Int(g); });
    i("Filled", ob.Filled);
    i("Clearance", ob.Clearance);
    j.Key("Connections");
    j.Array(ob.Connections, [&](const TObjekt* c) { j.Int(Ref(index, c)); });
    i("Autorouted", ob.Autorouted);
    i("OptionA", ob.OptionA);
    i("OptionB", ob.OptionB);
    i("KeepOut", ob.KeepOut);
    i("Param", ob.Param);
    i("Plated", ob.Plated);
    i("SolderMask", ob.SolderMask);
    i("ThermalInit", int64_t(ob.ThermalInit));
    i("RouteStart", Ref(index, ob.RouteStart));
    i("RouteEnd", Ref(index, ob.RouteEnd));
    j.Key("Text");
    j.String(ob.Text);
    j.Key("Name");
    j.String(ob.Name);
    j.Key("SubObjects");
    // Sub-objects are written with an empty map, so their Connections, RouteStart and RouteEnd
    // always print -1. Each sub-object gets its own TObjectLine, so its first Key opens a fresh
    // brace.
    const IndexMap none;
    j.Array(ob.SubObjects, [&](const ObjektPtr& s) {
        TObjectLine stroke;
        ObjectLine(stroke, *s, none);
        j.Text += stroke.Text;
    });
    j.End();
}

void PrintProject(const TProject& p, int version, bool pretty)
{
    TJsonOut out(pretty);
    out.BeginObject();
    out.Value("version", version);
    out.Value("title", Text(p.ProjectTitle));
    out.Value("author", Text(p.ProjectAuthor));
    out.Value("company", Text(p.ProjectCompany));
    out.Value("comment", Text(p.ProjectComment));
    out.Value("current", p.CurrentBoard);
    out.BeginList("boards");
    for (const auto& b : p.Boards) {
        const ObjektList& list = b->Record.Objects;
        IndexMap index;
        // The map covers only this board's list, so a pointer into another board gives -1 here.
        index.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            index.emplace(list[i].get(), int(i));
        out.BeginObject();
        out.Value("name", Text(b->Name));
        out.Value("record", RecordJson(b->Record));
        out.BeginList("objects");
        // One line buffer serves every object; clearing it keeps its capacity, so a large board
        // does not reallocate per object.
        TObjectLine line;
        for (const auto& o : list) {
            line.Text.clear();
            ObjectLine(line, *o, index);
            // The finished line goes in as it stands, as one list element per object.
            out.Raw({}, line.Text);
        }
        // These two calls close the objects list and then the board object; the two calls after
        // the loop close the boards list and the root object.
        out.End();
        out.End();
    }
    out.End();
    out.End();
}

const char* const kUsage = "usage: corvenna-cli info FILE [--pretty]\n"
                           "\n"
                           "Prints the project in FILE (a layout file of any version) as JSON, as the\n"
                           "editor holds it right after opening: old versions converted, the group ids\n"
                           "of the current board compacted, references as indexes into the board's\n"
                           "object list (-1 for none). One object a line; --pretty indents everything.\n";

int RunInfo(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {PrettyOption}, {}, kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    TProject p;
    TLayoutReadResult r;
    // The read result supplies the file version that is printed as 'version'.
    if (!LoadProject(a->Files[0], p, &r))
        return ExitError;
    // Big boards print tens of megabytes: write them in big pieces.
    static char buffer[1 << 20];
    // setvbuf must come before any other operation on stdout, so it follows loading but precedes
    // the first print. The buffer is static because stdout is still flushed through it after
    // RunInfo returns.
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    PrintProject(p, r.Version, a->Has(PrettyOption));
    return ExitOk;
}

// Hands the command name, its summary and RunInfo to Registrar.
const Registrar kInfo("info", "print a layout file as JSON", RunInfo);

} // namespace
} // namespace corvenna::cli
