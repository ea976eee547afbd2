// Files handed over by the desktop: dropped on the window, or named on the
// command line by a file manager.

#include "app_fixture.h"

#include "app/macro_panel.h"

#include <QLabel>
#include "model/macro_file.h"
#include "model/bounds.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace corvenna::testing {
namespace {

class DesktopTest : public WindowTest {
protected:
    // Drags a file over a widget and drops it; returns whether the widget
    // took the drag.
    bool DropFile(QWidget* target, const QString& file, QPoint at)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }

    // A macro of one SMD pad.
    QString WriteSmdMacro()
    {
        const QString file = Path("pad.lmk");
        ObjektList list;
        list.push_back(InitSmdPad({0, 0}, 150, LayerC1, 80));
        EXPECT_TRUE(WriteMacro(file, "one pad", list, ""));
        return file;
    }
};

TEST_F(DesktopTest, DroppedLayoutOpensAndDroppedMacroIsPlacedAsOneUndoStep)
{
    WriteWindowSettings();
    const QString layout = Path("dropped.lay");
    WriteFixture(layout);
    TForm1& w = Start();
    QWidget* board = w.BoardView()->viewport();

    // Anywhere on the window, a layout opens.
    ASSERT_TRUE(DropFile(w.HintLabel(), layout, QPoint(5, 5)));
    EXPECT_EQ(w.Project.Boards.size(), 2u);
    EXPECT_EQ(w.Project.Objects().size(), 4u);
    EXPECT_TRUE(Messages.empty());

    // A macro only on the board, at the drop point, selected, undone in one step.
    const QString macro = WriteSmdMacro();
    EXPECT_FALSE(DropFile(w.HintLabel(), macro, QPoint(5, 5)));
    const auto before = BoardBytes(w);
    ASSERT_TRUE(DropFile(board, macro, ClientOf(1500, -2500)));
    ASSERT_EQ(w.Project.Objects().size(), 5u);
    const TObjekt& pad = *w.Project.Objects().back();
    EXPECT_EQ(pad.Kind, KindSmdPad);
    EXPECT_TRUE(pad.Selected);
    const TRect r = ObjectBounds(pad);
    EXPECT_NEAR((r.Left + r.Right) / 2.0, 1500, w.BoardView()->View.GridPitch);
    Trigger("Undo");
    EXPECT_EQ(BoardBytes(w), before);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(DesktopTest, FilesThatAreNotOursAreRefused)
{
    WriteWindowSettings();
    TForm1& w = Start();
    QFile text(Path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a board");
    text.close();
    EXPECT_FALSE(DropFile(w.BoardView()->viewport(), text.fileName(), QPoint(20, 20)));
    EXPECT_FALSE(DropFile(w.BoardView()->viewport(), Path("missing.lay"), QPoint(20, 20)));

    // A damaged layout says so and leaves the project alone.
    QFile bad(Path("bad.lay"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("garbage");
    bad.close();
    EXPECT_TRUE(DropFile(w.BoardView()->viewport(), bad.fileName(), QPoint(20, 20)));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    EXPECT_EQ(w.Project.Boards.size(), 1u);
}

TEST_F(DesktopTest, MacroOnTheCommandLineShowsInTheLibrary)
{
    WriteWindowSettings();
    const QString macro = WriteSmdMacro();
    TForm1& w = Start({macro});
    QTest::qWait(150); // the start-up timer fills the library first
    EXPECT_TRUE(w.MakroPanel()->isVisibleTo(&w));
    EXPECT_EQ(w.MakroPanel()->Preview.Path, macro);
    EXPECT_EQ(w.MakroPanel()->Preview.Objects.size(), 1u);
    EXPECT_TRUE(w.Project.Objects().empty());
    EXPECT_TRUE(Messages.empty());
}

} // namespace
} // namespace corvenna::testing
