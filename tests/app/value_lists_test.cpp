// The value lists of the tool panel and the tool letters: captions, the
// menus, choosing as one undo step, and what reaches the settings file.

#include "app_fixture.h"

#include "app/hotkeys.h"
#include "app/lay_spin_edit_widget.h"
#include "app/raster_dlg.h"
#include "app/value_lists.h"
#include "model/undo.h"

#include <QLineEdit>
#include <QMenu>

namespace corvenna::testing {
namespace {

// Each missing leading digit is padded with two spaces, so 0.80 mm shows as "  0.80 mm" beside
// "10.00 mm", and 31 mil as "    31 mil" beside "1000 mil". A pad value packs outer × 10000 +
// inner, so 1800060 reads 1.80 x 0.60.
TEST(ValueListCaptions, AlignAndConvert)
{
    struct Case {
        TValueList List;
        int Value;
        bool Mil;
        const char* Caption;
    };
    // Grid captions start further right than width captions. A pad's inner size is padded after
    // it, so "0.60   mm" and "12.00 mm" end at the same column.
    const Case cases[] = {
        {TValueList::Widths, 80, false, "  0.80 mm"},
        {TValueList::Widths, 1000, false, "10.00 mm"},
        {TValueList::Widths, 80, true, "    31 mil"},
        {TValueList::Widths, 2540, true, "1000 mil"},
        {TValueList::Grids, 50, false, "        0.50 mm"},
        {TValueList::Grids, 1270, false, "      12.70 mm"},
        {TValueList::Grids, 254, true, "    100 mil"},
        {TValueList::Pads, 1800060, false, "  1.80 x 0.60   mm"},
        {TValueList::Pads, 10000080, false, "10.00 x 0.80   mm"},
        {TValueList::Smds, 1501200, false, "  1.50 x 12.00 mm"},
        {TValueList::Pads, 1800060, true, "      71 x 24       mil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueListCaption(c.List, c.Value, c.Mil), QString::fromUtf8(c.Caption)) << c.Value;
}

TEST(ValueListFile, BadEntriesAreLeftOutTheRestKept)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("x.ini");
    {
        TIniFile ini(path);
        // S3 holds 600080, a 0.80 drill in a 0.60 pad, and S4 repeats S0. S6 holds the 0, so S7 is
        // never read. The grid keys begin at T8, and T9's 20000 is dropped while T10 is still
        // read. Among the widths T1 is absent, so T2 is never reached.
        const std::pair<const char*, const char*> keys[] = {
            {"LA_POPUP/S0", "1800060"}, {"LA_POPUP/S1", "-5"},      {"LA_POPUP/S2", "abc"},
            {"LA_POPUP/S3", "600080"},  {"LA_POPUP/S4", "1800060"}, {"LA_POPUP/S5", "2000040"},
            {"LA_POPUP/S6", "0"},       {"LA_POPUP/S7", "3000040"}, {"R_POPUP/T8", "50"},
            {"R_POPUP/T9", "20000"},    {"R_POPUP/T10", "100"},     {"L_POPUP/T0", "30"},
            {"L_POPUP/T2", "40"}};
        for (const auto& [k, v] : keys)
            ini.setValue(k, v);
    }
    // A second TIniFile on the same path, so the lists come only from what the first one wrote.
    TIniFile ini(path);
    // A drill larger than its pad, a repeat, text and negatives go; 0 ends pads, a gap ends widths.
    EXPECT_EQ(ReadValueList(ini, TValueList::Pads), (std::vector<int>{1800060, 2000040}));
    EXPECT_EQ(ReadValueList(ini, TValueList::Grids), (std::vector<int>{50, 100}));
    EXPECT_EQ(ReadValueList(ini, TValueList::Widths), (std::vector<int>{30}));
}

TEST(Hotkeys, BadLettersFallBackOneByOne)
{
    // The fallback set is ZLPSRFNTCAXMVO. Lower case is raised. A repeated letter or a digit takes
    // its position's fallback, and if that fallback is already used the position becomes '_': in
    // the all-A case, position 9's fallback A is held by position 0. Missing positions become '_',
    // and letters beyond fourteen are cut off.
    const std::pair<const char*, const char*> cases[] = {
        {"ZLPSRFNTCAXMVO", "ZLPSRFNTCAXMVO"}, {"zlpsrfntcaxmvo", "ZLPSRFNTCAXMVO"},
        {"ZZPSRFNTCAXMVO", "ZLPSRFNTCAXMVO"}, {"Z1", "ZL____________"},
        {"", "______________"},               {"AAAAAAAAAAAAAA", "ALPSRFNTC_XMVO"},
        {"ZL_SRFNTCAXMVOQQQ", "ZL_SRFNTCAXMVO"}, {"PLPSRFNTCAXMVO", "PL_SRFNTCAXMVO"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SanitizeHotkeys(QString::fromLatin1(in)), QLatin1String(out)) << in;
}

class ValueListTest : public WindowTest {
protected:
    QMenu* Menu(TValueList k) { return Window->ValueListMenu(k); }

    // The entries as the menu shows them after it opens.
    QStringList Entries(TValueList k)
    {
        // Refreshing first, as opening the menu does, brings the checked marks up to date. '*'
        // marks the checked entry, and trimming drops the alignment spaces.
        Window->RefreshValueListMenu(k);
        QStringList out;
        for (QAction* a : Menu(k)->actions())
            if (a->objectName().endsWith("Item"))
                out << (a->isChecked() ? "*" : "") + a->text().trimmed();
        return out;
    }

    QAction* Entry(TValueList k, int value)
    {
        // The Item suffix tells list entries apart from the fixed add and remove items; a value
        // that is not listed gives nullptr.
        for (QAction* a : Menu(k)->actions())
            if (a->objectName().endsWith("Item") && a->data().toInt() == value)
                return a;
        return nullptr;
    }

    // Types a value into a tool panel box and leaves it, as a user does.
    void Type(const char* box, const QString& text)
    {
        // Ctrl+A selects the old text so the typed text replaces it. Focus then moves to the board
        // view so the box loses focus, and processEvents lets the events that follow run.
        QLineEdit* e = Window->findChild<TLaySpinEdit*>(box)->Edit();
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        Window->BoardView()->setFocus();
        QApplication::processEvents();
    }

    // Opens a list's menu and clicks one of its fixed items.
    void Click(TValueList k, const char* item)
    {
        // Refreshing first gives the fixed item its current enabled state; a disabled QAction
        // ignores trigger().
        Window->RefreshValueListMenu(k);
        Trigger(item);
    }

    // A fresh TIniFile for each read, so only what has reached the file is seen; the checks below
    // treat an absent key as "".
    QString Ini(const char* key) { return TIniFile(Path("CORVENNA50.INI")).value(key).toString(); }

    // The grid dialog answers with a pitch in mm.
    void AnswerGrid(double mm)
    {
        // The hook receives each dialog the window opens. Only the grid dialog gets the pitch; any
        // other dialog makes the hook return false.
        Window->DialogHook = [mm](QDialog& d) {
            auto* g = qobject_cast<TRasterDlg*>(&d);
            if (!g)
                return false;
            g->SE_Raster->SetValue(mm);
            return true;
        };
    }
};

TEST_F(ValueListTest, FirstStartShowsOnlyAddAndTheStandardGrids)
{
    WriteWindowSettings();
    TForm1& w = Start();
    const std::pair<const char*, TValueList> lists[] = {
        {"L", TValueList::Widths}, {"LA", TValueList::Pads}, {"SMD", TValueList::Smds}, {"R", TValueList::Grids}};
    // Each of the four lists starts with no entries, adding enabled, removing disabled and its
    // separator hidden. The standard grids are fixed actions such as R254.
    for (const auto& [p, k] : lists) {
        EXPECT_TRUE(Entries(k).isEmpty()) << p;
        EXPECT_TRUE(w.Action(QString::fromLatin1(p) + "_Hinzufuegen")->isEnabled()) << p;
        EXPECT_FALSE(w.Action(QString::fromLatin1(p) + "_Entfernen")->isEnabled()) << p;
        QAction* sep = w.findChild<QAction*>(QString::fromLatin1(p) + "_Trenner");
        ASSERT_NE(sep, nullptr) << p;
        EXPECT_FALSE(sep->isVisible()) << p;
    }
    EXPECT_NE(w.Action("R254"), nullptr);
}

TEST_F(ValueListTest, AddChooseRemoveSurviveARestart)
{
    WriteWindowSettings();
    {
        TForm1& w = Start();
        // 1.8 and 0.6 mm make the current pad 1800060. Once the inner size is 0.4, 1800040 is
        // added as well, and the file holds it first.
        Type("SE_Aussen", "1.8");
        Type("SE_Innen", "0.6");
        Click(TValueList::Pads, "LA_Hinzufuegen");
        EXPECT_FALSE(w.Action("LA_Hinzufuegen")->isEnabled()) << "the current size is listed";
        Type("SE_Innen", "0.4");
        Click(TValueList::Pads, "LA_Hinzufuegen");
        // Pads are written at once, in order.
        EXPECT_EQ(Ini("LA_POPUP/S0"), "1800040");
        EXPECT_EQ(Ini("LA_POPUP/S1"), "1800060");
        EXPECT_EQ(Entries(TValueList::Pads), (QStringList{"*1.80 x 0.40   mm", "1.80 x 0.60   mm"}));

        Click(TValueList::Widths, "L_Hinzufuegen"); // the current width, 0.80 mm
        // Answered with 0.5 mm, adding stores pitch 50. R254 then moves the pitch away, so the
        // second add, also answered 0.5, can be seen to choose 50.
        AnswerGrid(0.5);
        Click(TValueList::Grids, "R_Hinzufuegen");
        w.Action("R254")->trigger();
        Click(TValueList::Grids, "R_Hinzufuegen"); // the same grid again: chosen, not added
        EXPECT_DOUBLE_EQ(w.BoardView()->View.GridPitch, 50);
        EXPECT_EQ(Entries(TValueList::Grids), (QStringList{"*0.50 mm"}));
        EXPECT_TRUE(w.Action("R_Entfernen")->isEnabled());
        // Widths and grids reach the file only at shutdown.
        EXPECT_EQ(Ini("L_POPUP/T0"), "");

        // Choosing 1800060 makes it current, so Remove takes it: S1 is cleared and S0 stays.
        Entry(TValueList::Pads, 1800060)->trigger();
        Click(TValueList::Pads, "LA_Entfernen");
        EXPECT_EQ(Ini("LA_POPUP/S0"), "1800040");
        EXPECT_EQ(Ini("LA_POPUP/S1"), "");
        ASSERT_TRUE(CloseWindow());
    }
    EXPECT_EQ(Ini("R_POPUP/T8"), "50");
    EXPECT_EQ(Ini("L_POPUP/T0"), "80");
    // After the restart the width 80 is current and checked; the grid 50 is listed but not chosen.
    Start();
    EXPECT_EQ(Entries(TValueList::Widths), (QStringList{"*0.80 mm"}));
    EXPECT_EQ(Entries(TValueList::Grids), (QStringList{"0.50 mm"}));
    EXPECT_EQ(Entries(TValueList::Pads), (QStringList{"1.80 x 0.40   mm"}));
    // Removing the only grid entry empties the list, and its key is gone from the file once the
    // window closes.
    Entry(TValueList::Grids, 50)->trigger();
    Click(TValueList::Grids, "R_Entfernen");
    EXPECT_TRUE(Entries(TValueList::Grids).isEmpty());
    ASSERT_TRUE(CloseWindow());
    EXPECT_EQ(Ini("R_POPUP/T8"), "");
}

TEST_F(ValueListTest, ChoosingAppliesToTheSelectionAsOneUndoStep)
{
    {
        // Written before the window opens, so the width list holds 40 and the SMD list holds
        // 500030.
        TIniFile ini(Path("CORVENNA50.INI"));
        ini.setValue("L_POPUP/T0", 40);
        ini.setValue("SMD_POPUP/S0", 500030);
    }
    TForm1& w = OpenFixture();
    // The fixture's track (100 wide) and SMD pad.
    w.Project.Objects()[2]->Selected = 1;
    w.Project.Objects()[3]->Selected = 1;
    w.UpdateCommandStates();
    const std::vector<uint8_t> before = BoardBytes(w);
    const size_t undo = w.Project.Current().UndoList.size();
    // One choice sets the selected track, the tool width and the panel box (40 units show as 0.4
    // mm), and it adds a single undo step.
    Entry(TValueList::Widths, 40)->trigger();
    EXPECT_EQ(w.Project.Objects()[2]->Width, 40);
    EXPECT_EQ(w.Tool.TrackWidth, 40);
    EXPECT_DOUBLE_EQ(w.findChild<TLaySpinEdit*>("SE_Breite")->Value(), 0.4);
    EXPECT_EQ(w.Project.Current().UndoList.size(), undo + 1);
    // 500030 splits into SMD width 50 and height 30, again as one undo step.
    Entry(TValueList::Smds, 500030)->trigger();
    EXPECT_EQ(w.Tool.SmdWidth, 50);
    EXPECT_EQ(w.Tool.SmdHeight, 30);
    EXPECT_EQ(w.Project.Current().UndoList.size(), undo + 2);
    Trigger("Undo");
    Trigger("Undo");
    EXPECT_EQ(BoardBytes(w), before);
}

TEST_F(ValueListTest, MilCaptionsAndNearEntriesAreChecked)
{
    WriteWindowSettings();
    {
        TIniFile ini(Path("CORVENNA50.INI"));
        ini.setValue("Optionen/MIL", 1);
        ini.setValue("L_POPUP/T0", 81);
        ini.setValue("L_POPUP/T1", 200);
    }
    TForm1& w = Start();
    // The current width is 80, shown as 31 mil like the entry of 81.
    EXPECT_EQ(Entries(TValueList::Widths), (QStringList{"*32 mil", "79 mil"}));
    EXPECT_TRUE(w.Action("L_Entfernen")->isEnabled());
    EXPECT_FALSE(w.Action("L_Hinzufuegen")->isEnabled());
    // In mil mode the entry 81 counts as the current width 80, so adding is off and removing takes
    // 81. 200 shows as 79 mil because 200 / 2.54 is 78.7.
    Click(TValueList::Widths, "L_Entfernen");
    EXPECT_EQ(w.ValueLists[TValueList::Widths], std::vector<int>{200});
}

} // namespace
} // namespace corvenna::testing
