/*
 * Tests how TProject manages its boards: tab order, which board is current, the working View that
 * is saved into the board being left and loaded from the board being entered, the Modified flag,
 * and each board's own undo and redo lists. ThreeBoards gives each board one pad at a different X,
 * so a test can tell which board is current by the first object. The BeforeSaveBoardState,
 * AfterLoadBoardState and BoardSwitched hooks let tests watch the order of a switch.
 */
#include "model/project.h"

#include "board_fixture.h"
#include "model/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvenna {
namespace {

using testing::AddPad;
using testing::AddRoutedTrack;
using testing::Connect;
using testing::ConnectionIndexes;
using testing::RefIndex;

// Collects board names in tab order, so a test can compare a whole order at once.
std::vector<std::string> Names(const TProject& p)
{
    std::vector<std::string> out;
    for (const auto& b : p.Boards)
        out.push_back(b->Name);
    return out;
}

// A project with boards A, B, C, each holding one pad at x = 100 * its position.
TProject ThreeBoards()
{
    TProject p;
    p.NewProject();
    p.RenameBoard(0, "A");
    p.NewBoard("B");
    p.NewBoard("C");
    for (int i = 0; i < 3; ++i)
        AddPad(p.Boards[size_t(i)]->Record.Objects, float(100 * i), 0);
    return p;
}

TEST(Project, NewProjectHasOneDefaultBoard)
{
    TProject p;
    p.NewBoard("old");
    p.ProjectTitle = "t";
    p.FileName = "boards/x.lay";
    p.View.Zoom = 3.0;
    // NewProject throws away the old board, title, file name and zoom, and leaves one default
    // board unmodified.
    p.NewProject();

    ASSERT_EQ(p.BoardCount(), 1);
    EXPECT_EQ(p.Boards[0]->Name, "Board 1");
    EXPECT_EQ(p.CurrentBoard, 0);
    EXPECT_FALSE(p.Modified);
    EXPECT_TRUE(p.FileName.isEmpty());
    EXPECT_TRUE(p.ProjectTitle.empty());
    const TBoardSettings& v = p.View;
    EXPECT_EQ(v.BoardWidth, 16000);
    EXPECT_EQ(v.BoardHeight, 10000);
    EXPECT_EQ(v.GridPitch, 127.0);
    EXPECT_EQ(v.Zoom, 0.1);
    EXPECT_EQ(v.ActiveLayerNumber(), LayerC2);
    EXPECT_EQ(v.ShowLayer, (std::array<uint8_t, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(v.AutoMasseOn, (std::array<uint8_t, 7>{}));
    EXPECT_EQ(v.OriginX, 0);
    EXPECT_EQ(v.OriginY, 0);
    EXPECT_EQ(v.Multilayer, 0);
    EXPECT_EQ(v.TemplateDpi1, 600);
    EXPECT_EQ(v.TemplateColour2, 65280);
}

TEST(Project, MoveCommandsKeepTheBoardCurrentAndMoveItsHistory)
{
    struct Step {
        bool (TProject::*move)();
        std::vector<std::string> order;
        bool changed;
    };
    const std::vector<Step> steps = {
        {&TProject::MoveBoardOneRight, {"A", "C", "B"}, true},
        {&TProject::MoveBoardFarLeft, {"B", "A", "C"}, true},
        {&TProject::MoveBoardFarLeft, {"B", "A", "C"}, false},
        {&TProject::MoveBoardOneLeft, {"B", "A", "C"}, false},
        {&TProject::MoveBoardFarRight, {"A", "C", "B"}, true},
        {&TProject::MoveBoardOneRight, {"A", "C", "B"}, false},
        {&TProject::MoveBoardFarRight, {"A", "C", "B"}, false},
        {&TProject::MoveBoardOneLeft, {"A", "B", "C"}, true},
    };
    TProject p = ThreeBoards();
    p.SwitchBoard(1);
    const TBoard* b = p.Boards[1].get();
    const size_t bUndo = b->UndoList.size();
    // Starting from A, B, C with B current, one step right gives A, C, B and far left gives B, A,
    // C. A move that is already at an end returns false and leaves Modified unset.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        p.Modified = false;
        EXPECT_EQ((p.*steps[i].move)(), steps[i].changed);
        EXPECT_EQ(Names(p), steps[i].order);
        EXPECT_EQ(&p.Current(), b);
        EXPECT_EQ(p.Modified, steps[i].changed);
    }
    // Moving boards takes no snapshot, and B's pad at X = 100 stays current.
    EXPECT_EQ(p.Current().UndoList.size(), bUndo);
    EXPECT_EQ(p.Objects().front()->X, 100.0f);
}

TEST(Project, DeletingTheCurrentBoardSelectsItsRightNeighbourThenTheLast)
{
    TProject p = ThreeBoards();
    // Visiting C and then leaving it stores zoom 0.7 and scroll 33 in C's record.
    p.SwitchBoard(2);
    p.View.Zoom = 0.7;
    p.View.ScrollX = 33;
    p.SwitchBoard(1);
    p.View.Zoom = 5.0; // B's unsaved view goes with B

    p.Modified = false;
    // Deleting the current board B makes C current at index 1 and loads View from C's record, so
    // B's zoom of 5.0 is gone.
    ASSERT_TRUE(p.DeleteBoard(1));
    EXPECT_TRUE(p.Modified);
    EXPECT_EQ(Names(p), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(p.CurrentBoard, 1);
    EXPECT_EQ(p.View.Zoom, 0.7);
    EXPECT_EQ(p.View.ScrollX, 33);
    EXPECT_EQ(p.Objects().front()->X, 200.0f);

    ASSERT_TRUE(p.DeleteBoard(1)); // the last tab: its left neighbour follows
    EXPECT_EQ(Names(p), std::vector<std::string>{"A"});
    EXPECT_EQ(p.CurrentBoard, 0);

    EXPECT_FALSE(p.DeleteBoard(0)); // a project keeps at least one board
    EXPECT_EQ(p.BoardCount(), 1);
}

TEST(Project, DeletingAnotherBoardKeepsTheCurrentOneAndItsWorkingView)
{
    TProject p = ThreeBoards();
    p.SwitchBoard(2);
    p.View.Zoom = 2.5;
    const size_t undo = p.Current().UndoList.size();
    // Deleting a board to the left moves the current index from 2 to 1 without reloading View or
    // taking a snapshot.
    ASSERT_TRUE(p.DeleteBoard(0));
    EXPECT_EQ(p.CurrentBoard, 1);
    EXPECT_EQ(p.Current().Name, "C");
    EXPECT_EQ(p.View.Zoom, 2.5);
    EXPECT_EQ(p.Current().UndoList.size(), undo);
}

TEST(Project, CopyOfABoardOwnsItsRubberbandsAndOutlivesTheSource)
{
    TProject p;
    p.NewProject();
    ObjektList& src = p.Objects();
    TObjekt& a = AddPad(src, 0, 0, {1});
    TObjekt& b = AddPad(src, 500, 0, {1});
    TObjekt& c = AddPad(src, 1000, 0);
    Connect(a, b);
    Connect(b, c);
    // b links to both a and c, and the track runs from a to c, so the copy has references to
    // remap.
    AddRoutedTrack(src, &a, &c);
    p.View.Zoom = 0.25;
    p.View.TemplateFile1 = "scan.bmp";

    // The copy is appended, becomes current and starts with the source's working view.
    p.CopyBoard("Copy of Board 1");
    ASSERT_EQ(p.BoardCount(), 2);
    EXPECT_EQ(p.CurrentBoard, 1);
    EXPECT_EQ(p.Current().Name, "Copy of Board 1");
    EXPECT_EQ(p.View.Zoom, 0.25);
    EXPECT_EQ(p.View.TemplateFile1, "scan.bmp");

    const ObjektList& copy = p.Objects();
    const auto expected = testing::Describe(p.Boards[0]->Record.Objects);
    EXPECT_EQ(testing::Describe(copy), expected);

    // Once the source is gone, the copy's references must point into the copy: b connects to
    // indexes 0 and 2, and the track ends at index 2.
    ASSERT_TRUE(p.DeleteBoard(0));
    ASSERT_EQ(p.BoardCount(), 1);
    EXPECT_EQ(&p.Objects(), &copy);
    EXPECT_EQ(testing::Describe(copy), expected);
    EXPECT_EQ(ConnectionIndexes(copy, *copy[1]), (std::vector<int>{0, 2}));
    EXPECT_EQ(RefIndex(copy, copy[3]->RouteEnd), 2);
}

TEST(Project, SwitchingAwayAndBackRestoresTheViewExactly)
{
    TProject p;
    p.NewProject();
    int pulls = 0;
    // Counts how often the outgoing board's view is saved.
    p.BeforeSaveBoardState = [&](TProject&) { ++pulls; };
    p.View.Zoom = 0.123456789;
    p.View.ScrollX = -17;
    p.View.ScrollY = 4242;
    p.View.GridPitch = 63.5;
    p.View.ActiveLayer = LayerS2;
    p.View.ShowLayer[2] = 0;
    p.View.OriginX = 1500;
    const TBoardSettings a = p.View;

    // Creating B saves A's view once and gives B a default View.
    p.NewBoard("B");
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(p.View, TBoardSettings{});
    p.View.Zoom = 9.0;
    p.SwitchBoard(0);
    // Every field of A's view returns exactly, including the unrounded zoom.
    EXPECT_EQ(p.View, a);
    p.SwitchBoard(1);
    EXPECT_EQ(p.View.Zoom, 9.0);

    int switched = 0;
    p.BoardSwitched = [&](TProject& q) {
        ++switched;
        EXPECT_EQ(q.CurrentBoard, 0);
    };
    const int before = pulls;
    p.SwitchBoard(1); // the tab that is already current
    // Switching to the board that is already current saves nothing.
    EXPECT_EQ(pulls, before);
    p.SwitchBoard(0);
    // BoardSwitched runs once for a real switch, after CurrentBoard has been updated.
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(p.NextBoardName(), "Board 3");
}

TEST(Project, LoadingABoardTakesTheTemplateNamesTheWindowLeaves)
{
    TProject p;
    p.NewProject();
    p.View.TemplateFile1 = "gone.bmp";
    p.View.TemplateShown1 = 1;
    p.View.TemplateFile2 = "there.bmp";
    p.View.TemplateShown2 = 1;
    p.NewBoard("B");
    // The hook clears template 1 when it names gone.bmp. After the switch the record holds what
    // the hook left in View, so template 2 is unchanged.
    p.AfterLoadBoardState = [](TProject& q) {
        if (q.View.TemplateFile1 == "gone.bmp") {
            q.View.TemplateFile1.clear();
            q.View.TemplateShown1 = 0;
        }
    };
    p.SwitchBoard(0);
    const TPlatine& r = p.Current().Record;
    EXPECT_EQ(r.TemplateFile1, "");
    EXPECT_EQ(r.TemplateShown1, 0);
    EXPECT_EQ(r.TemplateFile2, "there.bmp");
    EXPECT_EQ(r.TemplateShown2, 1);
}

TEST(Project, SaveQuestionOnlyWhenUnsavedWorkWouldBeLost)
{
    TProject p;
    p.NewProject();
    p.Modified = true;
    EXPECT_FALSE(p.NeedsSaveQuestion()); // a single empty board
    AddPad(p.Objects(), 0, 0);
    EXPECT_TRUE(p.NeedsSaveQuestion());
    p.Modified = false;
    EXPECT_FALSE(p.NeedsSaveQuestion());
    p.Objects().clear();
    p.NewBoard("B");
    EXPECT_TRUE(p.Modified); // becoming current takes a snapshot
    EXPECT_TRUE(p.NeedsSaveQuestion());
}

TEST(Project, ClearProjectEmptiesEverything)
{
    TProject p = ThreeBoards();
    p.ProjectTitle = "T";
    p.ProjectAuthor = "A";
    p.ProjectCompany = "C";
    p.ProjectComment = "x";
    p.ClearProject();
    // No board remains, and CurrentBoard becomes -1.
    EXPECT_EQ(p.BoardCount(), 0);
    EXPECT_EQ(p.CurrentBoard, -1);
    EXPECT_TRUE(p.ProjectTitle.empty() && p.ProjectAuthor.empty() && p.ProjectCompany.empty() &&
                p.ProjectComment.empty());
}

TEST(Project, BoardSetupSetsModifiedOnlyOnChange)
{
    TProject p;
    p.NewProject();
    // Setting the same name or size, or a zero width, returns false and leaves Modified unset.
    EXPECT_FALSE(p.RenameBoard(0, "Board 1"));
    EXPECT_FALSE(p.ResizeBoard(16000, 10000));
    EXPECT_FALSE(p.ResizeBoard(0, 10000));
    EXPECT_FALSE(p.Modified);
    EXPECT_TRUE(p.ResizeBoard(5000, 4000));
    EXPECT_TRUE(p.Modified);
    p.NewBoard("B");
    EXPECT_EQ(p.Boards[0]->Record.BoardWidth, 5000); // kept when the board stopped being current
    EXPECT_TRUE(p.RenameBoard(0, "Main"));
    EXPECT_EQ(p.Boards[0]->Name, "Main");
}

} // namespace
} // namespace corvenna
