#pragma once
// Runs the built corvenna-cli as a separate program and collects what it printed.

#include <QProcess>
#include <QStringList>

#include <string>

namespace corvenna {

struct TCliRun {
    int Code = -1; // -1: did not finish normally
    std::string Out, Err;
};

// stdoutFile: where the program's standard output goes instead of Out.
inline TCliRun RunCli(const QStringList& args, const QString& stdoutFile = {})
{
    QProcess proc;
    if (!stdoutFile.isEmpty())
        proc.setStandardOutputFile(stdoutFile);
    proc.start(QStringLiteral(CORVENNA_BIN_DIR "/corvenna-cli"), args);
    TCliRun r;
    if (!proc.waitForFinished(60000))
        return r;
    r.Code = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    r.Out = proc.readAllStandardOutput().toStdString();
    r.Err = proc.readAllStandardError().toStdString();
    return r;
}

// The lines the program itself wrote to stderr ("corvenna-cli: ..."), apart
// from what a toolkit may say about its environment.
inline int OwnErrorLines(const std::string& err)
{
    int n = 0;
    for (size_t at = 0; at < err.size();) {
        const size_t end = err.find('\n', at);
        if (err.compare(at, 13, "corvenna-cli:") == 0 || err.compare(at, 6, "usage:") == 0)
            ++n;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return n;
}

} // namespace corvenna
