/*
 * Writes HPGL text to a temporary file, runs hp2xx on it to produce a PBM picture, and reads back
 * what hp2xx printed, extracting the command counts and the coordinate range into a THp2xxReport.
 */
#include "output/hp2xx_read.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace corvenna::test {

bool HaveHp2xx() { return !QStandardPaths::findExecutable("hp2xx").isEmpty(); }

THp2xxReport ReadWithHp2xx(const std::string& hpgl)
{
    THp2xxReport r;
    QTemporaryDir dir;
    const QString in = dir.filePath("in.plt"), out = dir.filePath("out.pbm");
    QFile f(in);
    // On a write failure, or when hp2xx does not finish within 60 s, the report keeps its
    // defaults: Ran false and all counts -1.
    if (!f.open(QIODevice::WriteOnly))
        return r;
    f.write(hpgl.data(), qint64(hpgl.size()));
    f.close();
    QProcess p;
    // Standard input is the null device, so hp2xx cannot wait for input from the terminal.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start("hp2xx", {"-m", "pbm", "-f", out, in});
    if (!p.waitForFinished(60000))
        return r;
    r.Ran = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.Log = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    // A missing line gives -1, which makes Clean() fail for the ignored and unexpected counts.
    auto number = [&](const char* pattern) {
        const auto m = QRegularExpression(pattern).match(r.Log);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    r.CommandsRead = number("HPGL commands read:\\s*(\\d+)");
    r.CommandsIgnored = number("HPGL command\\(s\\) ignored:\\s*(\\d+)");
    r.UnexpectedEvents = number("Unexpected event\\(s\\):\\s*(\\d+)");
    const auto range = QRegularExpression("Coordinate range: \\(([-\\d.]+), ([-\\d.]+)\\) \\.\\.\\. \\(([-\\d.]+), ([-\\d.]+)\\)")
                           .match(r.Log);
    // Without a range line the bounds stay 0.
    if (range.hasMatch()) {
        r.MinX = range.captured(1).toDouble();
        r.MinY = range.captured(2).toDouble();
        r.MaxX = range.captured(3).toDouble();
        r.MaxY = range.captured(4).toDouble();
    }
    return r;
}

} // namespace corvenna::test
