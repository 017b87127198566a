#pragma once
#include <QElapsedTimer>
#include <QString>

namespace cq::cli {

// How far a long command has come, on one line of standard error that is
// rewritten in place, and only when standard error is a terminal: scripts
// and logs never see it. The line is cleared when the command ends.
class TerminalProgress {
public:
    explicit TerminalProgress(QString label);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void show(qint64 done, qint64 total = -1); // redrawn at most ten times a second

private:
    QString label_;
    bool terminal_ = false;
    bool shown_ = false;
    QElapsedTimer sinceDrawn_;
};

} // namespace cq::cli
