// Times the store operations in-process (median of several runs):
// laying down a new store, importing the history text into an empty store,
// rebuilding the distribution table, and compacting with a fresh backup; for
// the game named (ssq by default, or dlt).
// usage: store_bench [ssq|dlt]
#include "history/Distribution.h"
#include "history/HistoryImport.h"
#include "store/NumberMarksTable.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace cq;

namespace {
// With seven runs, the median is the middle value, index 3 of the sorted times.
constexpr int Runs = 7;

// Sorts a copy and takes the middle element. The vector is never empty here, because measure
// always pushes Runs values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs prepare (untimed) then work (timed) Runs times; prints the median.
void measure(const char* name, const std::function<void(int)>& prepare, const std::function<void(int)>& work)
{
    // Only the time around work is recorded, so the setup done in prepare stays out of the
    // minimum, median and maximum.
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        prepare(i);
        QElapsedTimer t;
        t.start();
        work(i);
        // nsecsElapsed divided by 1e6 gives milliseconds with a fraction; for example, 1,234,567
        // ns prints as 1.2 ms.
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%-48s median %8.1f ms  (min %.1f, max %.1f, %d runs)\n", name, median(ms),
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()), Runs);
}

// Copies only the plain files directly inside the folder. Each run copies into its own new folder,
// so no target file exists yet when QFile::copy runs.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// Any failed step ends the bench with exit code 1 and prints what failed.
void require(bool ok, const QString& what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(what));
        std::exit(1);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The first argument picks the game, ssq when none is given. An unknown key gives null and
    // stops the bench.
    const Game* found = GameByKey(argc > 1 ? argv[1] : "ssq");
    require(found != nullptr, QStringLiteral("the game is ssq or dlt"));
    const Game& game = *found;
    const QString key = QString::fromLatin1(game.key.data(), static_cast<qsizetype>(game.key.size()));
    const store::StoreFiles files = store::StoreFilesOf(game);
    // Every folder the bench creates lives under this temporary directory and is removed when main
    // returns.
    QTemporaryDir tmp;
    const QString templateDir = tmp.path() + QStringLiteral("/template");
    {
        // The template store is laid down once and closed at the end of this scope, before its
        // files are copied or reopened.
        store::Store s(templateDir, game);
        require(s.open(), s.errorString());
        history::RebuildDistribution(s, store::LoadNumberMarks(s.main()));
    }
    QFile historyFile(QStringLiteral(":/chengqiong/%1-history.txt").arg(key));
    require(historyFile.open(QIODevice::ReadOnly), QStringLiteral("shipped history"));
    const QString text = QString::fromUtf8(historyFile.readAll());
    // Builds a separate folder per step and run, such as import-3 for run 3.
    const auto dir = [&](const char* what, int i) { return tmp.path() + QStringLiteral("/%1-%2").arg(QLatin1String(what)).arg(i); };

    // Each run opens a fresh folder, so the whole lay-down, including the distribution rebuild, is
    // timed.
    measure("lay down a new store with the full history", [](int) {}, [&](int i) {
        store::Store s(dir("new", i), game);
        require(s.open(), s.errorString());
        history::RebuildDistribution(s, store::LoadNumberMarks(s.main()));
    });

    // Keeps each run's store open from the untimed prepare into the timed work. The reset in work
    // then closes the store inside the timed part.
    std::vector<std::unique_ptr<store::Store>> open(Runs);
    measure("import the full history text into an empty store",
        [&](int i) {
            copyFolder(templateDir, dir("import", i));
            open[i] = std::make_unique<store::Store>(dir("import", i), game);
            require(open[i]->open(), open[i]->errorString());
            store::Exec(open[i]->main(), QStringLiteral("DELETE FROM 历史记录"));
        },
        [&](int i) {
            const auto result = history::ImportHistoryText(*open[i], text);
            // An empty history takes the draws of this year and the last.
            require(result.ok && result.stored > 200, result.error);
            history::RebuildDistribution(*open[i], store::LoadNumberMarks(open[i]->main()));
            open[i].reset();
        });

    // The marks are loaded once, outside the timing, so each run times only the rebuild over the
    // unchanged template.
    store::Store shared(templateDir, game);
    require(shared.open(), shared.errorString());
    const NumberMarks marks = store::LoadNumberMarks(shared.main());
    measure("RebuildDistribution over the full history", [](int) {},
            [&](int) { history::RebuildDistribution(shared, marks); });
    // Closed before the compaction runs on the same folder's main file.
    shared.close();

    // All seven runs compact the same template in turn, so every run after the first works on a
    // store that was already compacted.
    measure("compaction with a fresh backup", [](int) {}, [&](int) {
        require(store::CompactStore(templateDir + QLatin1Char('/') + files.main,
                                    templateDir + QLatin1Char('/') + files.backup, true),
                QStringLiteral("compaction"));
    });
    return 0;
}
