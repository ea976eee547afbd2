// Reading every file version, built byte by byte, with the conversions that
// bring old data into the current model.

#include "board_fixture.h"
#include "layout_builder.h"
#include "model/layout_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace corvenna {
namespace {

using testing::Bytes;
using testing::ConnectionIndexes;
using testing::RefIndex;
using Pts = std::vector<TPunkt>;

TLayoutReadResult Read(TProject& p, const Bytes& b, TLayoutReadOptions opt = {})
{
    return ReadLayoutData(p, b.data(), b.size(), QStringLiteral("boards/file.lay"), opt);
}

TEST(LayoutRead, OldestVersionsConvertEveryObjectForm)
{
    // The same sample is built once per old version, and each pass starts from a fresh project, so
    // conversions cannot leak between versions.
    for (int version : {0, 1, 2}) {
        SCOPED_TRACE(version);
        TProject p;
        p.NewProject();
        p.ProjectTitle = "before";
        const auto r = Read(p, testing::SampleOldSingleBoard(version));
        ASSERT_TRUE(r.Ok) << r.Reason;
        EXPECT_EQ(r.Version, version);
        EXPECT_TRUE(r.OldVersionWarning);
        EXPECT_EQ(r.LegacyFontTexts, 1);
        // A plain read leaves the project unmodified even though its data was converted.
        EXPECT_FALSE(p.Modified);
        EXPECT_EQ(p.FileName, QStringLiteral("boards/file.lay"));
        EXPECT_EQ(p.ProjectTitle, "");
        ASSERT_EQ(p.BoardCount(), 1);
        EXPECT_EQ(p.Current().Name, "Board 1");
        const TPlatine& rec = p.Current().Record;
        EXPECT_EQ(rec.BoardWidth, 20000);
        EXPECT_EQ(rec.BoardHeight, 15000);
        EXPECT_EQ(rec.ActiveLayer, LayerC2);
        EXPECT_EQ(rec.OriginX, 0);

        const ObjektList& l = p.Objects();
        ASSERT_EQ(l.size(), 6u);
        // Track: copper swapped, default clearance, selection dropped.
        EXPECT_EQ(l[0]->Kind, KindTrack);
        EXPECT_EQ(l[0]->Layer, LayerC2);
        EXPECT_EQ(l[0]->Points, (Pts{{100, -100}, {500, -100}}));
        EXPECT_EQ(l[0]->Selected, 0);
        EXPECT_EQ(l[0]->Clearance, 40);
        // Legacy segment became a track from (X, Y) to (Outer, Inner).
        EXPECT_EQ(l[1]->Kind, KindTrack);
        EXPECT_EQ(l[1]->Layer, LayerC1);
        EXPECT_EQ(l[1]->Width, 25);
        EXPECT_EQ(l[1]->Points, (Pts{{10, -20}, {300, -20}}));
        EXPECT_EQ(l[1]->Clearance, 40);
        // Pad: outline rebuilt, thermal defaults, mask opening, text bytes dropped.
        const TObjekt& pad = *l[2];
        EXPECT_EQ(pad.Layer, LayerC1);
        // The four corners lie 60 units on each side of the centre (1000, -1000), so the rebuilt
        // outline is a 120-unit square.
        EXPECT_EQ(pad.Points, (Pts{{940, -940}, {1060, -940}, {1060, -1060}, {940, -1060}}));
        EXPECT_EQ(pad.Spokes, 85);
        EXPECT_EQ(pad.Param, 100);
        EXPECT_EQ(pad.ThermalInit, ThermalInitMagic);
        EXPECT_EQ(pad.SolderMask, 1);
        EXPECT_EQ(pad.Plated, 0);
        EXPECT_EQ(pad.Text, "");
        // Circle: angles and fill reset.
        EXPECT_EQ(l[3]->Spokes, 0);
        EXPECT_EQ(l[3]->Width, 0);
        EXPECT_EQ(l[3]->Outer, 100.0f);
        // Legacy font text keeps its text, height and orientation.
        EXPECT_EQ(l[4]->Kind, KindLegacyFontText);
        EXPECT_EQ(l[4]->Text, "HELLO");
        EXPECT_EQ(l[4]->Width, -13);
        EXPECT_EQ(l[4]->Spokes, 90);
        EXPECT_EQ(l[4]->SolderMask, 0);
        // Zone: solid, hatch pitch 0.6 mm, closed.
        EXPECT_EQ(l[5]->Layer, LayerC2);
        EXPECT_EQ(l[5]->OptionA, 0);
        EXPECT_EQ(l[5]->OptionB, 1);
        EXPECT_EQ(l[5]->Param, 60);
        EXPECT_EQ(l[5]->Closed, 1);

        // Group ids and legacy group numbers are gathered in object order, so a single comparison
        // checks every object against the expected table.
        std::vector<std::vector<int32_t>> groups;
        std::vector<int16_t> oldGroups;
        for (const auto& o : l) {
            groups.push_back(o->Groups);
            oldGroups.push_back(o->OldGroup);
        }
        // Version 0 keeps its legacy numbers in OldGroup (5, 5, 7, 9) and builds no groups;
        // version 1 turns them into groups and clears OldGroup.
        if (version == 0) {
            // Six empty lists, one for each object read.
            EXPECT_EQ(groups, (std::vector<std::vector<int32_t>>(6)));
            EXPECT_EQ(oldGroups, (std::vector<int16_t>{5, 5, 7, 9, 0, 0}));
        } else if (version == 1) {
            // Numbers shared by two objects become a group; lone numbers vanish.
            EXPECT_EQ(groups, (std::vector<std::vector<int32_t>>{{1}, {1}, {}, {}, {}, {}}));
            EXPECT_EQ(oldGroups, (std::vector<int16_t>(6, 0)));
        } else {
            // Ids 3 and 8 compacted by the one-pass scan.
            EXPECT_EQ(groups, (std::vector<std::vector<int32_t>>{{1}, {1}, {4}, {}, {}, {}}));
        }
    }
}

TEST(LayoutRead, Version3MergesViaPairsSwapsCopperAndKeepsBoards)
{
    TProject p;
    p.NewProject();
    p.ProjectTitle = "before";
    const auto r = Read(p, testing::SampleV3());
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_TRUE(r.OldVersionWarning);
    EXPECT_EQ(r.LegacyFontTexts, 1);
    EXPECT_EQ(p.ProjectTitle, "");
    ASSERT_EQ(p.BoardCount(), 2);
    // The current board is taken from the file, here the second of the two boards.
    EXPECT_EQ(p.CurrentBoard, 1);
    EXPECT_FALSE(p.Modified);

    const TBoard& main = *p.Boards[0];
    EXPECT_EQ(main.Name, "Main");
    const TPlatine& rec = main.Record;
    // The differing ground-plane switches follow the swapped copper layers.
    EXPECT_EQ(rec.AutoMasseOn[LayerC1 - 1], 0);
    EXPECT_EQ(rec.AutoMasseOn[LayerC2 - 1], 1);
    EXPECT_EQ(rec.GridPitch, 254.0);
    EXPECT_EQ(rec.Zoom, 0.25);
    EXPECT_EQ(rec.ScrollX, 12);
    EXPECT_EQ(rec.ScrollY, 34);
    EXPECT_EQ(rec.ActiveLayer, LayerC1);
    EXPECT_EQ(rec.ShowLayer, (std::array<uint8_t, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(rec.TemplateFile1, "scan.bmp");
    EXPECT_EQ(rec.TemplateDpi1, 600);
    EXPECT_EQ(rec.TemplateColour2, 65280);
    EXPECT_EQ(rec.Multilayer, 0);

    const ObjektList& l = main.Record.Objects;
    // The stored object count is one higher: the via pair collapses into the single plated pad at
    // index 0.
    ASSERT_EQ(l.size(), 4u); // the second pad of the via pair is gone
    const TObjekt& via = *l[0];
    EXPECT_EQ(via.Kind, KindPad);
    EXPECT_EQ(via.Plated, 1);
    EXPECT_EQ(via.Layer, LayerC2);
    EXPECT_EQ(via.Groups, (std::vector<int32_t>{4})); // not the current board: not compacted
    EXPECT_EQ(via.Points, (Pts{{440, -500}, {560, -500}}));
    const TObjekt& pad = *l[1];
    EXPECT_EQ(pad.Plated, 0);
    EXPECT_EQ(pad.Layer, LayerC2);
    EXPECT_EQ(pad.Clearance, 33);
    EXPECT_EQ(pad.Points.size(), 8u);
    // The pad was joined to the removed partner: it is joined to the via now.
    EXPECT_EQ(ConnectionIndexes(l, via), (std::vector<int>{1}));
    EXPECT_EQ(ConnectionIndexes(l, pad), (std::vector<int>{0}));
    EXPECT_EQ(l[2]->Kind, KindTrack);
    EXPECT_EQ(l[2]->Layer, LayerC2);
    EXPECT_EQ(l[2]->Points, (Pts{{500, -500}, {900, -500}}));
    EXPECT_EQ(l[3]->Text, "OLD TEXT");
    EXPECT_EQ(l[3]->Layer, LayerS1);

    // The second board is converted too, although it is not the current one.
    const ObjektList& second = p.Boards[1]->Record.Objects;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->Layer, LayerC1);
    const TObjekt& circle = *second[1];
    EXPECT_EQ(circle.Filled, 1);
    EXPECT_EQ(circle.Clearance, 15);
    EXPECT_EQ(circle.Spokes, 90);
    EXPECT_EQ(circle.Width, 180);
}

TEST(LayoutRead, Version4KeepsLayersAndConvertsTextsRoutesAndRecord)
{
    TProject p;
    p.NewProject();
    const auto r = Read(p, testing::SampleV4());
    ASSERT_TRUE(r.Ok) << r.Reason;
    // Version 4 raises no old-version warning and takes its project information from the file.
    EXPECT_FALSE(r.OldVersionWarning);
    EXPECT_EQ(r.LegacyFontTexts, 0);
    EXPECT_EQ(p.ProjectTitle, "Title four");
    EXPECT_EQ(p.ProjectAuthor, "Author");
    EXPECT_EQ(p.ProjectCompany, "Company");
    EXPECT_EQ(p.ProjectComment, "A comment");

    const TPlatine& rec = p.Current().Record;
    // Version 4 layer switches are kept as stored, with no copper swap.
    EXPECT_EQ(rec.ShowLayer, (std::array<uint8_t, 7>{1, 0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(rec.AutoMasseOn, (std::array<uint8_t, 7>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rec.OriginX, 150000);
    EXPECT_EQ(rec.OriginY, -250000);

    const ObjektList& l = p.Objects();
    ASSERT_EQ(l.size(), 5u);
    const TObjekt& via = *l[0];
    EXPECT_EQ(via.Plated, 1);
    EXPECT_EQ(via.Layer, LayerC1);
    EXPECT_EQ(via.Points, (Pts{{440, -440}, {560, -440}, {560, -560}, {440, -560}}));
    const TObjekt& smd = *l[1];
    EXPECT_EQ(smd.Points, (Pts{{925, -970}, {1075, -970}, {1075, -1030}, {925, -1030}}));
    EXPECT_EQ(smd.SolderMask, 1);
    EXPECT_EQ(ConnectionIndexes(l, via), (std::vector<int>{1}));
    EXPECT_EQ(ConnectionIndexes(l, smd), (std::vector<int>{0}));
    const TObjekt& track = *l[2];
    EXPECT_EQ(track.Autorouted, 1);
    EXPECT_EQ(track.KeepOut, 1);
    // Options survive only on texts, so a track's OptionA reads as 0 while the text at index 3
    // keeps OptionA 1.
    EXPECT_EQ(track.OptionA, 0); // options are kept for texts only
    // RefIndex maps a route reference to a list position, so a reference to the removed via
    // partner must now point at the via at index 0.
    EXPECT_EQ(RefIndex(l, track.RouteStart), 1);
    EXPECT_EQ(RefIndex(l, track.RouteEnd), 0); // was the removed partner
    const TObjekt& text = *l[3];
    EXPECT_EQ(text.Text, "AB");
    EXPECT_EQ(text.Param, 90);
    EXPECT_EQ(text.OptionA, 1);
    EXPECT_EQ(text.Groups, (std::vector<int32_t>{1, 3})); // 2, 6 compacted
    ASSERT_EQ(text.SubObjects.size(), 1u);
    EXPECT_EQ(text.SubObjects[0]->Width, 12);
    EXPECT_EQ(text.SubObjects[0]->Points, (Pts{{200, -800}, {200, -650}}));
    const TObjekt& zone = *l[4];
    EXPECT_EQ(zone.OptionA, 0);
    EXPECT_EQ(zone.OptionB, 1);
    EXPECT_EQ(zone.Param, 60);
    EXPECT_EQ(zone.Groups, (std::vector<int32_t>{3}));
}

TEST(LayoutRead, Version4TextAngleComesFromQuarterTurns)
{
    // The angle is 90 times the quarter turns for 0, 2 and 3; 4 gives 0 and so does -1, not 270.
    for (auto [turns, angle] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {2, 180}, {3, 270}, {4, 0}, {-1, 0}}) {
        // A one-board version 4 file is built byte by byte: a text on S1 whose Spokes field holds
        // the turns, and one track stroke inside it.
        ByteWriter w;
        testing::Signature(w, 4);
        w.I32(1);
        w.ShortString("B", 30);
        testing::PutOldRecord(w, {}, 4);
        w.I32(1);
        testing::PutForm75(w, {.Kind = KindText, .Outer = 100, .Layer = LayerS1, .Spokes = turns});
        w.LongString("T", 255);
        w.I32(0);
        w.I32(1);
        testing::PutForm75(w, {.Kind = KindTrack, .Width = 10, .Layer = LayerS1});
        testing::PutPointsI32(w, {{0, 0}, {0, 100}});
        w.I32(0);
        for (int i = 0; i < 3; ++i)
            w.ShortString("", 100);
        w.I32(0);
        TProject p;
        p.NewProject();
        // Each loop pass reads its own file into a fresh project, so one case's result cannot
        // carry over to the next.
        const auto r = Read(p, w.Data());
        ASSERT_TRUE(r.Ok) << r.Reason;
        ASSERT_EQ(p.Objects().size(), 1u);
        EXPECT_EQ(p.Objects()[0]->Param, angle) << turns;
    }
}

TEST(LayoutRead, Version5GivesPadsThermalDefaultsAndClearsViewState)
{
    TProject src;
    testing::FillRichProject(src);
    TObjekt& pad = *src.Objects()[0];
    // ThermalInit without the magic value marks the thermal fields as unset, so Spokes 3 and Param
    // 7 are replaced by the defaults 85 and 100.
    pad.ThermalInit = 0;
    pad.Spokes = 3;
    pad.Param = 7;
    src.Objects()[1]->ThermalInit = ThermalInitMagic;
    src.Objects()[1]->Spokes = 5;
    // The selection and an open outline are written out here; the read clears the selection and
    // closes the outline.
    src.Objects()[2]->Selected = 1;
    src.Objects()[4]->Closed = 0;
    TProject p;
    const auto r = Read(p, EncodeLayout(src));
    ASSERT_TRUE(r.Ok) << r.Reason;
    const ObjektList& l = p.Objects();
    EXPECT_EQ(l[0]->Spokes, 85);
    EXPECT_EQ(l[0]->Param, 100);
    EXPECT_EQ(l[0]->ThermalInit, ThermalInitMagic);
    EXPECT_EQ(l[1]->Spokes, 5); // valid thermal fields stay
    EXPECT_EQ(l[2]->Selected, 0);
    EXPECT_EQ(l[4]->Closed, 1);
    EXPECT_EQ(r.LegacyFontTexts, 1);
    EXPECT_FALSE(r.OldVersionWarning);
}

TEST(LayoutRead, AppendingAddsBoardsBehindAndKeepsTheProjectInformation)
{
    TProject p;
    p.NewProject();
    p.ProjectTitle = "Mine";
    p.FileName = QStringLiteral("boards/mine.lay");
    p.View.Zoom = 0.75; // working value of the current board, not saved yet
    TLayoutReadOptions opt;
    opt.Append = true;
    // With Append set, the file's boards go behind the existing board instead of replacing the
    // project.
    const auto r = Read(p, testing::SampleV3(), opt);
    ASSERT_TRUE(r.Ok) << r.Reason;
    ASSERT_EQ(p.BoardCount(), 3);
    // The file's current board, index 1, moves up by the one existing board, so the current board
    // becomes 2.
    EXPECT_EQ(p.CurrentBoard, 2);
    EXPECT_EQ(p.Boards[1]->Name, "Main");
    // Appending changes an unsaved project, so it is marked modified, while the title and file
    // name of the open project stay.
    EXPECT_TRUE(p.Modified);
    EXPECT_EQ(p.ProjectTitle, "Mine");
    EXPECT_EQ(p.FileName, QStringLiteral("boards/mine.lay"));
    EXPECT_EQ(p.Boards[0]->Record.Zoom, 0.75);
}

TEST(LayoutRead, OnlyASuccessfulReadEntersTheRecentFiles)
{
    TProject p;
    p.NewProject();
    TRecentFiles history;
    TLayoutReadOptions opt;
    opt.History = &history;
    const Bytes good = testing::SampleV4();
    ASSERT_TRUE(ReadLayoutData(p, good.data(), good.size(), QStringLiteral("/a/good.lay"), opt).Ok);
    // Only the first 100 bytes of a valid file are kept, so the read must fail.
    const Bytes bad(good.begin(), good.begin() + 100);
    EXPECT_FALSE(ReadLayoutData(p, bad.data(), bad.size(), QStringLiteral("/a/bad.lay"), opt).Ok);
    // The history has four slots: the good path first and the other three empty, so the failed
    // path was never added.
    EXPECT_EQ(history, (TRecentFiles{QStringLiteral("/a/good.lay"), {}, {}, {}}));
}

} // namespace
} // namespace corvenna

namespace corvenna {
namespace {

TEST(LayoutRead, WhatWasReadWritesAFileThatReadsBackTheSame)
{
    const std::vector<std::pair<std::string, Bytes>> samples = {
        {"v0", testing::SampleOldSingleBoard(0)}, {"v1", testing::SampleOldSingleBoard(1)},
        {"v2", testing::SampleOldSingleBoard(2)}, {"v3", testing::SampleV3()},
        {"v4", testing::SampleV4()},
    };
    for (const auto& [name, file] : samples) {
        TProject p, q;
        ASSERT_TRUE(Read(p, file).Ok) << name;
        // The project that was read is written out and read back into a second project.
        Bytes first = EncodeLayout(p);
        ASSERT_TRUE(Read(q, first).Ok) << name;
        // Both projects get their group ids ranked before encoding, so ids that are numbered
        // differently but group the same objects encode alike.
        testing::RankGroupIds(p);
        testing::RankGroupIds(q);
        // The first project is encoded again after ranking, so both encodings are compared under
        // the same numbering.
        first = EncodeLayout(p);
        const Bytes second = EncodeLayout(q);
        ASSERT_EQ(first.size(), second.size()) << name;
        // Comparing sizes first keeps mismatch within the second buffer; the offset of the first
        // differing byte is reported.
        const auto diff = std::mismatch(first.begin(), first.end(), second.begin());
        EXPECT_TRUE(diff.first == first.end()) << name << " differs at " << (diff.first - first.begin());
    }
}

} // namespace
} // namespace corvenna

namespace corvenna {
namespace {

// Objects that shared an id share one after reading; different ids stay
// different; every id lies in 1..MaxGroupId.
void ExpectSameGrouping(const ObjektList& l, const std::vector<std::vector<int64_t>>& before)
{
    // Both lists must hold the same number of objects, and each object must keep as many ids as it
    // had.
    ASSERT_EQ(l.size(), before.size());
    // seen maps each old id to the first new id it received and back maps the reverse; emplace
    // keeps an existing entry, so both checks together require a one-to-one mapping.
    std::map<int64_t, int32_t> seen;
    std::map<int32_t, int64_t> back;
    for (size_t i = 0; i < l.size(); ++i) {
        ASSERT_EQ(l[i]->Groups.size(), before[i].size()) << i;
        for (size_t k = 0; k < before[i].size(); ++k) {
            const int32_t id = l[i]->Groups[k];
            EXPECT_GE(id, 1);
            EXPECT_LE(id, MaxGroupId);
            // For example, -25536 on objects 0 and 1 must map to the same new id on both, and no
            // other old id may share it.
            EXPECT_EQ(seen.emplace(before[i][k], id).first->second, id) << "object " << i;
            EXPECT_EQ(back.emplace(id, before[i][k]).first->second, before[i][k]) << "object " << i;
        }
    }
}

TEST(LayoutRead, GroupIdsOutsideTheRangeBecomeFreeIdsOfTheBoard)
{
    // Version 2 stores sign-extended 16-bit ids: 40000 is written as -25536.
    const std::vector<std::vector<int64_t>> v2Groups = {{3, -25536}, {-25536}, {0, 5}, {7}, {-1, 0}};
    ByteWriter w;
    testing::Signature(w, 2);
    // Version 2 stores the board width and height, then the object count, and for each object its
    // form, its ids and two 16-bit points.
    w.I32(20000);
    w.I32(15000);
    w.I16(int16_t(v2Groups.size()));
    for (size_t i = 0; i < v2Groups.size(); ++i) {
        testing::PutForm49(w, {.Kind = KindTrack, .Width = 20, .Layer = LayerS1});
        w.I16(int16_t(v2Groups[i].size()));
        for (int64_t g : v2Groups[i])
            w.I16(int16_t(g));
        // Each track gets two points, (100i, -100) and (100i+50, -100), so the tracks do not
        // overlap.
        w.I16(2);
        w.I16(int16_t(100 * i));
        w.I16(-100);
        w.I16(int16_t(100 * i + 50));
        w.I16(-100);
    }
    TProject p;
    const auto r2 = Read(p, w.Data());
    ASSERT_TRUE(r2.Ok) << r2.Reason;
    ExpectSameGrouping(p.Objects(), v2Groups);

    // Any version may hold ids beyond the range, and the largest id in use
    // may leave no room above it.
    const std::vector<std::vector<int64_t>> v5Groups = {
        {2000000000, MaxGroupId}, {2000000000}, {-7}, {MaxGroupId}, {INT32_MIN, -7}, {1}};
    TProject src;
    src.NewProject();
    for (size_t i = 0; i < v5Groups.size(); ++i) {
        auto t = InitTrack(20, LayerS1);
        AddPoint(*t, {float(100 * i), -100});
        AddPoint(*t, {float(100 * i + 50), -100});
        for (int64_t g : v5Groups[i])
            t->Groups.push_back(int32_t(g));
        src.Objects().push_back(std::move(t));
    }
    const Bytes v5 = EncodeLayout(src);
    const auto r5 = Read(p, v5);
    ASSERT_TRUE(r5.Ok) << r5.Reason;
    ExpectSameGrouping(p.Objects(), v5Groups);
    // The board was compacted as after every load: ids 1.. without gaps.
    std::set<int32_t> ids;
    for (const auto& o : p.Objects())
        ids.insert(o->Groups.begin(), o->Groups.end());
    // The five distinct ids 2000000000, MaxGroupId, -7, INT32_MIN and 1 compact to 1 through 5.
    EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 3, 4, 5}));
    // And what was read writes a file that reads back.
    TProject q;
    const Bytes again = EncodeLayout(p);
    EXPECT_TRUE(Read(q, again).Ok);
}

// A version 4 file with one square pad (outline rebuilt from its centre).
Bytes V4SquarePad(int32_t y, int32_t outer)
{
    ByteWriter w;
    testing::Signature(w, 4);
    w.I32(1);
    w.ShortString("Edge", 30);
    testing::PutOldRecord(w, {}, 4);
    w.I32(1);
    // The centre is stored at (500, y) with an Outer of 50; the outline corners are rebuilt from
    // it on reading.
    testing::PutForm75(w, {.Kind = KindPad, .X = 500, .Y = y, .Outer = outer, .Inner = 20, .Layer = LayerC1,
                           .Shape = ShapeSquare});
    w.LongString("", 255);
    w.I32(0);  // groups
    // -1 marks a pad with no via partner, so no pair merging takes place.
    w.I32(-1); // no via partner
    w.I32(0);  // connections
    w.I32(0);  // current board
    for (int i = 0; i < 3; ++i)
        w.ShortString("", 100);
    w.LongString("", 1900);
    return w.Data();
}

TEST(LayoutRead, PointsBuiltFromAReferencePointObeyTheLimitsOfStoredOnes)
{
    // The centre lies on the limit, the outline's corners beyond it: such
    // a pad could be written but never read again, so the file is refused.
    TProject p;
    p.NewProject();
    // The centre lies on -100000000 and the rebuilt corners reach -100000050, beyond the limit.
    const Bytes edge = V4SquarePad(-100000000, 50);
    const auto refused = Read(p, edge);
    EXPECT_FALSE(refused.Ok);
    // A refused read leaves the project without objects, so nothing is half loaded.
    EXPECT_EQ(refused.Reason, "an object holds an impossible point");
    EXPECT_TRUE(p.Objects().empty());

    // Just inside, it reads, writes and reads back the same.
    const Bytes inside = V4SquarePad(-99999000, 50);
    ASSERT_TRUE(Read(p, inside).Ok);
    ASSERT_EQ(p.Objects().size(), 1u);
    EXPECT_EQ(p.Objects()[0]->Points.back().Y, -99999000.0f - 50.0f);
    const Bytes first = EncodeLayout(p);
    TProject q;
    ASSERT_TRUE(Read(q, first).Ok);
    // Writing the second read gives the same bytes as the first write, so the rebuilt corners are
    // stable.
    EXPECT_EQ(EncodeLayout(q), first);

    // The same rule for SMD corners rebuilt from the centre of a version 5 pad.
    TProject smd;
    smd.NewProject();
    smd.Objects().push_back(InitSmdPad(TPunkt{500, -99999990.0f}, 100, LayerC1, 100));
    // The stored points all lie inside the limit, so the refusal can come only from the corners
    // rebuilt from the centre at -99999990.
    smd.Objects().back()->Points = {{500, -99999000.0f}, {510, -99999000.0f}, {510, -99999008.0f}};
    const Bytes v5 = EncodeLayout(smd);
    EXPECT_FALSE(Read(p, v5).Ok);
}

// The view values of a board only steer the display: a damaged one reads as
// its default, and the sound values beside it stay. (A pitch of 0 stops the
// grid snap; NaN passes every range check written as "v < lo || v > hi".)
TEST(LayoutRead, DamagedViewValuesReadAsTheDefaults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each case damages one field group and names which one must fall back to its default.
    enum TField { Pitch, Zoom, Scroll };
    struct Case {
        const char* What;
        std::function<void(TBoardSettings&)> Damage;
        TField Defaulted;
    };
    const std::vector<Case> cases{
        {"pitch 0", [](TBoardSettings& s) { s.GridPitch = 0; }, Pitch},
        {"pitch negative", [](TBoardSettings& s) { s.GridPitch = -254; }, Pitch},
        {"pitch NaN", [&](TBoardSettings& s) { s.GridPitch = nan; }, Pitch},
        {"pitch infinite", [&](TBoardSettings& s) { s.GridPitch = inf; }, Pitch},
        {"pitch below a unit", [](TBoardSettings& s) { s.GridPitch = 1e-300; }, Pitch},
        {"pitch above the grid dialog's", [](TBoardSettings& s) { s.GridPitch = 1e7; }, Pitch},
        {"zoom 0", [](TBoardSettings& s) { s.Zoom = 0; }, Zoom},
        {"zoom NaN", [&](TBoardSettings& s) { s.Zoom = nan; }, Zoom},
        {"zoom below the least", [](TBoardSettings& s) { s.Zoom = 0.005; }, Zoom},
        {"zoom above the most", [](TBoardSettings& s) { s.Zoom = 1.5; }, Zoom},
        {"scroll negative", [](TBoardSettings& s) { s.ScrollX = s.ScrollY = -20; }, Scroll},
        // At zoom 0.2 the 160 x 100 mm board is 3201 x 2001 pixels.
        {"scroll past the board", [](TBoardSettings& s) { s.ScrollX = 3202, s.ScrollY = 2002; }, Scroll},
        {"scroll far past the board", [](TBoardSettings& s) { s.ScrollX = s.ScrollY = INT32_MAX; }, Scroll},
    };
    // A default-constructed TBoardSettings supplies the expected fallback values.
    const TBoardSettings defaults;
    TBoardSettings sound;
    sound.GridPitch = 63.5;
    sound.Zoom = 0.2;
    // 3201 is exactly the board's pixel width at zoom 0.2, so this sound scroll sits on the edge
    // and must be kept.
    sound.ScrollX = 3201;
    sound.ScrollY = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TProject written;
        written.NewBoard("B");
        // The cast assigns only the settings part of the record, which leaves the board's objects
        // and size alone.
        static_cast<TBoardSettings&>(written.Boards[0]->Record) = sound;
        c.Damage(written.Boards[0]->Record);
        TProject p;
        // Damaged view values never make the read fail; they are only replaced.
        ASSERT_TRUE(Read(p, EncodeLayout(written)).Ok);
        TBoardSettings expected = sound;
        if (c.Defaulted == Pitch)
            expected.GridPitch = defaults.GridPitch;
        if (c.Defaulted == Zoom)
            expected.Zoom = defaults.Zoom;
        // A rejected scroll resets both axes to 0, not to the defaults.
        if (c.Defaulted == Scroll)
            expected.ScrollX = expected.ScrollY = 0;
        // The default zoom shows the board smaller: the scroll that fitted no longer does.
        if (c.Defaulted == Zoom)
            expected.ScrollX = 0;
        const TBoardSettings& r = p.Boards[0]->Record;
        EXPECT_EQ(r.GridPitch, expected.GridPitch);
        EXPECT_EQ(r.Zoom, expected.Zoom);
        EXPECT_EQ(r.ScrollX, expected.ScrollX);
        EXPECT_EQ(r.ScrollY, expected.ScrollY);
    }
    // The edges of every range are views a user can have.
    TProject written;
    written.NewBoard("B");
    TBoardSettings& s = written.Boards[0]->Record;
    // The smallest pitch, the largest zoom and a scroll one past the board width together form a
    // view at the edge of every range, and the read must keep each value unchanged.
    s.GridPitch = MinGridPitch;
    s.Zoom = MaxZoom;
    s.ScrollX = s.BoardWidth + 1;
    TProject p;
    ASSERT_TRUE(Read(p, EncodeLayout(written)).Ok);
    EXPECT_EQ(p.Boards[0]->Record.GridPitch, MinGridPitch);
    EXPECT_EQ(p.Boards[0]->Record.Zoom, MaxZoom);
    EXPECT_EQ(p.Boards[0]->Record.ScrollX, s.BoardWidth + 1);
}

} // namespace
} // namespace corvenna
