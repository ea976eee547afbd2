#include "model/clipboard.h"

#include "model/groups.h"
#include "model/project.h"
#include "model/undo.h"

#include <algorithm>
#include <unordered_set>

namespace corvenna {

void CopyToClipboard(TProject& p, TClipboard& clip)
{
    if (!p.HasBoard())
        return;
    clip.Layer = p.View.ActiveLayerNumber();
    clip.Objects.clear();
    ObjektList& board = p.Objects();
    for (auto& o : board)
        o->Copied = 0;
    for (auto& o : board)
        if (o->Selected)
            clip.Objects.push_back(CopyObjekt(*o));
    RemapReferences(board, clip.Objects, 0);
    p.NotifyCommands();
}

TPasteResult PasteClipboard(TProject& p, TClipboard& clip, float dx, float dy)
{
    TPasteResult r;
    if (!p.HasBoard() || clip.Empty())
        return r;
    TakeSnapshot(p);
    ObjektList& board = p.Objects();
    // Shifting every pasted id past the board's ids keeps pasted groups apart
    // from the board's groups and from earlier pastes of the same clipboard.
    const int32_t a = NextGroupId(board);
    r.First = board.size();
    DeselectAll(board);
    board.reserve(board.size() + clip.Objects.size());
    for (auto& src : clip.Objects) {
        ObjektPtr c = CopyObjekt(*src);
        MoveObjekt(*c, dx, dy);
        c->Selected = 1;
        c->OldGroup = 0;
        for (auto& id : c->Groups)
            id += a;
        board.push_back(std::move(c));
    }
    r.Count = board.size() - r.First;
    RemapReferences(clip.Objects, board, r.First);
    CompactGroupIds(board);
    GroupSelected(board);
    p.NotifyCommands();
    return r;
}

void DisconnectObjekt(ObjektList& list, TObjekt& o)
{
    // Every holder is searched, not just the partners in o's own list: a
    // one-sided connection must not leave a dangling reference behind.
    for (auto& other : list) {
        if (other.get() == &o)
            continue;
        auto& c = other->Connections;
        c.erase(std::remove(c.begin(), c.end(), &o), c.end());
        if (other->RouteStart == &o)
            other->RouteStart = nullptr;
        if (other->RouteEnd == &o)
            other->RouteEnd = nullptr;
    }
    o.Connections.clear();
}

void DeleteObjekt(ObjektList& list, size_t index)
{
    if (index >= list.size())
        return;
    DisconnectObjekt(list, *list[index]);
    FreeObjekt(*list[index]);
    list.erase(list.begin() + std::ptrdiff_t(index));
}

// One pass over the list, so deleting most of a large board stays linear.
size_t RemoveObjekte(ObjektList& list, const std::function<bool(const TObjekt&)>& doomed)
{
    std::unordered_set<const TObjekt*> gone;
    for (const auto& o : list)
        if (doomed(*o))
            gone.insert(o.get());
    if (gone.empty())
        return 0;
    for (auto& o : list) {
        if (gone.count(o.get()))
            continue;
        auto& c = o->Connections;
        c.erase(std::remove_if(c.begin(), c.end(), [&](const TObjekt* t) { return gone.count(t) != 0; }), c.end());
        if (gone.count(o->RouteStart))
            o->RouteStart = nullptr;
        if (gone.count(o->RouteEnd))
            o->RouteEnd = nullptr;
    }
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ObjektPtr& o) { return gone.count(o.get()) != 0; }),
               list.end());
    return gone.size();
}

static size_t RemoveSelected(ObjektList& list)
{
    return RemoveObjekte(list, [](const TObjekt& o) { return o.Selected != 0; });
}

size_t DeleteSelected(TProject& p)
{
    if (!p.HasBoard() || SelectedCount(p.Objects()) == 0)
        return 0;
    TakeSnapshot(p);
    const size_t n = RemoveSelected(p.Objects());
    p.NotifyCommands();
    return n;
}

size_t CutSelected(TProject& p, TClipboard& clip)
{
    if (!p.HasBoard() || SelectedCount(p.Objects()) == 0)
        return 0;
    CopyToClipboard(p, clip);
    return DeleteSelected(p);
}

namespace {
// Sets the snapshot suppression flag for one command and restores it on every way out.
class SuppressSnapshots {
public:
    explicit SuppressSnapshots(TProject& p) : p_(p), old_(p.SnapshotSuppressed) { p.SnapshotSuppressed = true; }
    ~SuppressSnapshots() { p_.SnapshotSuppressed = old_; }
    SuppressSnapshots(const SuppressSnapshots&) = delete;
    SuppressSnapshots& operator=(const SuppressSnapshots&) = delete;

private:
    TProject& p_;
    bool old_;
};
} // namespace

bool StepAndRepeat(TProject& p, TClipboard& clip, const TStepRepeat& v)
{
    if (!p.HasBoard() || SelectedCount(p.Objects()) == 0)
        return false;
    if (v.Tiles) {
        // A count of 0 would delete the selection and paste nothing back.
        if (v.Columns < 1 || v.Rows < 1 || (v.Columns < 2 && v.Rows < 2))
            return false;
    } else if (v.RowCount < 2) {
        return false;
    }
    TakeSnapshot(p);
    SuppressSnapshots guard(p);
    CopyToClipboard(p, clip);
    RemoveSelected(p.Objects());
    const size_t n = p.Objects().size();
    if (v.Tiles) {
        for (int r = 0; r < v.Rows; ++r)
            for (int c = 0; c < v.Columns; ++c)
                PasteClipboard(p, clip, float(v.dX * c * 100.0), float(-v.dY * r * 100.0));
    } else {
        // The row steps by the Y spacing on both axes, running diagonally to
        // the lower right; stored layouts and users' habits are built on that.
        for (int k = 0; k < v.RowCount; ++k)
            PasteClipboard(p, clip, float(v.dY * k * 100.0), float(-v.dY * k * 100.0));
    }
    ObjektList& board = p.Objects();
    for (size_t i = 0; i < board.size(); ++i)
        board[i]->Selected = i >= n ? 1 : 0;
    GroupSelected(board);
    p.NotifyCommands();
    return true;
}

} // namespace corvenna
