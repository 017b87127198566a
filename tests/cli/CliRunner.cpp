#include "CliRunner.h"

#include <QProcess>

namespace cq::test {

CliRun RunCli(const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral(CQ_CLI_PATH), args);
    p.waitForFinished(timeoutMs);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace cq::test
