// The macro library in the main window: saving a selection or a board,
// browsing, the preview and its switches, dropping onto the board, deleting,
// and damaged macros refused without touching the board.

#include "app_fixture.h"

#include "app/macro_panel.h"
#include "model/macro_file.h"
#include "model/undo.h"

#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

namespace corvenna {
namespace {

using testing::WindowTest;

// Counts objects whose Selected flag is nonzero.
int SelectedCountOf(TForm1& w)
{
    int k = 0;
    for (const auto& o : w.Project.Objects())
        k += o->Selected ? 1 : 0;
    return k;
}

// Opens the fixture with its macro root in lib/ of the test folder and keeps the window's macro
// panel in Panel for the tests.
class MacroWindowTest : public WindowTest {
protected:
    // The fixture layout in a window whose macro root is lib/ in the test folder.
    TForm1& OpenWithLibrary(bool autoMirror = true)
    {
        // Created as b before A; the tree still lists A first (checked in the first test).
        QDir(Dir.path()).mkpath(QStringLiteral("lib/b"));
        QDir(Dir.path()).mkpath(QStringLiteral("lib/A"));
        {
            // The block closes the INI before the window starts and reads it.
            TIniFile ini(Path("CORVENNA50.INI"));
            ini.setValue("Ordner/Makro", Lib());
            ini.setValue("Optionen/AutoSpiegeln", autoMirror ? 1 : 0);
        }
        TForm1& w = OpenFixture();
        Panel = w.MakroPanel();
        // The library is read once the window runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Panel->Root().isEmpty(); }, 3000));
        return w;
    }
    // With no name, the lib root itself.
    QString Lib(const QString& name = {}) const { return name.isEmpty() ? Path("lib") : QDir(Path("lib")).filePath(name); }
    QToolButton* Button(const char* name) const { return Window->findChild<QToolButton*>(QLatin1String(name)); }
    // Copying into a fresh project drops the selection, so before/after comparisons ignore what a
    // drop or undo left selected.
    std::vector<uint8_t> Board() const
    {
        // Snapshots carry no selection; neither does this picture of the board.
        TProject copy;
        copy.NewProject();
        CopyObjektList(Window->Project.Objects(), copy.Objects());
        return EncodeLayout(copy);
    }
    std::vector<QString> TopLevel() const
    {
        std::vector<QString> out;
        for (int i = 0; i < Panel->Tree()->topLevelItemCount(); ++i)
            out.push_back(Panel->Tree()->topLevelItem(i)->text(0));
        return out;
    }
    // Drags the preview (or the tree's macro) onto the board at a board point
    // and drops it there, as the board view receives it.
    bool DragAndDrop(double x, double y, const char* origin = "PB_Makro")
    {
        // DragData by source widget name; null means there is nothing to drag, such as when no
        // valid macro is chosen.
        std::unique_ptr<QMimeData> data(Panel->DragData(QLatin1String(origin)));
        if (!data)
            return false;
        QWidget* target = Window->BoardView()->viewport();
        const QPoint at = ClientOf(x, y);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        // A move the view does not accept counts as refused; the drop is then never sent and the
        // board stays untouched.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
    TMakroPanel* Panel = nullptr;
};

TEST_F(MacroWindowTest, SavedSelectionIsBrowsedPreviewedAndDropped)
{
    TForm1& w = OpenWithLibrary();
    EXPECT_EQ(TopLevel(), (std::vector<QString>{"A", "b"}));

    // The track, clicked on, alone becomes the macro.
    QTest::mouseClick(w.BoardView()->viewport(), Qt::LeftButton, Qt::NoModifier, ClientOf(1500, -2000));
    ASSERT_EQ(SelectedCountOf(w), 1);
    // Index 2 is the fixture's track, the object the click selected.
    ASSERT_EQ(w.Project.Objects()[2]->Selected, 1);
    // NextFile answers the save dialog; the saved file gets .lmk appended.
    NextFile = Lib("A/track");
    Trigger("Makrospeichern1");
    ASSERT_TRUE(Messages.empty()) << Messages[0].Text.toStdString();
    const QString file = Lib("A/track.lmk");
    TMacro m;
    ASSERT_TRUE(ReadMacro(file, m).Ok);
    ASSERT_EQ(m.Objects.size(), 1u);
    // The same options as saving a snapped selection give the reference point the file stores
    // coordinates against, e.g. the track point (500, -2000) becomes (500 − ref.X, −2000 − ref.Y).
    TMacroWriteOptions snapped;
    snapped.SelectedOnly = true;
    snapped.Snap = [&](TPunkt p) { return w.BoardView()->View.SnapToGrid(p); };
    const TPunkt ref = MacroReferencePoint(w.Project.Objects(), snapped);
    EXPECT_EQ(m.Objects[0]->Points[0], (TPunkt{500 - ref.X, -2000 - ref.Y}));
    // The tree is read again and the new macro chosen and shown.
    EXPECT_EQ(Panel->SelectedMacroPath(), file);
    ASSERT_EQ(Panel->Preview.Objects.size(), 1u);
    EXPECT_FALSE(Panel->PreviewBox()->grab().toImage().isNull());

    // Dropped at a grid point: one undo step, selected, on the board.
    const std::vector<uint8_t> before = Board();
    const size_t n = w.Project.Objects().size();
    // A grid point, so the placed point must equal the stored offset plus the drop point exactly.
    const TPunkt drop = w.BoardView()->View.SnapToGrid(TPunkt{500, -2500});
    ASSERT_TRUE(DragAndDrop(drop.X, drop.Y));
    ASSERT_EQ(w.Project.Objects().size(), n + 1);
    const TObjekt& placed = *w.Project.Objects().back();
    EXPECT_EQ(placed.Selected, 1);
    EXPECT_EQ(placed.Points[0], (TPunkt{m.Objects[0]->Points[0].X + drop.X, m.Objects[0]->Points[0].Y + drop.Y}));
    EXPECT_EQ(SelectedCountOf(w), 1);
    EXPECT_TRUE(w.Project.Modified);
    Trigger("Undo");
    EXPECT_EQ(Board(), before);

    // From the tree too, while the chosen macro exists.
    ASSERT_TRUE(DragAndDrop(drop.X, drop.Y, "TV_Makros"));
    EXPECT_EQ(w.Project.Objects().size(), n + 1);
}

// The footprint library the build makes, browsed in the panel as a user finds
// it after installing: every family a folder, a footprint previewed and
// dropped as one group.
TEST_F(MacroWindowTest, StarterLibraryIsBrowsedAndDropped)
{
    // A copy, so that reading the library can never change the build tree.
    const QString built = QDir::cleanPath(QStringLiteral(CORVENNA_BIN_DIR "/../share/corvenna/macros"));
    ASSERT_TRUE(QFileInfo(built).isDir()) << built.toStdString();
    QDirIterator it(built, {QStringLiteral("*.lmk")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = Lib(QDir(built).relativeFilePath(from));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        ASSERT_TRUE(QFile::copy(from, to));
        ++files;
    }
    // At least 60 footprint files must have been copied.
    ASSERT_GE(files, 60);

    TForm1& w = OpenWithLibrary();
    const std::vector<QString> families = TopLevel();
    for (const char* family : {"DIL", "SIL", "SO", "SMD chip", "Resistors axial", "Pin headers"})
        EXPECT_NE(std::find(families.begin(), families.end(), QString::fromLatin1(family)), families.end()) << family;

    // Chosen by file name alone; the path check ignores case.
    Panel->SelectMacroNode(QStringLiteral("DIL-14.lmk"));
    EXPECT_TRUE(Panel->SelectedMacroPath().endsWith(QStringLiteral("DIL/DIL-14.lmk"), Qt::CaseInsensitive))
        << Panel->SelectedMacroPath().toStdString();
    int pads = 0;
    for (const auto& o : Panel->Preview.Objects)
        pads += o->Kind == KindPad ? 1 : 0;
    EXPECT_EQ(pads, 14);

    const std::vector<uint8_t> before = Board();
    const size_t n = w.Project.Objects().size();
    const TPunkt at = w.BoardView()->View.SnapToGrid(TPunkt{20000, -15000});
    ASSERT_TRUE(DragAndDrop(at.X, at.Y));
    ASSERT_TRUE(Messages.empty()) << Messages[0].Text.toStdString();
    // Every preview object lands on the board; they share the group id found at the end of the
    // last object's Groups, with 0 meaning none.
    ASSERT_EQ(w.Project.Objects().size(), n + Panel->Preview.Objects.size());
    const int32_t group = w.Project.Objects().back()->Groups.empty() ? 0 : w.Project.Objects().back()->Groups.back();
    EXPECT_NE(group, 0);
    for (size_t i = n; i < w.Project.Objects().size(); ++i) {
        const TObjekt& o = *w.Project.Objects()[i];
        EXPECT_EQ(o.Selected, 1);
        ASSERT_FALSE(o.Groups.empty());
        EXPECT_EQ(o.Groups.back(), group);
    }
    Trigger("Undo");
    EXPECT_EQ(Board(), before);
}

TEST_F(MacroWindowTest, WholeBoardSwitchesAndDelete)
{
    // Auto-mirroring off, so the active layer does not change the preview before the switches are
    // tested.
    TForm1& w = OpenWithLibrary(false);
    for (auto& o : w.Project.Objects())
        o->Selected = 0;
    // Without a selection the whole board is offered; No keeps everything as it was.
    Answer = QMessageBox::No;
    NextFile = Lib("board.lmk");
    Trigger("Makrospeichern1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Question);
    EXPECT_FALSE(QFileInfo::exists(Lib("board.lmk")));
    Answer = QMessageBox::Yes;
    QTest::mouseClick(Button("SB_MakroSave"), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(Lib("board.lmk")));
    // Files appear at top level with their extension, after the folders.
    EXPECT_EQ(TopLevel(), (std::vector<QString>{"A", "b", "board.lmk"}));
    // The first pad (the via) is the reference point.
    ObjektList& shown = Panel->Preview.Objects;
    ASSERT_EQ(shown.size(), 4u);
    // The via's centre becomes (0, 0); the second pad lies 1000 to its right.
    EXPECT_EQ(PadCentre(*shown[0]), (TPunkt{0, 0}));
    EXPECT_EQ(PadCentre(*shown[1]), (TPunkt{1000, 0}));
    EXPECT_EQ(shown[1]->Plated, 0);

    const QImage plain = Panel->PreviewBox()->grab().toImage();
    // Mirroring negates x: 1000 becomes −1000.
    QTest::mouseClick(Button("SB_MakroSpiegeln"), Qt::LeftButton);
    EXPECT_EQ(PadCentre(*shown[1]), (TPunkt{-1000, 0}));
    QTest::mouseClick(Button("SB_MakroLayerChange"), Qt::LeftButton);
    EXPECT_EQ(shown[1]->Layer, LayerC2);
    EXPECT_EQ(shown[0]->Layer, LayerC1);
    QTest::mouseClick(Button("SB_MakroDurchkontaktieren"), Qt::LeftButton);
    EXPECT_EQ(shown[1]->Plated, 1);
    EXPECT_NE(Panel->PreviewBox()->grab().toImage(), plain);

    // An edited description goes back into the file when another macro is chosen.
    auto* line = w.findChild<QLineEdit*>(QStringLiteral("E_Makrotext1"));
    ASSERT_TRUE(line && line->isEnabled());
    QTest::keyClicks(line, QStringLiteral("Board "));
    // Sent as a key event carrying its text, so the line edit inserts ä as typed.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"));
    QApplication::sendEvent(line, &umlaut);
    // Choosing folder A and then the file again saves the description and reloads the macro; the
    // file keeps the unswitched geometry, because the switches change only the preview.
    Panel->SelectMacroNode(QStringLiteral("A"));
    Panel->SelectMacroNode(Lib("board.lmk"));
    EXPECT_EQ(line->text(), QStringLiteral("Board ä"));
    EXPECT_EQ(PadCentre(*Panel->Preview.Objects[1]), (TPunkt{-1000, 0})); // still mirrored
    TMacro m;
    ASSERT_TRUE(ReadMacro(Lib("board.lmk"), m).Ok);
    EXPECT_EQ(PadCentre(*m.Objects[1]), (TPunkt{1000, 0}));
    EXPECT_EQ(m.Objects[1]->Plated, 0);

    // Delete asks first; Cancel keeps the file.
    Messages.clear();
    Answer = QMessageBox::Cancel;
    QTest::mouseClick(Button("SB_MakroDelete"), Qt::LeftButton);
    ASSERT_EQ(Messages.size(), 1u);
    // The question names the file in quotes.
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("\"board.lmk\"")));
    EXPECT_TRUE(QFileInfo::exists(Lib("board.lmk")));
    Answer = QMessageBox::Ok;
    QTest::mouseClick(Button("SB_MakroDelete"), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(Lib("board.lmk")));
    EXPECT_EQ(TopLevel(), (std::vector<QString>{"A", "b"}));
    // With the file gone no macro is chosen, so there is nothing to drop.
    EXPECT_FALSE(DragAndDrop(2000, -1500));
}

TEST_F(MacroWindowTest, EmptyBoardAndMacroLargerThanTheBoard)
{
    TForm1& w = OpenWithLibrary();
    // A macro wider than board Beta (20 mm).
    ObjektList wide;
    // 3000 units long on C2.
    wide.push_back(InitTrack(50, LayerC2));
    AddPoint(*wide.back(), {0, 0});
    AddPoint(*wide.back(), {3000, 0});
    ASSERT_TRUE(WriteMacro(Lib("wide.lmk"), "", wide, ""));
    // Refilled by hand because the file was written after the window read the library.
    Panel->FillMacroTree(Lib());
    // Found despite the upper-case name, as the preview check below requires.
    Panel->SelectMacroNode(QStringLiteral("WIDE.LMK"));
    ASSERT_EQ(Panel->Preview.Objects.size(), 1u);
    w.SwitchBoard(1);
    const std::vector<uint8_t> before = Board();
    // Refused with a warning and the board unchanged.
    EXPECT_FALSE(DragAndDrop(1000, -1000));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Warning);
    EXPECT_EQ(Board(), before);

    // An empty board has nothing to save.
    Messages.clear();
    // An empty board is refused with a warning instead of the whole-board question.
    w.Project.Objects().clear();
    Trigger("Makrospeichern1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Warning);
}

TEST_F(MacroWindowTest, DamagedMacrosAreRefusedInThePanel)
{
    // lib/ must exist before the damaged files are written; OpenWithLibrary runs only later.
    QDir(Dir.path()).mkpath(QStringLiteral("lib"));
    ObjektList fp;
    fp.push_back(InitPad(TPunkt{0, 0}, LayerC2, ShapeRound, 30, 80));
    // A valid macro, from which cut.lmk drops the last 20 bytes.
    const std::vector<uint8_t> good = EncodeMacro("", fp, "");
    const struct {
        const char* Name;
        QByteArray Bytes;
    } files[] = {
        {"empty.lmk", {}},
        {"text.lmk", "just some text"},
        {"cut.lmk", QByteArray(reinterpret_cast<const char*>(good.data()), qsizetype(good.size()) - 20)},
        {"count.lmk", QByteArray("\x05\x33\xAA\xFF\xFF\xFF\xFF\x7F", 8)},
        {"version9.lmk", QByteArray("\x09\x33\xAA\xFF\x00\x00\x00\x00", 8)},
    };
    for (const auto& f : files) {
        QFile out(Lib(QLatin1String(f.Name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.Bytes);
    }
    // A named pipe: under POSIX, opening it for reading blocks until a writer appears, yet it must
    // be refused like the damaged files.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Lib("pipe.lmk")).constData(), 0600), 0);
    TForm1& w = OpenWithLibrary();
    const std::vector<uint8_t> before = Board();
    // For each file: it is chosen, the preview stays empty with an error naming the file, which
    // also serves as the tooltip, painting still works, and a drag is refused.
    for (const char* name : {"empty.lmk", "text.lmk", "cut.lmk", "count.lmk", "version9.lmk", "pipe.lmk"}) {
        SCOPED_TRACE(name);
        Panel->SelectMacroNode(QLatin1String(name));
        EXPECT_EQ(Panel->SelectedMacroPath(), Lib(QLatin1String(name)));
        EXPECT_TRUE(Panel->Preview.Objects.empty());
        EXPECT_TRUE(Panel->Preview.Error.contains(QLatin1String(name)));
        EXPECT_EQ(Panel->PreviewBox()->toolTip(), Panel->Preview.Error);
        (void)Panel->PreviewBox()->grab();
        EXPECT_FALSE(DragAndDrop(2000, -1500, "TV_Makros"));
        EXPECT_EQ(Board(), before);
    }
    // Damage is reported only in the preview; no message box appears and the project stays
    // unmodified.
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(w.Project.Modified);
}

// A macro drawn on C2 is shown mirrored onto C1 when C1 becomes the active layer.
TEST_F(MacroWindowTest, BottomMacroFollowsTheActiveLayer)
{
    TForm1& w = OpenWithLibrary();
    ObjektList bottom;
    bottom.push_back(InitPad(TPunkt{0, 0}, LayerC2, ShapeRound, 30, 80));
    bottom.push_back(InitSmdPad(TPunkt{300, 0}, 100, LayerC2, 60));
    ASSERT_TRUE(WriteMacro(Lib("bottom.lmk"), "", bottom, ""));
    Panel->FillMacroTree(Lib());
    // C2 is active: shown as it is.
    Panel->SelectMacroNode(QStringLiteral("bottom.lmk"));
    ASSERT_EQ(Panel->Preview.Objects.size(), 2u);
    EXPECT_FALSE(Button("SB_MakroSpiegeln")->isChecked());
    // C1 active: mirrored onto the top side, both switches down.
    w.SetActiveLayer(LayerC1);
    EXPECT_TRUE(Button("SB_MakroSpiegeln")->isChecked());
    EXPECT_TRUE(Button("SB_MakroLayerChange")->isChecked());
    EXPECT_EQ(Panel->Preview.Objects[1]->Layer, LayerC1);
    EXPECT_EQ(PadCentre(*Panel->Preview.Objects[1]), (TPunkt{-300, 0}));
}

// The chosen folder is written as Ordner/MakroOrdner on close and chosen again after the restart.
TEST_F(MacroWindowTest, ChosenFolderIsKeptAcrossARun)
{
    TForm1& w = OpenWithLibrary();
    (void)w;
    Panel->SelectMacroNode(QStringLiteral("b"));
    ASSERT_TRUE(CloseWindow());
    TIniFile ini(Path("CORVENNA50.INI"));
    EXPECT_EQ(ini.value("Ordner/MakroOrdner").toString(), Lib("b"));
    Start();
    // Start builds a new window, so the panel pointer must be fetched again.
    Panel = Window->MakroPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel->Root().isEmpty(); }, 3000));
    EXPECT_EQ(Panel->SelectedMacroPath(), Lib("b"));
}

} // namespace
} // namespace corvenna
