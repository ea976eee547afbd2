// corvenna-cli info FILE: the project as the editor holds it right after
// opening the file, as one JSON object.

#include "cli/command.h"
#include "cli/load_project.h"
#include "model/text_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace corvenna::cli {
namespace {

// JSON numbers are doubles. A float goes through its shortest decimal form,
// so the double printed is that same short text and reads back to the same
// 32-bit value.
double FloatValue(float f)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

QJsonArray Flags(const std::array<uint8_t, 7>& flags)
{
    QJsonArray a;
    for (uint8_t f : flags)
        a.append(int(f));
    return a;
}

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

int Ref(const IndexMap& index, const TObjekt* t)
{
    if (!t)
        return -1;
    const auto it = index.find(t);
    return it == index.end() ? -1 : it->second;
}

QJsonObject ObjectJson(const TObjekt& ob, const IndexMap& index)
{
    QJsonObject o;
    o["Kind"] = ob.Kind;
    o["X"] = FloatValue(ob.X);
    o["Y"] = FloatValue(ob.Y);
    o["Outer"] = FloatValue(ob.Outer);
    o["Inner"] = FloatValue(ob.Inner);
    o["Width"] = ob.Width;
    o["Selected"] = ob.Selected;
    o["Layer"] = ob.Layer;
    o["Shape"] = ob.Shape;
    QJsonArray points;
    for (const TPunkt& p : ob.Points)
        points.append(QJsonArray{FloatValue(p.X), FloatValue(p.Y)});
    o["Points"] = points;
    o["OldGroup"] = ob.OldGroup;
    o["Mark"] = ob.Mark;
    o["Spokes"] = ob.Spokes;
    QJsonArray groups;
    for (int32_t g : ob.Groups)
        groups.append(g);
    o["Groups"] = groups;
    o["Filled"] = ob.Filled;
    o["Clearance"] = ob.Clearance;
    QJsonArray connections;
    for (const TObjekt* c : ob.Connections)
        connections.append(Ref(index, c));
    o["Connections"] = connections;
    o["Autorouted"] = ob.Autorouted;
    o["OptionA"] = ob.OptionA;
    o["OptionB"] = ob.OptionB;
    o["KeepOut"] = ob.KeepOut;
    o["Param"] = ob.Param;
    o["Plated"] = ob.Plated;
    o["SolderMask"] = ob.SolderMask;
    o["ThermalInit"] = qint64(ob.ThermalInit);
    o["RouteStart"] = Ref(index, ob.RouteStart);
    o["RouteEnd"] = Ref(index, ob.RouteEnd);
    o["Text"] = Text(ob.Text);
    o["Name"] = Text(ob.Name);
    QJsonArray strokes;
    const IndexMap none;
    for (const auto& s : ob.SubObjects)
        strokes.append(ObjectJson(*s, none));
    o["SubObjects"] = strokes;
    return o;
}

QJsonObject ProjectJson(const TProject& p, int version)
{
    QJsonObject root;
    root["version"] = version;
    root["title"] = Text(p.ProjectTitle);
    root["author"] = Text(p.ProjectAuthor);
    root["company"] = Text(p.ProjectCompany);
    root["comment"] = Text(p.ProjectComment);
    root["current"] = p.CurrentBoard;
    QJsonArray boards;
    for (const auto& b : p.Boards) {
        const ObjektList& list = b->Record.Objects;
        IndexMap index;
        index.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            index.emplace(list[i].get(), int(i));
        QJsonArray objects;
        for (const auto& o : list)
            objects.append(ObjectJson(*o, index));
        QJsonObject board;
        board["name"] = Text(b->Name);
        board["record"] = RecordJson(b->Record);
        board["objects"] = objects;
        boards.append(board);
    }
    root["boards"] = boards;
    return root;
}

const char* const kUsage = "usage: corvenna-cli info FILE\n"
                           "\n"
                           "Prints the project in FILE (a layout file of any version) as JSON, as the\n"
                           "editor holds it right after opening: old versions converted, references\n"
                           "as indexes into the board's object list (-1 for none).\n";

int RunInfo(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    if (args.size() != 1 || (!args[0].empty() && args[0][0] == '-')) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    TProject p;
    TLayoutReadResult r;
    if (!LoadProject(args[0], p, &r))
        return ExitError;
    const QByteArray json = QJsonDocument(ProjectJson(p, r.Version)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return ExitOk;
}

const Registrar kInfo("info", "print a layout file as JSON", RunInfo);

} // namespace
} // namespace corvenna::cli
