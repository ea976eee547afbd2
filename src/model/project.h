#pragma once
// The project: the boards of one layout file with their undo lists and zoom
// histories, the current board, the project information and the file state.

#include "model/platine.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvenna {

struct TZoomEntry {
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    double Zoom = 0.1;
};

struct TBoard {
    std::string Name;                 // the tab caption, Windows-1252 bytes
    TPlatine Record;                  // owns the object list
    std::vector<ObjektList> UndoList; // oldest first
    std::vector<ObjektList> RedoList; // oldest first
    std::vector<TZoomEntry> ZoomHistory;
};

class TProject {
public:
    TProject();

    std::vector<std::unique_ptr<TBoard>> Boards;
    int CurrentBoard = -1;

    std::string ProjectTitle;   // at most 100 characters
    std::string ProjectAuthor;  // at most 100 characters
    std::string ProjectCompany; // at most 100 characters
    std::string ProjectComment; // at most 1900 characters
    QString FileName;
    bool Modified = false;

    // Working view values of the current board; copied to and from its record
    // by SaveBoardState and LoadBoardState.
    TBoardSettings View;

    // Undo depth D (the undo list holds at most D + 1 snapshots) and the flag
    // that suppresses snapshots while a compound command runs.
    int UndoDepth = 49;
    bool SnapshotSuppressed = false;
    // A track is being drawn: undo and redo wait until it is finished.
    bool TrackInProgress = false;

    // Hooks the window sets to take part in board switching.
    std::function<void(TProject&)> BeforeSaveBoardState; // pull view values into View
    std::function<void(TProject&)> AfterLoadBoardState;  // push View into the window
    std::function<void(TProject&)> CommandsChanged;      // refresh enabled commands
    std::function<void(TProject&)> BoardSwitched;        // relayout overview, rulers, open check windows; repaint

    bool HasBoard() const { return CurrentBoard >= 0 && size_t(CurrentBoard) < Boards.size(); }
    TBoard& Current() { return *Boards[size_t(CurrentBoard)]; }
    const TBoard& Current() const { return *Boards[size_t(CurrentBoard)]; }
    ObjektList& Objects() { return Current().Record.Objects; }
    const ObjektList& Objects() const { return Current().Record.Objects; }
    TLayerState LayerState() const { return View.LayerState(); }
    int BoardCount() const { return int(Boards.size()); }

    // ---- board operations ----
    void NewBoard(const std::string& name);
    // The name the new-board command gives: "Board " and the number of boards plus one.
    std::string NextBoardName() const { return "Board " + std::to_string(Boards.size() + 1); }
    // Removes a board with its history. Outside clearing, the last board is
    // never removed (false), and when the current board goes, the board that a
    // tab row selects next (its right neighbour, else its left) becomes current.
    bool DeleteBoard(int index, bool clearing = false);
    void SaveBoardState();
    void LoadBoardState();
    // Makes another board current; switching to the current board does nothing.
    void SwitchBoard(int index);
    // True when clearing would lose unsaved work: the project is more than a
    // single empty board and is modified. The window asks the save question then.
    bool NeedsSaveQuestion() const;
    // Deletes every board and clears the project information (the save question is the caller's).
    void ClearProject();
    // A new project: one board "Board 1", no file name, not modified.
    void NewProject();
    // Copies the current board under the given name (the window passes "Copy of <name>"
    // in the interface language) and makes the copy current.
    void CopyBoard(const std::string& copyName);
    // Board setup: name and size of a board; true when something changed.
    bool RenameBoard(int index, const std::string& name);
    bool ResizeBoard(int32_t width, int32_t height);
    // The four move commands; the moved board stays current. False at the ends of the row.
    bool MoveBoardFarRight();
    bool MoveBoardOneRight();
    bool MoveBoardFarLeft();
    bool MoveBoardOneLeft();
    void NotifyCommands();

private:
    bool MoveBoard(int from, int to);
};

} // namespace corvenna
