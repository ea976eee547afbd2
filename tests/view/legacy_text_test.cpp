/*
 * Tests ConvertLegacyFontTexts and CountLegacyFontTexts, which replace objects of
 * KindLegacyFontText with KindText objects on every board of a project. Each test builds legacy
 * objects with Legacy, adds them to a project from Project and converts them. It then checks the
 * replacement's fields, its bounds against the old position, the object order on each board, the
 * Modified flag and the undo lists. A replacement placed beyond what a layout file holds is
 * dropped, and the project still encodes and reads back.
 */
#include "view/legacy_text.h"

#include "model/bounds.h"
#include "model/layout_file.h"

#include <gtest/gtest.h>

using namespace corvenna;

namespace {

// Builds a legacy text on S1 at (x, y): Width carries the font height, Spokes the angle, and Outer
// and Inner get values near the position.
ObjektPtr Legacy(const std::string& text, float x, float y, int32_t angle, int32_t fontHeight = -1333)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = KindLegacyFontText;
    o->X = x;
    o->Y = y;
    o->Outer = x + 500;
    o->Inner = y - 100;
    o->Width = fontHeight;
    o->Spokes = angle;
    o->Layer = LayerS1;
    o->Clearance = 12;
    o->Text = text;
    return o;
}

// A one-board project with Modified cleared, so a test can tell whether conversion sets it.
TProject Project()
{
    TProject p;
    p.NewBoard("Board 1");
    p.Modified = false;
    return p;
}

} // namespace

TEST(LegacyText, CornerOnOldPositionForEachAngle)
{
    struct Case {
        int32_t spokes, angle;
        bool leftX, upperY; // which corner of the new bounds lies on the old position
    };
    // The {45, 0} case expects an angle that is not a quarter turn to come out as 0, with the same
    // corner as the 0 case.
    const Case cases[] = {{0, 0, true, true},     {90, 90, false, true}, {180, 180, false, false},
                          {270, 270, true, false}, {45, 0, true, true}};
    // Old files hold the font height negative as a rule; a positive one is the same size.
    for (const int32_t height : {-1333, 1333})
    for (const Case& c : cases) {
        SCOPED_TRACE(height);
        TProject p = Project();
        auto old = Legacy("Ab1", 2000, -3000, c.spokes, height);
        old->Groups = {4, 9};
        p.Objects().push_back(std::move(old));

        // The second argument is the screen resolution the old font height is scaled by;
        // HeightFollowsScreenResolution shows the effect.
        EXPECT_EQ(ConvertLegacyFontTexts(p, 96.0), 1);
        ASSERT_EQ(p.Objects().size(), 1u);
        const TObjekt& t = *p.Objects()[0];
        EXPECT_EQ(t.Kind, KindText);
        EXPECT_EQ(t.Text, "Ab1");
        EXPECT_FLOAT_EQ(t.Outer, 900); // 1333 / 96 x 72 / 100 x 0.9 mm
        EXPECT_EQ(t.Inner, 2);
        EXPECT_EQ(t.Width, 1);
        EXPECT_EQ(t.OptionA, 0);
        EXPECT_EQ(t.OptionB, 0);
        EXPECT_EQ(t.Param, c.angle) << c.spokes;
        EXPECT_EQ(t.Layer, LayerS1);
        EXPECT_EQ(t.Groups, (std::vector<int32_t>{4, 9}));
        ASSERT_FALSE(t.SubObjects.empty());
        EXPECT_EQ(t.SubObjects[0]->Width, Round(10.0 / 0.7 * 10)); // thick at k = 10
        EXPECT_EQ(t.SubObjects[0]->Layer, LayerS1);

        const TRect r = ObjectBounds(t);
        // leftX and upperY pick which edge of the new bounds must equal the old X and Y.
        EXPECT_EQ(c.leftX ? r.Left : r.Right, 2000) << c.spokes;
        EXPECT_EQ(c.upperY ? r.Bottom : r.Top, -3000) << c.spokes;
        // The text runs away from that corner in its writing direction.
        if (c.angle == 0 || c.angle == 180)
            EXPECT_GT(r.Right - r.Left, r.Bottom - r.Top);
        else
            EXPECT_LT(r.Right - r.Left, r.Bottom - r.Top);
    }
}

TEST(LegacyText, ConvertsEveryBoardOnceWithoutUndoStep)
{
    TProject p = Project();
    auto track = InitTrack(20, LayerC1);
    AddPoint(*track, {0, 0});
    AddPoint(*track, {100, 0});
    // Keeps the raw pointer to show the track is the same object after conversion, not a copy.
    TObjekt* keep = track.get();
    p.Objects().push_back(Legacy("A", 0, 0, 0));
    p.Objects().push_back(Legacy("B", 0, -500, 0));
    p.Objects().push_back(std::move(track));
    p.Objects().push_back(Legacy("C", 0, -900, 0));
    p.NewBoard("Board 2");
    p.Objects().push_back(Legacy("D", 0, 0, 90));
    p.Modified = false;
    // Undo list sizes before conversion, to show it adds no undo step on either board.
    const size_t undo0 = p.Boards[0]->UndoList.size(), undo1 = p.Boards[1]->UndoList.size();

    EXPECT_EQ(CountLegacyFontTexts(p), 4);
    EXPECT_EQ(ConvertLegacyFontTexts(p), 4);
    EXPECT_EQ(CountLegacyFontTexts(p), 0);
    EXPECT_TRUE(p.Modified);
    EXPECT_FALSE(p.SnapshotSuppressed);

    const ObjektList& first = p.Boards[0]->Record.Objects;
    ASSERT_EQ(first.size(), 4u);
    // The old order was A, B, track, C, and now the track comes first: the kept object stays in
    // front and the replacements follow in their old order.
    EXPECT_EQ(first[0].get(), keep);
    EXPECT_EQ(first[1]->Text, "A");
    EXPECT_EQ(first[2]->Text, "B");
    EXPECT_EQ(first[3]->Text, "C");
    ASSERT_EQ(p.Boards[1]->Record.Objects.size(), 1u);
    EXPECT_EQ(p.Boards[1]->Record.Objects[0]->Text, "D");
    EXPECT_EQ(p.Boards[0]->UndoList.size(), undo0);
    EXPECT_EQ(p.Boards[1]->UndoList.size(), undo1);

    // Nothing left to convert: nothing changes.
    p.Modified = false;
    EXPECT_EQ(ConvertLegacyFontTexts(p), 0);
    EXPECT_FALSE(p.Modified);
}

TEST(LegacyText, HeightFollowsScreenResolution)
{
    TProject p = Project();
    p.Objects().push_back(Legacy("x", 0, 0, 0, -1000));
    ConvertLegacyFontTexts(p, 120.0);
    ASSERT_EQ(p.Objects().size(), 1u);
    // At 120 dpi the same font height gives 540, a smaller text than the 720 it would give at 96
    // dpi.
    EXPECT_FLOAT_EQ(p.Objects()[0]->Outer, 540); // 1000 / 120 x 0.72 x 0.9 mm
}

TEST(LegacyText, AReplacementBeyondWhatAFileHoldsIsDropped)
{
    TProject p = Project();
    p.Objects().push_back(Legacy("far", 99999000.0f, -3000, 0));
    p.Objects().push_back(Legacy("near", 2000, -3000, 0));
    // The far text still counts as converted, but its replacement is not kept.
    EXPECT_EQ(ConvertLegacyFontTexts(p), 2);
    ASSERT_EQ(p.Objects().size(), 1u);
    EXPECT_EQ(p.Objects()[0]->Text, "near");
    // Encoding and reading back the project shows that what remains fits a layout file.
    const std::vector<uint8_t> bytes = EncodeLayout(p);
    TProject again;
    EXPECT_TRUE(ReadLayoutData(again, bytes.data(), bytes.size(), QStringLiteral("t.lay")).Ok);
}
