#include "model/list_diff.h"

#include "model/bounds.h"

#include <bit>

namespace corvenna {

namespace {

bool SameFloat(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool SamePoints(const std::vector<TPunkt>& a, const std::vector<TPunkt>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameFloat(a[i].X, b[i].X) || !SameFloat(a[i].Y, b[i].Y))
            return false;
    return true;
}

// The rubberbands of a pad: same number, same far ends, same selection
// (a band between two selected pads has its own colour).
bool SameConnections(const TObjekt& a, const TObjekt& b)
{
    if (a.Connections.size() != b.Connections.size())
        return false;
    for (size_t i = 0; i < a.Connections.size(); ++i) {
        const TObjekt* p = a.Connections[i];
        const TObjekt* q = b.Connections[i];
        if (!p || !q) {
            if (p != q)
                return false;
            continue;
        }
        const TPunkt cp = PadCentre(*p), cq = PadCentre(*q);
        if (!SameFloat(cp.X, cq.X) || !SameFloat(cp.Y, cq.Y) || p->Selected != q->Selected)
            return false;
    }
    return true;
}

class TPairing {
public:
    TPairing(const TLayerState& layers, size_t limit) : Layers_(layers), Limit_(limit) {}

    // False once the limit is passed.
    bool Mark(const TObjekt& o)
    {
        if (++Count_ > Limit_) {
            Result.Everything = true;
            Result.Areas.clear();
            return false;
        }
        const TRect b = ObjectBounds(o, &Layers_);
        Result.Areas.push_back(b);
        for (const TObjekt* other : o.Connections)
            if (other)
                Result.Areas.push_back(b.United(ObjectBounds(*other, &Layers_)));
        return true;
    }

    TListChange Result;

private:
    const TLayerState& Layers_;
    size_t Limit_;
    size_t Count_ = 0;
};

} // namespace

bool DrawnAlike(const TObjekt& a, const TObjekt& b)
{
    if (a.Kind != b.Kind || !SameFloat(a.X, b.X) || !SameFloat(a.Y, b.Y) || !SameFloat(a.Outer, b.Outer) ||
        !SameFloat(a.Inner, b.Inner) || a.Width != b.Width || a.Selected != b.Selected || a.Layer != b.Layer ||
        a.Shape != b.Shape || a.Mark != b.Mark || a.Spokes != b.Spokes || a.Filled != b.Filled ||
        a.Clearance != b.Clearance || a.Autorouted != b.Autorouted || a.OptionA != b.OptionA ||
        a.OptionB != b.OptionB || a.KeepOut != b.KeepOut || a.Param != b.Param || a.Plated != b.Plated ||
        a.SolderMask != b.SolderMask || a.ThermalInit != b.ThermalInit || a.Closed != b.Closed)
        return false;
    // Group membership decides whether a selected object shows its handles.
    if (a.Groups != b.Groups || a.Text != b.Text || a.Name != b.Name || !SamePoints(a.Points, b.Points) ||
        !SameConnections(a, b) || a.SubObjects.size() != b.SubObjects.size())
        return false;
    for (size_t i = 0; i < a.SubObjects.size(); ++i)
        if (!DrawnAlike(*a.SubObjects[i], *b.SubObjects[i]))
            return false;
    return true;
}

TListChange ChangedAreas(const ObjektList& before, const ObjektList& after, const TLayerState& layers, size_t limit)
{
    TPairing pairing(layers, limit);
    size_t i = 0, j = 0;
    const size_t nb = before.size(), na = after.size();
    // Objects are deleted, inserted or changed in place. Where the lists
    // disagree, one object of look-ahead tells a deletion or an insertion
    // (the next objects agree again); failing that the longer remainder
    // loses an object, and with equal remainders the two objects count as
    // one changed object.
    while (i < nb && j < na) {
        if (DrawnAlike(*before[i], *after[j])) {
            ++i;
            ++j;
            continue;
        }
        const size_t restB = nb - i, restA = na - j;
        bool dropBefore = restB >= restA, dropAfter = restA >= restB;
        if (i + 1 < nb && DrawnAlike(*before[i + 1], *after[j])) {
            dropBefore = true;
            dropAfter = false;
        } else if (j + 1 < na && DrawnAlike(*before[i], *after[j + 1])) {
            dropBefore = false;
            dropAfter = true;
        }
        if (dropBefore && !pairing.Mark(*before[i++]))
            return pairing.Result;
        if (dropAfter && !pairing.Mark(*after[j++]))
            return pairing.Result;
    }
    for (; i < nb; ++i)
        if (!pairing.Mark(*before[i]))
            return pairing.Result;
    for (; j < na; ++j)
        if (!pairing.Mark(*after[j]))
            return pairing.Result;
    return pairing.Result;
}

} // namespace corvenna
