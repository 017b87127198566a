#pragma once
#include <QString>
#include <QStringList>

namespace cq::test {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs chengqiong-cli with the given arguments and waits for it.
CliRun RunCli(const QStringList& args, int timeoutMs = 60'000);

} // namespace cq::test
