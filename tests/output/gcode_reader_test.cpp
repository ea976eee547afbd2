// Our G-code read back by an independent interpreter (the npm package
// gcode-toolpath, installed by scripts/install-deps beside its reading
// script): it must find the same moves our own reading and simulation use.
// LinuxCNC's canned drilling cycles are beyond that interpreter; the drill
// files it reads are GRBL's.

#include "gcode_sim.h"
#include "output/test_helpers.h"

#include "output/gcode_paths.h"
#include "output/gcode_writer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace corvenna {
namespace {

// The path is fixed at build time from the source tree, not from the build directory.
const QString ReaderDir = QStringLiteral(CORVENNA_SOURCE_DIR "/tests/output/gcode_reader");

// The independent reading, or a reason to skip.
std::optional<std::vector<test::TSimMove>> ReadIndependently(const std::string& gcode, std::string& why)
{
    // A missing node or a missing package returns no reading, with a reason for the caller to skip
    // the test.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        why = "node is not installed (scripts/install-deps installs it)";
        return std::nullopt;
    }
    if (!QDir(ReaderDir + "/node_modules/gcode-toolpath").exists()) {
        why = "gcode-toolpath is not installed in tests/output/gcode_reader (scripts/install-deps installs it)";
        return std::nullopt;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.nc"));
    QFile f(file);
    // If the temporary file cannot be written, this also returns no reading, and `why` is left as
    // it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(gcode.data(), qint64(gcode.size())) != qint64(gcode.size()))
        return std::nullopt;
    f.close();
    QProcess p;
    p.start(node, {ReaderDir + "/read.js", file});
    // A reader that runs more than 60 s or exits with an error counts as a test failure. The empty
    // vector it returns then fails the move-count comparison unless our own reading has no moves
    // either.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "the reader failed: " << p.readAllStandardError().toStdString();
        return std::vector<test::TSimMove>{};
    }
    std::vector<test::TSimMove> moves;
    bool ended = false;
    // The script writes one JSON object per line: either a move or a final object holding "end".
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.contains(QStringLiteral("end"))) {
            ended = true;
            continue;
        }
        test::TSimMove m;
        // "g" comes as text such as "G1"; the letter is dropped to get the number.
        m.G = o.value(QStringLiteral("g")).toString().mid(1).toInt();
        auto vec = [&](const char* k, std::array<double, 3>& v) {
            const QJsonArray a = o.value(QLatin1String(k)).toArray();
            for (int i = 0; i < 3; ++i)
                v[size_t(i)] = a.at(i).toDouble();
        };
        vec("a", m.A);
        vec("b", m.B);
        // Only arc moves carry "c"; its Z is dropped, since TSimMove keeps the centre in X and Y.
        if (o.contains(QStringLiteral("c"))) {
            std::array<double, 3> c{};
            vec("c", c);
            m.C = {c[0], c[1]};
        }
        moves.push_back(m);
    }
    EXPECT_TRUE(ended) << "the reader's output stops early";
    return moves;
}

// Every move the same, to the micrometre of the file.
void ExpectSameMoves(const std::string& gcode)
{
    std::string why;
    const auto theirs = ReadIndependently(gcode, why);
    if (!theirs)
        GTEST_SKIP() << why;
    const test::TSimProgram program = test::ReadProgram(gcode);
    ASSERT_TRUE(program.Problems.empty()) << program.Problems.front();
    // Moves that go nowhere say nothing about the path.
    auto moving = [](const std::vector<test::TSimMove>& all) {
        std::vector<test::TSimMove> out;
        for (const auto& m : all)
            if (m.A != m.B || m.G >= 2)
                out.push_back(m);
        return out;
    };
    const std::vector<test::TSimMove> ours = moving(program.Moves), their = moving(*theirs);
    ASSERT_EQ(their.size(), ours.size());
    double cut = 0;
    for (size_t i = 0; i < their.size(); ++i) {
        const auto &a = their[i], &b = ours[i];
        ASSERT_EQ(a.G, b.G) << "move " << i;
        for (int k = 0; k < 3; ++k) {
            // 1e-9 mm is far below the file's micrometre resolution, so both readings must agree
            // exactly.
            ASSERT_NEAR(a.A[size_t(k)], b.A[size_t(k)], 1e-9) << "move " << i;
            ASSERT_NEAR(a.B[size_t(k)], b.B[size_t(k)], 1e-9) << "move " << i;
        }
        if (a.G >= 2) {
            ASSERT_NEAR(a.C[0], b.C[0], 1e-9) << "move " << i;
            ASSERT_NEAR(a.C[1], b.C[1], 1e-9) << "move " << i;
        }
        // Only moves that stay below Z 0 at both ends count as cutting. More than 1 mm of them
        // shows that the comparison covered real cuts.
        if (a.B[2] < 0 && a.A[2] < 0)
            cut += std::hypot(a.B[0] - a.A[0], a.B[1] - a.A[1]);
    }
    EXPECT_GT(cut, 1.0);

    // The simulated cutter (0.2 mm) sweeps the same pixels along either reading.
    test::TSimProgram theirProgram;
    theirProgram.Moves = their;
    // The 30 x 20 mm board plus a 1 mm margin is rastered at 0.05 mm, and the radius of 0.1 gives
    // the 0.2 mm cutter.
    const QRectF area(-1, -1, 32, 22);
    test::TRaster a(area, 0.05), b(area, 0.05);
    a.SweepCuts(theirProgram, 0.1);
    b.SweepCuts(program, 0.1);
    int swept = 0, differ = 0;
    for (int y = 0; y < a.H(); ++y)
        for (int x = 0; x < a.W(); ++x) {
            swept += a.At(x, y);
            differ += a.At(x, y) != b.At(x, y);
        }
    // At least 100 swept pixels guard against two empty rasters matching trivially.
    EXPECT_GT(swept, 100);
    EXPECT_EQ(differ, 0);
}

TPlatine SampleBoard()
{
    TPlatine b;
    b.BoardWidth = 3000;
    b.BoardHeight = 2000;
    test::AddPad(b.Objects, 700, -700, 40);
    // The off-grid position (17.003 / -7.007 mm) gives coordinates that are not round numbers in
    // the file.
    test::AddPad(b.Objects, 1700.3f, -700.7f, 40).Plated = 1;
    test::AddPad(b.Objects, 2300, -1200, 150, 220);
    test::AddTrack(b.Objects, 30, LayerC1, {{700, -700}, {1200, -1100}, {1700.3f, -700.7f}});
    test::AddTrack(b.Objects, 25, LayerC1, {{500, -1500}, {2500, -1600}});
    return b;
}

class GcodeIndependentReader : public ::testing::TestWithParam<TGcodeDialect> {};

TEST_P(GcodeIndependentReader, AgreesOnIsolationAndCutout)
{
    TPlatine b = SampleBoard();
    TGcodeSettings s;
    s.Machine.Dialect = GetParam();
    s.Isolation.Passes = 2;
    s.Mirror.Mode = TMirrorMode::BoardCentre;
    if (GetParam() == TGcodeDialect::Grbl) // LinuxCNC drills them in canned cycles
        s.ReferenceHoles = TReferenceHoles{false, false, true, true};
    ExpectSameMoves(WriteGcode(IsolationToolpath(b.Objects, b, LayerC1, s).Path, s.Machine, "i.nc").front().Text);
    ExpectSameMoves(WriteGcode(CutoutToolpath(b.Objects, b, s), s.Machine, "c.nc").front().Text);
}

// The isolation and cutout check runs once for each dialect.
INSTANTIATE_TEST_SUITE_P(Dialects, GcodeIndependentReader,
                         ::testing::Values(TGcodeDialect::Grbl, TGcodeDialect::LinuxCnc));

TEST(GcodeIndependentReader, AgreesOnGrblDrillingWithPecksAndHelices)
{
    TPlatine b = SampleBoard();
    TGcodeSettings s;
    s.Drilling.Peck = 0.7;
    s.Drilling.EndMillDiameter = 1.0;
    // The default dialect is used here. A peck depth of 0.7 and a 1.0 mm end mill bring in pecked
    // drilling and helical moves for holes that take the end mill.
    ExpectSameMoves(WriteGcode(DrillToolpath(b.Objects, b, s), s.Machine, "d.nc").front().Text);
}

} // namespace
} // namespace corvenna
