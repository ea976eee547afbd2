#pragma once
// A copy of a board's objects for work off the window's thread: made on the
// worker, selection kept (some outputs treat selected objects differently).

#include "model/objekt.h"

#include <atomic>

namespace corvenna {

// Copies source into target; false (target incomplete) when cancel was set
// meanwhile. The window may paint the source at the same time: a copy reads
// it and marks only the Copied flags, which painting never reads.
inline bool CopyBoardObjects(ObjektList& source, ObjektList& target, const std::atomic<bool>& cancel)
{
    target.clear();
    target.reserve(source.size());
    for (const ObjektPtr& o : source) {
        if (cancel.load(std::memory_order_relaxed))
            return false;
        target.push_back(CopyObjekt(*o));
        target.back()->Selected = o->Selected;
    }
    RemapReferences(source, target, 0);
    return true;
}

} // namespace corvenna
