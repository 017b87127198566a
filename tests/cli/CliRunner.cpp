/*
 * Starts a program as a child process, waits for it and returns its exit code with its standard
 * output and standard error decoded as UTF-8. RunCli is RunProgram on the built command-line
 * program with no environment edits. RunProgram starts from the test's own environment, sets
 * LC_ALL to C.UTF-8, then applies the caller's NAME=value edits in order, so a later edit wins.
 */
#include "CliRunner.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace cq::test {

CliRun RunProgram(const QString& program, const QStringList& args, const QStringList& environment, int timeoutMs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set before the caller's edits so they can override it; for example "LC_ALL=" removes it and
    // lets LANG or LC_MESSAGES choose the language.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString& setting : environment) {
        // section splits at the first '=', so "A=b=c" gives name A and value "b=c"; an entry with
        // no '=' has an empty value and removes the name.
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(timeoutMs);
    // A crash or kill is not a NormalExit, so it is reported as exit code -1 rather than whatever
    // exitCode() holds.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

CliRun RunCli(const QStringList& args, int timeoutMs)
{
    return RunProgram(QStringLiteral(CQ_CLI_PATH), args, {}, timeoutMs);
}

} // namespace cq::test
