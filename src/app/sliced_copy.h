#pragma once
// A copy of a board's objects for a check that runs beside the window's
// thread. It is made on the window's thread, since the board may only be read
// there, but a few milliseconds at a time, so the window keeps painting in
// between: the first copy of 50 000 objects into fresh memory takes a fifth
// of a second. The copies keep no references to other objects (the checks
// never follow them) and no selection.

#include "model/objekt.h"

#include <QObject>

#include <functional>

class QTimer;

namespace corvenna {

class TSlicedCopy : public QObject {
    Q_OBJECT
public:
    explicit TSlicedCopy(QObject* parent = nullptr);

    // Starts copying source (a copy under way is dropped). done gets the
    // complete copy on this thread. source must stay as it is until then, or
    // Cancel be called first.
    void Start(ObjektList& source, std::function<void(ObjektList)> done);
    // Drops a copy under way; done is not called.
    void Cancel();
    bool Running() const { return Source_ != nullptr; }

    // The longest a slice may keep the window's thread.
    static constexpr int SliceMs = 8;

private:
    void Step();

    ObjektList* Source_ = nullptr;
    ObjektList Copy_;
    std::function<void(ObjektList)> Done_;
    QTimer* Timer_ = nullptr;
};

} // namespace corvenna
