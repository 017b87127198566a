#pragma once
#include <QString>
#include <QStringList>

namespace cq::test {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program and waits for it. It runs in the C locale unless the
// environment ("NAME=value"; "NAME=" removes NAME) says otherwise.
CliRun RunProgram(const QString& program, const QStringList& args, const QStringList& environment = {},
                  int timeoutMs = 60'000);

// Runs chengqiong-cli with the given arguments and waits for it.
CliRun RunCli(const QStringList& args, int timeoutMs = 60'000);

} // namespace cq::test
