#pragma once
// Builders for layout files of every version, byte by byte, so the readers
// are tested against the format itself and not against our own writer. The
// sample files also seed the fuzzer's corpus.

#include "model/bytes.h"
#include "model/layout_file.h"
#include "model/project.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <string>
#include <vector>

namespace corvenna::testing {

using Bytes = std::vector<uint8_t>;

inline void Signature(ByteWriter& w, int version) { w.U32(LayoutSignatureBase + uint32_t(version)); }

// One object of an old file, in the fields the old forms can hold.
struct TOldObject {
    uint8_t Kind = KindTrack;
    int32_t X = 0, Y = 0, Outer = 0, Inner = 0, Width = 0;
    uint8_t Selected = 0, Layer = LayerC1, Shape = 0;
    std::string Text = {}; // kept in the form for versions 0-3, as a long string for 4
    int16_t OldGroup = 0;
    uint8_t Mark = 0;
    int32_t Spokes = 0;
    uint8_t Filled = 0;
    int32_t Clearance = 0;
    uint8_t Autorouted = 0, OptionA = 0, OptionB = 0, KeepOut = 0;
};

inline void PutFormString(uint8_t* p, const std::string& s, size_t cap)
{
    p[0] = uint8_t(std::min(s.size(), cap));
    std::memcpy(p + 1, s.data(), std::min(s.size(), cap));
}

inline void PutForm49(ByteWriter& w, const TOldObject& o)
{
    uint8_t b[49] = {};
    b[0] = o.Kind;
    PutI16(b + 1, int16_t(o.X));
    PutI16(b + 3, int16_t(o.Y));
    PutI16(b + 5, int16_t(o.Outer));
    PutI16(b + 7, int16_t(o.Inner));
    PutI16(b + 9, int16_t(o.Width));
    b[11] = o.Selected;
    b[12] = o.Layer;
    b[13] = o.Shape;
    PutFormString(b + 14, o.Text, 15);
    PutI16(b + 34, o.OldGroup);
    b[36] = o.Mark;
    PutI16(b + 37, int16_t(o.Spokes));
    w.Raw(b, sizeof b);
}

inline void PutForm74(ByteWriter& w, const TOldObject& o)
{
    uint8_t b[74] = {};
    b[0] = o.Kind;
    PutI32(b + 1, o.X);
    PutI32(b + 5, o.Y);
    PutI32(b + 9, o.Outer);
    PutI32(b + 13, o.Inner);
    PutI32(b + 17, o.Width);
    b[21] = o.Selected;
    b[22] = o.Layer;
    b[23] = o.Shape;
    PutFormString(b + 24, o.Text, 15);
    PutI16(b + 44, o.OldGroup);
    b[46] = o.Mark;
    PutI32(b + 47, o.Spokes);
    b[56] = o.Filled;
    PutI32(b + 57, o.Clearance);
    w.Raw(b, sizeof b);
}

inline void PutForm75(ByteWriter& w, const TOldObject& o)
{
    uint8_t b[75] = {};
    b[0] = o.Kind;
    PutI32(b + 1, o.X);
    PutI32(b + 5, o.Y);
    PutI32(b + 9, o.Outer);
    PutI32(b + 13, o.Inner);
    PutI32(b + 17, o.Width);
    b[21] = o.Selected;
    b[22] = o.Layer;
    b[23] = o.Shape;
    PutI16(b + 28, o.OldGroup);
    b[30] = o.Mark;
    PutI32(b + 31, o.Spokes);
    b[40] = o.Filled;
    PutI32(b + 41, o.Clearance);
    b[53] = o.Autorouted;
    b[54] = o.OptionA;
    b[55] = o.OptionB;
    b[56] = o.KeepOut;
    w.Raw(b, sizeof b);
}

// The board record of versions 3 (482 bytes) and 4 (490 bytes).
struct TOldRecord {
    int32_t Width = 16000, Height = 10000;
    uint8_t GroundC1 = 0, GroundC2 = 0;
    double Grid = 127.0, Zoom = 0.1;
    int32_t ScrollX = 0, ScrollY = 0, Active = LayerC2;
    std::array<uint8_t, 4> Show{1, 1, 1, 1};
    uint8_t Shown1 = 0, Shown2 = 0;
    std::string Template1, Template2;
    std::array<int32_t, 8> Template{600, 600, 0, 0, 0, 0, 65280, 65280};
    int32_t OriginX = 0, OriginY = 0; // version 4, internal units
};

inline void PutOldRecord(ByteWriter& w, const TOldRecord& r, int version)
{
    uint8_t b[490] = {};
    PutI32(b + 4, r.Width);
    PutI32(b + 8, r.Height);
    b[12] = r.GroundC1;
    b[13] = r.GroundC2;
    PutF64(b + 14, r.Grid);
    PutF64(b + 22, r.Zoom);
    PutI32(b + 30, r.ScrollX);
    PutI32(b + 34, r.ScrollY);
    PutI32(b + 38, r.Active);
    std::copy(r.Show.begin(), r.Show.end(), b + 42);
    b[46] = r.Shown1;
    b[47] = r.Shown2;
    PutFormString(b + 48, r.Template1, 200);
    PutFormString(b + 249, r.Template2, 200);
    for (size_t i = 0; i < 8; ++i)
        PutI32(b + 450 + 4 * i, r.Template[i]);
    PutI32(b + 482, r.OriginX);
    PutI32(b + 486, r.OriginY);
    w.Raw(b, version == 3 ? 482 : 490);
}

inline void PutPointsI32(ByteWriter& w, const std::vector<std::pair<int32_t, int32_t>>& pts)
{
    w.I32(int32_t(pts.size()));
    for (auto [x, y] : pts) {
        w.I32(x);
        w.I32(y);
    }
}

// Group ids replaced by their rank among the board's ids. Compaction keeps
// ids unique and in order but is not idempotent (a gap it shifts behind its
// scan stays until the next save), so files are compared in this form.
inline void RankGroupIds(TProject& p)
{
    for (auto& b : p.Boards) {
        std::vector<int32_t> ids;
        for (auto& o : b->Record.Objects)
            ids.insert(ids.end(), o->Groups.begin(), o->Groups.end());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (auto& o : b->Record.Objects)
            for (int32_t& id : o->Groups)
                id = int32_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin()) + 1;
    }
}

// The sample files as the fuzzers' seed corpus: each written into the folder
// named by CORVENNA_FUZZ_SEEDS. False (nothing written) when it is not set.
inline bool WriteFuzzSeeds(const std::vector<std::pair<std::string, Bytes>>& seeds)
{
    const char* dir = std::getenv("CORVENNA_FUZZ_SEEDS");
    if (!dir || !*dir)
        return false;
    const QDir folder(QString::fromLocal8Bit(dir));
    EXPECT_TRUE(QDir().mkpath(folder.path()));
    for (const auto& [name, bytes] : seeds) {
        QFile f(folder.filePath(QString::fromStdString(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    return true;
}

// ---------------------------------------------------------------- sample files

// Version 0..2: a track, a legacy segment, a pad, a circle, a legacy font
// text and a zone, with groups in the version's own way.
inline Bytes SampleOldSingleBoard(int version)
{
    ByteWriter w;
    Signature(w, version);
    w.I32(20000);
    w.I32(15000);
    struct Entry {
        TOldObject o;
        std::vector<std::pair<int16_t, int16_t>> pts;
        std::vector<int16_t> groups;
    };
    std::vector<Entry> entries = {
        {{.Kind = KindTrack, .Width = 30, .Selected = 1, .Layer = LayerC1, .OldGroup = 5}, {{100, -100}, {500, -100}}, {3}},
        {{.Kind = KindLegacySegment, .X = 10, .Y = -20, .Outer = 300, .Inner = -20, .Width = 25, .Layer = LayerC2,
          .OldGroup = 5},
         {},
         {3}},
        {{.Kind = KindPad, .X = 1000, .Y = -1000, .Outer = 60, .Inner = 25, .Layer = LayerC2, .Shape = ShapeSquare,
          .Text = "junk", .OldGroup = 7, .Spokes = 3},
         {},
         {8}},
        {{.Kind = KindCircle, .X = 2000, .Y = -2000, .Outer = 100, .Inner = 80, .Width = 90, .Layer = LayerS1,
          .OldGroup = 9, .Spokes = 45},
         {},
         {}},
        {{.Kind = KindLegacyFontText, .X = 300, .Y = -300, .Outer = 900, .Inner = -500, .Width = -13, .Layer = LayerS1,
          .Text = "HELLO", .Spokes = 90},
         {},
         {}},
        {{.Kind = KindZone, .Width = 20, .Layer = LayerC1}, {{0, 0}, {400, 0}, {400, -400}}, {}},
    };
    w.I16(int16_t(entries.size()));
    for (const auto& e : entries) {
        PutForm49(w, e.o);
        if (version == 2) {
            w.I16(int16_t(e.groups.size()));
            for (int16_t g : e.groups)
                w.I16(g);
        }
        if (e.o.Kind == KindZone || e.o.Kind == KindTrack) {
            w.I16(int16_t(e.pts.size()));
            for (auto [x, y] : e.pts) {
                w.I16(x);
                w.I16(y);
            }
        }
    }
    return w.Data();
}

// Version 3, two boards. Board "Main": a via pair (pads 0 and 1), a pad
// connected to the removed partner, a track, a legacy font text, a filled
// circle. Board "Second": one track. The second board is current.
inline Bytes SampleV3()
{
    ByteWriter w;
    Signature(w, 3);
    w.I32(2);
    w.ShortString("Main", 30);
    TOldRecord rec;
    rec.GroundC1 = 1;
    rec.Grid = 254.0;
    rec.Zoom = 0.25;
    rec.ScrollX = 12;
    rec.ScrollY = 34;
    rec.Active = LayerC1;
    rec.Show = {0, 0, 0, 0}; // ignored by version 3
    rec.Template1 = "scan.bmp";
    PutOldRecord(w, rec, 3);
    w.I32(5);
    const TOldObject via1{.Kind = KindPad, .X = 500, .Y = -500, .Outer = 60, .Inner = 20, .Layer = LayerC1, .Shape = 1};
    TOldObject via2 = via1;
    via2.Layer = LayerC2;
    const TOldObject pad{.Kind = KindPad, .X = 900, .Y = -500, .Outer = 70, .Inner = 30, .Layer = LayerC1, .Shape = 2,
                         .Clearance = 33};
    // 0: via, partner 1
    PutForm74(w, via1);
    w.I32(1); w.I32(4); // groups: (4)
    w.I32(1);           // partner
    // 1: via, partner 0
    PutForm74(w, via2);
    w.I32(0);
    w.I32(0);
    // 2: pad, no partner
    PutForm74(w, pad);
    w.I32(0);
    w.I32(-1);
    // 3: track on C1
    PutForm74(w, {.Kind = KindTrack, .Width = 40, .Layer = LayerC1, .Clearance = 25});
    w.I32(1); w.I32(4);
    PutPointsI32(w, {{500, -500}, {900, -500}});
    // 4: legacy font text
    PutForm74(w, {.Kind = KindLegacyFontText, .X = 100, .Y = -100, .Outer = 700, .Inner = -300, .Width = -16,
                  .Layer = LayerS1, .Text = "OLD TEXT", .Spokes = 0});
    w.I32(0);
    // connections of the pads 0, 1, 2: 0 -> 2, 1 -> (none), 2 -> 1 (the partner that goes)
    w.I32(1); w.I32(2);
    w.I32(0);
    w.I32(1); w.I32(1);

    w.ShortString("Second", 30);
    PutOldRecord(w, TOldRecord{}, 3);
    w.I32(2);
    PutForm74(w, {.Kind = KindTrack, .Width = 20, .Layer = LayerC2});
    w.I32(0);
    PutPointsI32(w, {{0, 0}, {100, -100}});
    PutForm74(w, {.Kind = KindCircle, .X = 50, .Y = -50, .Outer = 40, .Inner = 30, .Width = 180, .Layer = LayerS1,
                  .Spokes = 90, .Filled = 1, .Clearance = 15});
    w.I32(0);
    w.I32(1);             // current board
    w.I32(7); w.I32(8);   // the unused origin
    return w.Data();
}

// Version 4, one board: a via pair, an SMD pad, a routed track whose end is
// the removed partner, a text with one stroke, a hatched zone with options
// that version 4 does not keep for zones.
inline Bytes SampleV4()
{
    ByteWriter w;
    Signature(w, 4);
    w.I32(1);
    w.ShortString("Four", 30);
    TOldRecord rec;
    rec.GroundC1 = 1;
    rec.Show = {1, 0, 1, 0};
    rec.OriginX = 150;
    rec.OriginY = -250;
    PutOldRecord(w, rec, 4);
    w.I32(6);
    // 0, 1: via pair on C1 / C2
    PutForm75(w, {.Kind = KindPad, .X = 500, .Y = -500, .Outer = 60, .Inner = 20, .Layer = LayerC1, .Shape = 3});
    w.LongString("", 255);
    w.I32(0);
    w.I32(1);
    PutForm75(w, {.Kind = KindPad, .X = 500, .Y = -500, .Outer = 60, .Inner = 20, .Layer = LayerC2, .Shape = 3});
    w.LongString("", 255);
    w.I32(0);
    w.I32(0);
    // 2: SMD pad
    PutForm75(w, {.Kind = KindSmdPad, .X = 1000, .Y = -1000, .Outer = 150, .Inner = 60, .Layer = LayerC1});
    w.LongString("", 255);
    w.I32(0);
    // 3: routed track from the SMD pad to the removed via partner
    PutForm75(w, {.Kind = KindTrack, .Width = 25, .Layer = LayerC1, .Autorouted = 1, .OptionA = 1, .KeepOut = 1});
    w.LongString("", 255);
    w.I32(0);
    PutPointsI32(w, {{1000, -1000}, {500, -500}});
    // 4: text, a quarter turn, mirrored horizontally, one stroke
    PutForm75(w, {.Kind = KindText, .X = 200, .Y = -800, .Outer = 150, .Inner = 1, .Width = 1, .Layer = LayerS1,
                  .Spokes = 1, .OptionA = 1});
    w.LongString("AB", 255);
    w.I32(2); w.I32(2); w.I32(6);
    w.I32(1);
    PutForm75(w, {.Kind = KindTrack, .Width = 12, .Layer = LayerS1});
    PutPointsI32(w, {{200, -800}, {200, -650}});
    // 5: hatched zone
    PutForm75(w, {.Kind = KindZone, .Width = 20, .Layer = LayerC2, .OptionA = 1, .OptionB = 0});
    w.LongString("", 255);
    w.I32(1); w.I32(6);
    PutPointsI32(w, {{0, 0}, {300, 0}, {300, -300}});
    // connections of pads and SMD pads: 0 -> 2, 1 -> (none), 2 -> 1
    w.I32(1); w.I32(2);
    w.I32(0);
    w.I32(1); w.I32(1);
    // route of track 3
    w.I32(2); w.I32(1);
    // trailer
    w.I32(0);
    w.ShortString("Title four", 100);
    w.ShortString("Author", 100);
    w.ShortString("Company", 100);
    w.LongString("A comment", 1900);
    return w.Data();
}

// A version 5 project with two boards and every kind of object, references
// and strings, built in memory (the writer is tested by reading it back).
inline void FillRichProject(TProject& p)
{
    p.NewProject();
    p.ProjectTitle = "Rich";
    p.ProjectAuthor = "Tester";
    p.ProjectCompany = "Workshop";
    p.ProjectComment = "Two boards\r\nwith \xE4verything";
    ObjektList& a = p.Objects();
    a.push_back(InitPad(TPunkt{1000, -1000}, LayerC1, ShapeOctagon, 40, 80));
    a.push_back(InitPad(TPunkt{3000, -1000}, LayerC2, ShapeRectH, 40, 70));
    a.back()->Plated = 1;
    a.push_back(InitSmdPad(TPunkt{5000, -2000}, 150, LayerC1, 60));
    a.back()->Name = "U1.1";
    a.push_back(InitTrack(30, LayerC1));
    AddPoint(*a.back(), {1000, -1000});
    AddPoint(*a.back(), {3000, -1000});
    AddPoint(*a.back(), {3000, -1500.5f});
    a.back()->Autorouted = 1;
    a.back()->RouteStart = a[0].get();
    a.back()->RouteEnd = a[1].get();
    a.push_back(InitZone(20, LayerC2));
    for (TPunkt pt : {TPunkt{100, -100}, TPunkt{900, -100}, TPunkt{900, -900}})
        AddPoint(*a.back(), pt);
    a.back()->OptionA = 1;
    a.back()->Param = 80;
    a.back()->OptionB = 0;
    a.push_back(InitCircle(TPunkt{6000, -6000}, 300, 250, LayerS1, ShapeRound));
    a.back()->Spokes = 45;
    a.back()->Width = 270;
    a.push_back(InitText(TPunkt{200, -5000}, "Hi", false, true, LayerS1, 1, 1, 150, 90));
    for (int s = 0; s < 2; ++s) {
        auto stroke = InitTrack(12, LayerS1);
        AddPoint(*stroke, {200.0f + float(s) * 50, -5000});
        AddPoint(*stroke, {200.0f + float(s) * 50, -4850});
        a.back()->SubObjects.push_back(std::move(stroke));
    }
    a.push_back(std::make_unique<TObjekt>());
    a.back()->Kind = KindLegacyFontText;
    a.back()->Layer = LayerS1;
    a.back()->X = 100;
    a.back()->Y = -100;
    a.back()->Outer = 700;
    a.back()->Inner = -300;
    a.back()->Width = -16;
    a.back()->Text = "Legacy";
    a[0]->Connections = {a[1].get(), a[2].get()};
    a[1]->Connections = {a[0].get()};
    a[2]->Connections = {a[0].get()};
    a[0]->Groups = {1, 2};
    a[1]->Groups = {2};
    a[3]->Groups = {3};
    a[0]->Clearance = 40;
    a[0]->Reserved66[3] = 9;

    p.NewBoard("Second board");
    p.View.BoardWidth = 5000;
    p.View.Zoom = 0.5;
    p.View.AutoMasseOn[LayerC2 - 1] = 1;
    p.View.TemplateFile1 = "template.png";
    p.View.OriginX = 12000;
    ObjektList& b = p.Objects();
    b.push_back(InitPad(TPunkt{500, -500}, LayerC1, ShapeRound, 30, 60));
    b.push_back(InitPad(TPunkt{1500, -500}, LayerC1, ShapeRoundedV, 30, 60));
    b[0]->Connections = {b[1].get()};
    b[1]->Connections = {b[0].get()};
    p.SwitchBoard(0);
    p.Modified = false;
}

} // namespace corvenna::testing
