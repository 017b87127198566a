/*
 * Keeps a progress line on standard error. It is drawn only on a terminal, redrawn at most every
 * 100 ms, and erased on destruction if it was ever drawn.
 */
#include "TerminalProgress.h"
#include "Cli.h"

#include <unistd.h>

namespace cq::cli {

TerminalProgress::TerminalProgress(QString label)
    : label_(std::move(label)), terminal_(isatty(STDERR_FILENO) == 1)
{
}

TerminalProgress::~TerminalProgress()
{
    if (shown_)
        err() << "\r\033[K" << Qt::flush;
}

void TerminalProgress::show(qint64 done, qint64 total)
{
    if (!terminal_ || (shown_ && sinceDrawn_.elapsed() < 100))
        return;
    err() << '\r' << label_ << ' ' << done;
    // Shows an integer percent: 37 of 200 shows 18%.
    if (total > 0)
        err() << " / " << total << QStringLiteral("（%1%）").arg(100 * done / total);
    err() << "\033[K" << Qt::flush;
    shown_ = true;
    sinceDrawn_.start();
}

} // namespace cq::cli
