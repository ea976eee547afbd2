// Every option of corvenna-cli that takes a number refuses NaN, infinities,
// huge and negative values the same way: exit 2, one line naming the option
// and what it takes, and no file written or changed.

#include "cli/cli_runner.h"
#include "check/rubberbands.h"
#include "model/layout_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvenna {
namespace {

// Reads a whole file; a file that can not be opened yields a marker that never equals the layout
// bytes, so a deleted input fails the comparison instead of passing as empty.
QByteArray Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One numeric option of one command, with what the test must put around it on the command line.
struct TOptionCase {
    // Subcommand name, given first on the command line.
    const char* Command;
    std::vector<const char*> Before; // what the command needs besides FILE and OUT for the option to count
    const char* Option;
    const char* Form;   // the value, "%" standing for the number under test
    bool Signed;        // negative values are allowed: a negative one far beyond the range is tried
    bool Writes;        // the command takes -o OUT
};

// Every numeric option of every command, found by reading src/cli/*.cpp.
const std::vector<TOptionCase> kOptions{
    {"gerber", {"--layer", "C1"}, "--board", "%", false, true},
    {"gerber", {"--layer", "MASK1"}, "--pad-offset", "%", false, true},
    {"gerber", {"--layer", "MASK1"}, "--smd-offset", "%", true, true},
    {"gerber", {"--layer", "MASK1"}, "--others-offset", "%", true, true},
    {"drill", {}, "--board", "%", false, true},
    {"drills", {}, "--board", "%", false, false},
    {"fab", {}, "--board", "%", false, true},
    {"net", {"--object", "0"}, "--board", "%", false, false},
    {"net", {}, "--object", "%", false, false},
    {"net", {"--object", "0"}, "--timeout", "%", false, false},
    {"drc", {}, "--board", "%", false, false},
    {"drc", {}, "--copper", "%", false, false},
    {"drc", {}, "--hole-distance", "%", false, false},
    {"drc", {}, "--hole-min", "%", false, false},
    {"drc", {}, "--hole-max", "%", false, false},
    {"drc", {}, "--track-min", "%", false, false},
    {"drc", {}, "--ring-min", "%", false, false},
    {"drc", {}, "--silk-min", "%", false, false},
    {"drc", {}, "--window", "0,0,%,10", true, false},
    {"drc", {}, "--timeout", "%", false, false},
    {"isolate", {"--layer", "C1"}, "--board", "%", false, true},
    {"isolate", {"--layer", "C1"}, "--width", "%", false, true},
    {"isolate", {"--layer", "C1", "--drill", "mill"}, "--mill-width", "%", false, true},
    {"isolate", {"--layer", "C1", "--marked-text", "single"}, "--select", "0,%", false, true},
    {"isolate", {"--layer", "C1", "--marked-text", "single"}, "--select-group", "%", false, true},
    {"isolate", {"--layer", "C1"}, "--factor", "%", false, true},
    {"contour", {}, "--board", "%", false, true},
    {"contour", {"--selected"}, "--select", "%", false, true},
    {"contour", {"--selected"}, "--select-group", "%", false, true},
    {"contour", {}, "--factor", "%", false, true},
    {"image", {"--format", "png"}, "--board", "%", false, true},
    {"image", {"--format", "png"}, "--dpi", "%", false, true},
    {"print", {}, "--board", "%", false, true},
    {"print", {}, "--mask-offsets", "0.3,%,0.01", false, true},
    {"print", {}, "--drill-text", "%", false, true},
    {"print", {}, "--scale", "%", false, true},
    {"print", {}, "--offset", "1,%", true, true},
    {"print", {}, "--tiles", "%,2", false, true},
    {"print", {}, "--tile-spacing", "%", false, true},
    {"print", {}, "--calibration", "%,1", false, true},
    {"print", {}, "--paper", "%x100", false, true},
    {"print", {}, "--margin", "%", false, true},
    {"print", {}, "--copies", "%", false, true},
    {"route", {"--from", "0", "--to", "1"}, "--board", "%", false, true},
    {"route", {"--to", "1"}, "--from", "%", false, true},
    {"route", {"--from", "0"}, "--to", "%", false, true},
    {"route", {"--from", "0", "--to", "1"}, "--width", "%", false, true},
    {"route", {"--from", "0", "--to", "1"}, "--clearance", "%", false, true},
    {"route", {"--from", "0", "--to", "1"}, "--timeout", "%", false, true},
    {"drc", {}, "--mill-tool", "%", false, false},
    {"gcode", {"--layer", "C1"}, "--board", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--timeout", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--tool", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--depth", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--feed", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--plunge", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--safe-z", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--change-z", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--spindle", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--dwell", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--mirror", "%", true, true},
    {"gcode", {"--layer", "C1"}, "--passes", "%", false, true},
    {"gcode", {"--layer", "C1"}, "--overlap", "%", false, true},
    {"gcode", {"--drill"}, "--tool", "%", false, true},
    {"gcode", {"--drill"}, "--depth", "%", false, true},
    {"gcode", {"--drill"}, "--plunge", "%", false, true},
    {"gcode", {"--drill"}, "--peck", "%", false, true},
    {"gcode", {"--drill"}, "--pitch", "%", false, true},
    {"gcode", {"--drill"}, "--mill-feed", "%", false, true},
    {"gcode", {"--outline"}, "--tool", "%", false, true},
    {"gcode", {"--outline"}, "--depth", "%", false, true},
    {"gcode", {"--outline"}, "--feed", "%", false, true},
    {"gcode", {"--outline"}, "--plunge", "%", false, true},
    {"gcode", {"--outline"}, "--step", "%", false, true},
    {"gcode", {"--outline"}, "--tabs", "%", false, true},
    {"gcode", {"--outline"}, "--tab-width", "%", false, true},
    {"gcode", {"--outline"}, "--tab-height", "%", false, true},
    {"macro", {}, "--board", "%", false, true},
    {"macro", {}, "--selected-group", "%", false, true},
    {"macro", {}, "--select", "%", false, true},
};

// Each row of kOptions is run with four values, all against the same board file and the same
// output path that must never appear.
TEST(NumberOptions, EveryNumericOptionRefusesNonFiniteHugeAndNegativeValues)
{
    QTemporaryDir dir;
    // Two pads with a rubberband and a track between them: enough for every
    // command to have work, were a number let through.
    TProject p;
    p.NewBoard("Main");
    // Objects go straight into the current board's record, which is what gets encoded below.
    ObjektList& l = p.Current().Record.Objects;
    l.push_back(InitPad(TPunkt{500, -1000}, LayerC1, ShapeRound, 40, 80));
    l.push_back(InitPad(TPunkt{2500, -1000}, LayerC1, ShapeRound, 40, 80));
    auto t = InitTrack(40, LayerC1);
    AddPoint(*t, {500, -500});
    AddPoint(*t, {2500, -500});
    l.push_back(std::move(t));
    // The rubberband between the two pads gives the commands that follow connections something to
    // work on.
    AddRubberband(*l[0], *l[1]);
    const QString file = dir.filePath("board.lay");
    // The encoded bytes are kept as a QByteArray so every run can compare the file on disk with
    // them byte for byte.
    const auto bytes = EncodeLayout(p);
    const QByteArray original(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    // No command may create this path; it is checked after every run.
    const QString out = dir.filePath("out");

    for (const TOptionCase& c : kOptions) {
        // nan and inf are not finite, 1e300 overflows any range, and -1 is below zero for the
        // unsigned options.
        for (const char* value : {"nan", "inf", "1e300", "-1"}) {
            // For signed options -1 may be valid, so -1e7 is tried instead: for --mirror and "-1"
            // the number becomes "-1e7", while "nan" passes through unchanged.
            const std::string number = std::string(value) == "-1" && c.Signed ? "-1e7" : value;
            QString v = QString::fromLatin1(c.Form);
            // Every '%' in the form is replaced, so "0,0,%,10" with inf becomes "0,0,inf,10".
            v.replace(QLatin1Char('%'), QString::fromStdString(number));
            QStringList args{c.Command, file};
            // The extra arguments make the option count for that command, such as --layer C1 for
            // gerber or --from 0 for route's --to.
            for (const char* b : c.Before)
                args << b;
            // route writes onto the user's own file: it must stay as it was.
            if (c.Writes)
                args << "-o" << (std::string(c.Command) == "route" ? file : out);
            // The number under test comes last, after arguments that are valid on their own, so
            // the refusal is expected to be about it.
            args << c.Option << v;
            const std::string what = args.join(' ').toStdString();
            const TCliRun r = RunCli(args);
            // Exit 2, the code these tests also expect for unknown options and missing values.
            EXPECT_EQ(r.Code, 2) << what << "\n" << r.Err;
            // OwnErrorLines must count exactly one line, and the error text has to name the
            // option.
            EXPECT_EQ(OwnErrorLines(r.Err), 1) << what << "\n" << r.Err;
            EXPECT_NE(r.Err.find(c.Option), std::string::npos) << what << "\n" << r.Err;
            // The line says what would have been accepted.
            if (std::string(c.Option) != "--factor") {
                EXPECT_NE(r.Err.find(" from "), std::string::npos) << what << "\n" << r.Err;
            }
            // Nothing reaches standard output, the layout keeps its original bytes even under
            // route, which writes onto it, and no output file appears.
            EXPECT_TRUE(r.Out.empty()) << what;
            EXPECT_EQ(Slurp(file), original) << what;
            EXPECT_FALSE(QFileInfo::exists(out)) << what;
        }
    }
}

} // namespace
} // namespace corvenna
