// Writes the hostile boards of hostile_boards.h as layout files, so the
// command-line tool can be timed and measured on them from outside:
//   make-check-boards DIR
// gives DIR/trap.lay, trap50k.lay (the pads to route are printed), giant.lay
// and giant50k.lay.

#include "hostile_boards.h"
#include "model/layout_file.h"

#include <QDir>

#include <cstdio>

using namespace corvenna;

namespace {

bool Write(const QString& path, TPlatine&& board)
{
    TProject p;
    bench::ProjectOf(p, std::move(board));
    if (!WriteLayout(p, path).Ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make-check-boards DIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (size_t n : {size_t(0), size_t(50000)}) {
        const QString suffix = n ? QStringLiteral("50k") : QString();
        TPlatine trap;
        const bench::TTrapPads t = bench::MakeRoutingTrap(trap, bench::THostileOptions{n});
        ok = Write(dir.filePath(QStringLiteral("trap%1.lay").arg(suffix)), std::move(trap)) && ok;
        std::printf("trap%s.lay: route --from %d --to %d (ring), --from %d --to %d (wall)\n", n ? "50k" : "",
                    t.RingFrom, t.RingTo, t.WallFrom, t.WallTo);
        TPlatine giant;
        bench::MakeGiantPad(giant, bench::THostileOptions{n});
        const size_t count = giant.Objects.size();
        ok = Write(dir.filePath(QStringLiteral("giant%1.lay").arg(suffix)), std::move(giant)) && ok;
        std::printf("giant%s.lay: %zu objects\n", n ? "50k" : "", count);
    }
    return ok ? 0 : 1;
}
