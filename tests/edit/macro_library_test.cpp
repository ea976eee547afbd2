// The macro library without widgets: the folder tree, the preview with its
// switches and description write-back, and dropping onto a board.

#include "edit/macro_library.h"
#include "model/bounds.h"
#include "model/layout_file.h"
#include "model/macro_file.h"
#include "model/project.h"
#include "model/undo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// Gives the names of one tree level in order, so an expected order can be compared as one list.
std::vector<QString> Names(const std::vector<TMacroNode>& nodes)
{
    std::vector<QString> out;
    for (const auto& n : nodes)
        out.push_back(n.Name);
    return out;
}

// Creates an empty file; a failed open ends only this helper, so the calling test goes on.
void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Builds a folder with nested and hidden folders, files of other kinds and hidden files, then
// checks which entries the scan keeps and in what order.
TEST(MacroLibrary, TreeIsSortedWithoutRegardToCaseAndSkipsWhatIsNoMacro)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("b/inner") && root.mkpath("A") && root.mkpath(".hidden"));
    Touch(root.filePath("c.lmk"));
    Touch(root.filePath("B2.LMK"));
    Touch(root.filePath("notes.txt"));
    Touch(root.filePath(".old.lmk"));
    Touch(root.filePath("b/inner/x.lmk"));
    // A link back up the tree is not followed round and round.
    ASSERT_TRUE(QFile::link(dir.path(), root.filePath("b/inner/loop")));
    const auto tree = ScanMacroFolder(dir.path());
    // notes.txt, the hidden folder and the hidden .lmk file are left out; A, b and B2.LMK sort as
    // if they had the same case.
    EXPECT_EQ(Names(tree), (std::vector<QString>{"A", "b", "B2.LMK", "c.lmk"}));
    EXPECT_TRUE(tree[0].Folder && tree[1].Folder && !tree[2].Folder);
    // b holds only inner, and inner lists only x.lmk, so the loop link gives no entry.
    ASSERT_EQ(tree[1].Children.size(), 1u);
    EXPECT_EQ(Names(tree[1].Children[0].Children), (std::vector<QString>{"x.lmk"}));
    // A folder that does not exist gives an empty tree, not an error.
    EXPECT_TRUE(ScanMacroFolder(root.filePath("missing")).empty());

    // Numbers in names go by their value.
    QTemporaryDir dil;
    // 6 < 8 < 14 < 24 < 40 by value, whatever the case or leading zeros; 8 comes before 08a and 24
    // before 24W, so the name without a suffix goes first.
    for (const char* n : {"DIL-14.lmk", "DIL-8.lmk", "DIL-40W.lmk", "dil-6.lmk", "DIL-08a.lmk", "DIL-24W.lmk", "DIL-24.lmk"})
        Touch(QDir(dil.path()).filePath(n));
    EXPECT_EQ(Names(ScanMacroFolder(dil.path())),
              (std::vector<QString>{"dil-6.lmk", "DIL-8.lmk", "DIL-08a.lmk", "DIL-14.lmk", "DIL-24.lmk", "DIL-24W.lmk",
                                    "DIL-40W.lmk"}));
}

// A footprint on the given copper side: a pad at (0, 0), an SMD pad, and a
// print line on the matching print layer.
ObjektList Footprint(uint8_t copper)
{
    // Tests rely on this order: index 0 is the pad, 1 the SMD pad at x = 300, 2 the print line.
    ObjektList l;
    l.push_back(InitPad(TPunkt{0, 0}, copper, ShapeRound, 30, 80));
    l.push_back(InitSmdPad(TPunkt{300, 0}, 100, copper, 60));
    l.push_back(InitTrack(20, copper == LayerC1 ? LayerS1 : LayerS2));
    AddPoint(*l.back(), {-100, 100});
    AddPoint(*l.back(), {400, 100});
    return l;
}

TEST(MacroLibrary, SideOfAMacro)
{
    ObjektList top = Footprint(LayerC1), bottom = Footprint(LayerC2);
    ObjektList printOnly;
    printOnly.push_back(InitTrack(20, LayerS2));
    AddPoint(*printOnly.back(), {0, 0});
    AddPoint(*printOnly.back(), {10, 0});
    ObjektList mixed = Footprint(LayerC1);
    mixed.push_back(InitPad(TPunkt{500, 0}, LayerC2, ShapeRound, 30, 80));
    // Active is the layer in use; Other says whether the macro belongs to the other side.
    const struct {
        const char* Label;
        const ObjektList& List;
        int Active;
        bool Other;
    } cases[] = {
        {"bottom macro, C1 active", bottom, LayerC1, true}, {"bottom macro, S1 active", bottom, LayerS1, true},
        {"bottom macro, C2 active", bottom, LayerC2, false}, {"top macro, S2 active", top, LayerS2, true},
        {"top macro, C1 active", top, LayerC1, false},      {"print on S2 only, C1 active", printOnly, LayerC1, true},
        {"copper on both sides", mixed, LayerC2, false},    {"inner layer active", bottom, LayerI1, false},
    };
    // S1 counts as the top side like C1; a macro with only print is judged by its print layer;
    // copper on both sides or an inner active layer is never the other side.
    for (const auto& c : cases)
        EXPECT_EQ(MacroOnOtherSide(c.List, c.Active), c.Other) << c.Label;
}

class PreviewTest : public ::testing::Test {
protected:
    // Both description lines are set, so a later write-back can be checked to keep "two".
    QString Write(const char* name, ObjektList l, const std::string& line1 = "one")
    {
        const QString path = QDir(Dir.path()).filePath(QLatin1String(name));
        EXPECT_TRUE(WriteMacro(path, line1, l, "two"));
        return path;
    }
    QTemporaryDir Dir;
};

TEST_F(PreviewTest, BottomMacroComesMirroredOntoTheActiveSide)
{
    const QString bottom = Write("bottom.lmk", Footprint(LayerC2));
    TMacroPreview p;
    // Mirroring moves C2 to C1 and S2 to S1 and flips x about the reference point: the SMD pad
    // moves from 300 to -300.
    ASSERT_TRUE(p.Load(bottom, true, LayerC1).Loaded);
    EXPECT_TRUE(p.Mirrored && p.OtherSide);
    EXPECT_EQ(p.Objects[0]->Layer, LayerC1);
    EXPECT_EQ(p.Objects[2]->Layer, LayerS1);
    EXPECT_EQ(PadCentre(*p.Objects[1]), (TPunkt{-300, 0}));
    // Without the option it comes as it is; the switches stay as they were.
    TMacroPreview q;
    ASSERT_TRUE(q.Load(bottom, false, LayerC1).Loaded);
    EXPECT_FALSE(q.Mirrored || q.OtherSide);
    EXPECT_EQ(q.Objects[0]->Layer, LayerC2);
    // Paths that are no macro file change nothing.
    EXPECT_FALSE(q.Load(QDir(Dir.path()).filePath("bottom.lay"), true, LayerC1).Loaded);
    EXPECT_FALSE(q.Load(QDir(Dir.path()).filePath("gone.lmk"), true, LayerC1).Loaded);
    EXPECT_EQ(q.Path, bottom);
}

TEST_F(PreviewTest, EditedDescriptionIsWrittenBackAsTheFileHadIt)
{
    ObjektList fp = Footprint(LayerC1);
    // With Plated cleared in the file, the compare further down shows that SetPlated changes only
    // the preview.
    fp[0]->Plated = 0;
    const QString first = Write("first.lmk", std::move(fp));
    const QString second = Write("second.lmk", Footprint(LayerC1));
    TMacro before;
    ASSERT_TRUE(ReadMacro(first, before).Ok);

    TMacroPreview p;
    p.Load(first, false, LayerC1);
    p.SetMirrored(true);
    p.SetOtherSide(true);
    p.SetPlated(true);
    EXPECT_EQ(p.Objects[0]->Plated, 1);
    p.SetPlated(false);
    p.SetPlated(true);
    p.Line1 = "new text";
    p.DescriptionChanged = true;
    // Loading another macro writes back the edited description of the previous one first and
    // clears DescriptionChanged.
    ASSERT_TRUE(p.Load(second, false, LayerC1).Loaded);
    // The switches carry over to the next macro.
    EXPECT_TRUE(p.Mirrored && p.OtherSide && p.Plated);
    // OtherSide carries over, so this top macro lands on C2.
    EXPECT_EQ(p.Objects[0]->Layer, LayerC2);
    EXPECT_FALSE(p.DescriptionChanged);

    TMacro after;
    ASSERT_TRUE(ReadMacro(first, after).Ok);
    EXPECT_EQ(after.Line1, "new text");
    EXPECT_EQ(after.Line2, "two");
    // Encoding both object lists with empty descriptions compares only the objects: mirror, side
    // and plating were not written to the file.
    EXPECT_EQ(EncodeMacro("", after.Objects, ""), EncodeMacro("", before.Objects, ""));
}

TEST_F(PreviewTest, DescriptionOfAMacroWithoutPadsKeepsItsReferencePoint)
{
    ObjektList l;
    l.push_back(InitTrack(20, LayerS1));
    AddPoint(*l.back(), {50, -50});
    AddPoint(*l.back(), {500, -50});
    TMacroWriteOptions snapped;
    // The snap moves the reference point on writing; a macro without pads has no pad to hold it,
    // so the write-back must not shift it again.
    snapped.Snap = [](TPunkt) { return TPunkt{-100, 100}; };
    const QString path = QDir(Dir.path()).filePath("line.lmk");
    ASSERT_TRUE(WriteMacro(path, "", l, "", snapped));
    TMacroPreview p;
    p.Load(path, false, LayerC1);
    const TPunkt start = p.Objects[0]->Points[0];
    p.Line2 = "x";
    p.DescriptionChanged = true;
    ASSERT_TRUE(p.WriteBack());
    TMacro m;
    ASSERT_TRUE(ReadMacro(path, m).Ok);
    // The first point after write-back equals the one first loaded.
    EXPECT_EQ(m.Objects[0]->Points[0], start);
    EXPECT_EQ(m.Line2, "x");
}

TEST_F(PreviewTest, DamagedMacroEmptiesThePreviewAndIsNeverWrittenBack)
{
    const QString good = Write("good.lmk", Footprint(LayerC1));
    const QString bad = QDir(Dir.path()).filePath("bad.lmk");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x05\x33\xAA\xFF\xFF\xFF\xFF\x7F", 8);
    }
    TMacroPreview p;
    p.Load(good, false, LayerC1);
    // The load result reports the file as taken, but Loaded() is false, the objects are empty and
    // Error names the file.
    ASSERT_TRUE(p.Load(bad, false, LayerC1).Loaded);
    EXPECT_TRUE(p.Objects.empty());
    EXPECT_FALSE(p.Loaded());
    EXPECT_TRUE(p.Error.contains("bad.lmk"));
    p.Line1 = "would overwrite";
    p.DescriptionChanged = true;
    // The pending description is dropped, not written into the damaged file, which keeps its eight
    // bytes; loading a good macro clears Error.
    EXPECT_TRUE(p.Load(good, false, LayerC1).Loaded);
    EXPECT_EQ(QFileInfo(bad).size(), 8);
    EXPECT_TRUE(p.Error.isEmpty());
}

TEST(MacroLibrary, DropIsOneGroupPerDropAndOneUndoStep)
{
    TProject p;
    p.NewProject();
    p.View.BoardWidth = 3000;
    p.View.BoardHeight = 2000;
    p.Objects().push_back(InitPad(TPunkt{100, -100}, LayerC1, ShapeRound, 30, 80));
    p.Objects()[0]->Groups = {1};
    p.SaveBoardState();
    // Snapshots are taken without the selection.
    const std::vector<uint8_t> before = EncodeLayout(p);
    p.Objects()[0]->Selected = 1;

    ObjektList macro = Footprint(LayerC1);
    TPunkt at{1000, -1000};
    // A point with room for the whole macro stays as it was.
    ASSERT_TRUE(FitMacroOnBoard(macro, at, 3000, 2000));
    EXPECT_EQ(at, (TPunkt{1000, -1000}));
    // Each drop appends the macro's three objects: the first at 1..3, the second at 4..6; only the
    // last drop stays selected.
    const TMacroDrop a = DropMacro(p, macro, at);
    const TMacroDrop b = DropMacro(p, macro, TPunkt{2000, -1000});
    EXPECT_EQ(a.First, 1u);
    EXPECT_EQ(a.Count, 3u);
    EXPECT_EQ(b.First, 4u);
    const ObjektList& list = p.Objects();
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(PadCentre(*list[1]), (TPunkt{1000, -1000}));
    EXPECT_EQ(PadCentre(*list[4]), (TPunkt{2000, -1000}));
    EXPECT_EQ(list[0]->Selected, 0);
    for (size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(list[i]->Selected, i >= 4) << i;
        EXPECT_EQ(list[i]->Groups.size(), 1u);
    }
    // Each drop gets a group of its own, apart from the group the existing pad already had.
    const int32_t g1 = list[1]->Groups[0], g2 = list[4]->Groups[0];
    EXPECT_NE(g1, g2);
    EXPECT_NE(g1, list[0]->Groups[0]);
    EXPECT_EQ(list[3]->Groups[0], g1);
    EXPECT_EQ(macro.size(), 3u); // the preview keeps its objects
    // Two undos remove the two drops, one step each; SaveBoardState brings the board state in line
    // before the bytes are compared.
    ASSERT_TRUE(Undo(p));
    ASSERT_TRUE(Undo(p));
    p.SaveBoardState();
    EXPECT_EQ(EncodeLayout(p), before);
}

TEST(MacroLibrary, MacroStaysOnTheBoardOrIsRefused)
{
    ObjektList macro = Footprint(LayerC1);
    TRect b;
    ASSERT_TRUE(MacroBounds(macro, b));
    // Far off the top-left, the point is moved so the macro's left edge meets x = 0 and its upper
    // edge meets y = 0.
    TPunkt at{-5000, 5000}; // far off the top-left corner
    ASSERT_TRUE(FitMacroOnBoard(macro, at, 3000, 2000));
    EXPECT_EQ(at, (TPunkt{float(-b.Left), float(-b.Bottom)}));
    // Far off the bottom-right, its right edge meets x = 3000 and its lower edge meets y = -2000.
    at = TPunkt{9000, -9000};
    ASSERT_TRUE(FitMacroOnBoard(macro, at, 3000, 2000));
    EXPECT_EQ(at, (TPunkt{float(3000 - b.Right), float(-2000 - b.Top)}));
    // A board one unit narrower or lower than the macro is refused.
    EXPECT_FALSE(FitMacroOnBoard(macro, at, b.Right - b.Left - 1, 2000));
    EXPECT_FALSE(FitMacroOnBoard(macro, at, 3000, b.Bottom - b.Top - 1));
}

} // namespace
} // namespace corvenna
