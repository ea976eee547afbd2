/*
 * Keeps the project's boards, which board is current, and the project information and file state.
 * While a board is current, its view settings live in View rather than in its record.
 * SaveBoardState copies View into the board's record before CurrentBoard changes, and
 * LoadBoardState copies the new board's record back into View afterwards. Optional window hooks
 * take part at each step.
 */
#include "model/project.h"

#include "model/undo.h"

#include <algorithm>

namespace corvenna {

TProject::TProject() = default;

// The hook is optional, so an unset one is skipped.
void TProject::NotifyCommands()
{
    if (CommandsChanged)
        CommandsChanged(*this);
}

// The new board starts with default settings. SwitchBoard saves the previously current board and
// loads this one.
void TProject::NewBoard(const std::string& name)
{
    auto b = std::make_unique<TBoard>();
    b->Name = name;
    Boards.push_back(std::move(b));
    SwitchBoard(int(Boards.size()) - 1);
}

// Example with boards 0, 1 and 2 where 2 is current. Deleting board 0 makes board 1 current, the
// same board at its new position. Deleting board 2 switches to min(2, 1) = 1.
bool TProject::DeleteBoard(int index, bool clearing)
{
    if (index < 0 || size_t(index) >= Boards.size())
        return false;
    if (!clearing && Boards.size() == 1)
        return false;
    const int old = CurrentBoard;
    Boards.erase(Boards.begin() + index);
    Modified = true;
    if (clearing || Boards.empty()) {
        CurrentBoard = -1;
        return true;
    }
    if (old != index) {
        // Another board went: the current one stays current, with its
        // working view untouched, only its position may shift.
        if (old > index)
            CurrentBoard = old - 1;
        return true;
    }
    // The tab row selects the tab that moved into the removed one's place,
    // or the new last tab when the last one was removed.
    CurrentBoard = -1;
    SwitchBoard(std::min(index, int(Boards.size()) - 1));
    return true;
}

void TProject::SaveBoardState()
{
    if (!HasBoard())
        return;
    if (BeforeSaveBoardState)
        BeforeSaveBoardState(*this);
    TPlatine& r = Current().Record;
    static_cast<TBoardSettings&>(r) = View;
    // The record holds only 200 bytes per template name, so longer names are cut here to match
    // what is written.
    if (r.TemplateFile1.size() > 200)
        r.TemplateFile1.resize(200);
    if (r.TemplateFile2.size() > 200)
        r.TemplateFile2.resize(200);
}

// This copies settings only; the object list is not touched. It ends by taking an undo snapshot of
// the board just loaded.
void TProject::LoadBoardState()
{
    if (!HasBoard())
        return;
    View = static_cast<const TBoardSettings&>(Current().Record);
    if (AfterLoadBoardState)
        AfterLoadBoardState(*this);
    // The window may have emptied template file names that could not be loaded.
    Current().Record.TemplateFile1 = View.TemplateFile1;
    Current().Record.TemplateFile2 = View.TemplateFile2;
    Current().Record.TemplateShown1 = View.TemplateShown1;
    Current().Record.TemplateShown2 = View.TemplateShown2;
    TakeSnapshot(*this);
}

void TProject::SwitchBoard(int index)
{
    if (index < 0 || size_t(index) >= Boards.size() || index == CurrentBoard)
        return;
    // With no board before, as after NewProject clearing or a deletion, there is no view to save
    // and no command refresh.
    const bool hadBoard = HasBoard();
    if (hadBoard)
        SaveBoardState();
    CurrentBoard = index;
    LoadBoardState();
    if (BoardSwitched)
        BoardSwitched(*this);
    if (hadBoard)
        NotifyCommands();
}

bool TProject::NeedsSaveQuestion() const
{
    const bool singleEmpty = Boards.size() == 1 && Boards.front()->Record.Objects.empty();
    return Modified && !Boards.empty() && !singleEmpty;
}

// DeleteBoard with clearing set may remove even the last board. FileName is kept and Modified is
// left true by the deletions.
void TProject::ClearProject()
{
    while (!Boards.empty())
        DeleteBoard(0, true);
    CurrentBoard = -1;
    ProjectTitle.clear();
    ProjectAuthor.clear();
    ProjectCompany.clear();
    ProjectComment.clear();
}

void TProject::NewProject()
{
    ClearProject();
    FileName.clear();
    NewBoard("Board 1");
    // This is reset after NewBoard so that a fresh project does not count as changed.
    Modified = false;
}

void TProject::CopyBoard(const std::string& copyName)
{
    if (!HasBoard())
        return;
    // Saving first puts the working view into the record that is about to be copied.
    SaveBoardState();
    TBoard& src = Current();
    auto b = std::make_unique<TBoard>();
    b->Name = copyName;
    static_cast<TBoardSettings&>(b->Record) = static_cast<const TBoardSettings&>(src.Record);
    for (auto& o : src.Record.Objects)
        o->Copied = 0;
    b->Record.Objects.reserve(src.Record.Objects.size());
    for (auto& o : src.Record.Objects)
        b->Record.Objects.push_back(CopyObjekt(*o));
    // Each copy was pushed in source order, so the two lists line up index for index when
    // RemapReferences runs.
    RemapReferences(src.Record.Objects, b->Record.Objects, 0);
    Boards.push_back(std::move(b));
    Modified = true;
    SwitchBoard(int(Boards.size()) - 1);
}

bool TProject::RenameBoard(int index, const std::string& name)
{
    if (index < 0 || size_t(index) >= Boards.size() || Boards[size_t(index)]->Name == name)
        return false;
    Boards[size_t(index)]->Name = name;
    Modified = true;
    return true;
}

// Only View changes here; the record receives the new size at the next SaveBoardState.
bool TProject::ResizeBoard(int32_t width, int32_t height)
{
    if (!HasBoard() || width <= 0 || height <= 0 || (View.BoardWidth == width && View.BoardHeight == height))
        return false;
    View.BoardWidth = width;
    View.BoardHeight = height;
    Modified = true;
    return true;
}

bool TProject::MoveBoard(int from, int to)
{
    if (from == to)
        return false;
    // Erase, then insert, leaves the board at final index to in either direction. With four
    // boards, moving 0 to 3 erases down to three boards and then inserts at the end.
    auto b = std::move(Boards[size_t(from)]);
    Boards.erase(Boards.begin() + from);
    Boards.insert(Boards.begin() + to, std::move(b));
    CurrentBoard = to;
    Modified = true;
    return true;
}

bool TProject::MoveBoardFarRight()
{
    // This returns false when the board is already last, because MoveBoard rejects from equal to
    // to.
    return HasBoard() && MoveBoard(CurrentBoard, BoardCount() - 1);
}

bool TProject::MoveBoardOneRight()
{
    // The check keeps the target index inside the row.
    return HasBoard() && CurrentBoard < BoardCount() - 1 && MoveBoard(CurrentBoard, CurrentBoard + 1);
}

bool TProject::MoveBoardFarLeft()
{
    return HasBoard() && MoveBoard(CurrentBoard, 0);
}

bool TProject::MoveBoardOneLeft()
{
    return HasBoard() && CurrentBoard > 0 && MoveBoard(CurrentBoard, CurrentBoard - 1);
}

} // namespace corvenna
