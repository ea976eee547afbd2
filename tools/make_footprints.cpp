// Builds the starter footprint library from its dimension table: one macro
// file a row, in a folder per family. A footprint that fails the design rule
// check on its own board is not written, and the run fails.
//   make-footprints TABLE OUTDIR

#include "check/drc.h"
#include "footprint_shapes.h"
#include "model/bounds.h"
#include "model/layout_file.h"
#include "model/project.h"
#include "model/macro_file.h"
#include "model/text_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace corvenna;
using namespace corvenna::footprints;

namespace {

// The violations of the footprint alone on a board just larger than it.
TRect Bounds(const ObjektList& list)
{
    // Starts from the first object's box and widens it by every object's box, so the list must not
    // be empty.
    TRect box = ObjectBounds(*list.front());
    for (const auto& o : list)
        box = box.United(ObjectBounds(*o));
    return box;
}

// Lays the footprints out in rows of a board, each left to right.
class TSheet {
public:
    TSheet() { P.NewBoard("Footprints"); }
    void Add(ObjektList& list)
    {
        const TRect box = Bounds(list);
        // Starts a new row once this footprint would reach past x 30000; the new row lies 300
        // beyond the tallest footprint of the row just ended, stepping towards negative y.
        if (X_ + (box.Right - box.Left) > 30000) {
            X_ = 200;
            Y_ -= RowHeight_ + 300;
            RowHeight_ = 0;
        }
        // Shifts the footprint so that its left edge lands on X_ and its bottom edge on Y_.
        const float dx = float(X_ - box.Left), dy = float(Y_ - box.Bottom);
        for (auto& o : list) {
            // Only copies are moved, so the caller's list keeps its coordinates for the macro file
            // written afterwards.
            P.Objects().push_back(CopyObjekt(*o));
            MoveObjekt(*P.Objects().back(), dx, dy);
        }
        X_ += box.Right - box.Left + 300;
        RowHeight_ = std::max(RowHeight_, box.Bottom - box.Top);
        P.View.BoardWidth = std::max(P.View.BoardWidth, X_);
        // Leaves a 200 margin past the last row: with Y_ at -200 and a row 600 tall, the board is
        // 1000 high.
        P.View.BoardHeight = std::max(P.View.BoardHeight, -(Y_ - RowHeight_) + 200);
    }
    TProject P;

private:
    int32_t X_ = 200, Y_ = -200, RowHeight_ = 0;
};

std::vector<TDRCFehler> CheckFootprint(ObjektList& list)
{
    const TRect box = Bounds(list);
    // Puts the box 200 from the board's left and bottom edges, and the board below adds 200 on the
    // far sides too. A footprint 1000 wide and 500 tall starting at x -500 moves by 700 and is
    // checked on a board 1400 by 900.
    const float dx = float(200 - box.Left), dy = float(-200 - box.Bottom);
    for (auto& o : list)
        MoveObjekt(*o, dx, dy);
    TBoardSettings board;
    board.BoardWidth = box.Right - box.Left + 400;
    board.BoardHeight = box.Bottom - box.Top + 400;
    auto r = RunDRC(list, board, TDRCOptions{});
    // Moving back leaves the footprint where BuildFootprint put it, so the macro file keeps the
    // table's coordinates.
    for (auto& o : list)
        MoveObjekt(*o, -dx, -dy);
    return r.Entries;
}

int Run(const QString& tablePath, const QString& outDir, const QString& sheetPath)
{
    TSheet sheet;
    std::ifstream in(tablePath.toStdString(), std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make-footprints: cannot read %s\n", qPrintable(tablePath));
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<TFootprintRow> rows = ParseFootprintTable(text.str());
    int bad = 0;
    // A failing row is reported and skipped instead of ending the loop, so one run lists every
    // failing footprint, while the rows that pass are still written.
    for (const TFootprintRow& row : rows) {
        ObjektList list = BuildFootprint(row);
        const auto violations = CheckFootprint(list);
        if (!violations.empty()) {
            for (const TDRCFehler& v : violations)
                std::fprintf(stderr, "make-footprints: line %d, %s: %s on layer %d\n", row.Line, row.Name.c_str(),
                             qPrintable(DRCEntryText(v, 1)), int(v.FehlerLayer));
            ++bad;
            continue;
        }
        if (!sheetPath.isEmpty())
            sheet.Add(list);
        const QString folder = QDir(outDir).filePath(QString::fromStdString(row.Folder));
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "make-footprints: cannot create %s\n", qPrintable(folder));
            return 1;
        }
        const QString path = QDir(folder).filePath(QString::fromStdString(row.Name) + QStringLiteral(".lmk"));
        QString message;
        if (!WriteMacro(path, ToCp1252(QString::fromStdString(row.Line1)), list, ToCp1252(QString::fromStdString(row.Line2)), {}, &message)) {
            std::fprintf(stderr, "make-footprints: %s\n", qPrintable(message));
            return 1;
        }
    }
    // Reached only after all rows, so the footprints that passed are already on disk even though
    // the run fails.
    if (bad) {
        std::fprintf(stderr, "make-footprints: %d footprint(s) fail the design rule check\n", bad);
        return 1;
    }
    // The sheet is written only when no footprint failed.
    if (!sheetPath.isEmpty() && !WriteLayout(sheet.P, sheetPath).Ok) {
        std::fprintf(stderr, "make-footprints: cannot write %s\n", qPrintable(sheetPath));
        return 1;
    }
    // No row failed here, so the number of rows equals the number of macro files written.
    std::printf("make-footprints: %zu footprints in %s\n", rows.size(), qPrintable(outDir));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The sheet option needs exactly two more arguments, with the flag in third place.
    const bool sheet = argc == 5 && std::string(argv[3]) == "--sheet";
    if (argc != 3 && !sheet) {
        std::fprintf(stderr, "usage: make-footprints TABLE OUTDIR [--sheet FILE.lay]\n");
        return 2;
    }
    // Any std::exception that escapes Run is printed and ends the run with 1.
    try {
        return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                   sheet ? QString::fromLocal8Bit(argv[4]) : QString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-footprints: %s\n", e.what());
        return 1;
    }
}
