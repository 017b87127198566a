/*
 * Holds the helpers the tests share: reading the shipped history file, scratch stores, SQL calls
 * that turn store failures into test failures, and synthetic draw text. Scratch stores all copy
 * one template store. The template is laid down lazily in a temporary folder that lasts for the
 * whole process. Each ScratchStore copies its files into its own folder, and open then builds a
 * Store over that copy.
 */
#include "TestSupport.h"

#include "store/Sql.h"

#include <QDir>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace cq::test {

QByteArray ShippedHistoryText()
{
    QFile f(QStringLiteral(CQ_HISTORY_FILE));
    // A failed open is recorded as a test failure, but the read still runs and yields an empty
    // array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

namespace {
QString templateDir()
{
    // Both statics outlive every test, so the template is built once, on the first call, and every
    // later ScratchStore copies the same files.
    static QTemporaryDir root;
    static bool made = false;
    const QString dir = root.path() + QStringLiteral("/template");
    if (!made) {
        store::Store s(dir);
        EXPECT_TRUE(s.open()) << s.errorString().toStdString();
        made = true;
    }
    return dir;
}
} // namespace

ScratchStore::ScratchStore()
{
    const QString from = templateDir();
    QDir().mkpath(dataDir());
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!name.endsWith(QLatin1String(".lock")))
            QFile::copy(from + QLatin1Char('/') + name, dataDir() + QLatin1Char('/') + name);
    }
}

store::Store& ScratchStore::open(const Game& game)
{
    // The earlier store is destroyed before the new one is built, so two Store objects never hold
    // the same folder at once.
    store_.reset();
    store_ = std::make_unique<store::Store>(dataDir(), game);
    EXPECT_TRUE(store_->open()) << store_->errorString().toStdString();
    return *store_;
}

void Sql(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    try {
        store::Exec(db, sql, values);
    } catch (const store::SqlFailure& f) {
        ADD_FAILURE() << f.message.toStdString();
    }
}

int Count(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    try {
        return store::Scalar(db, sql, values).toInt();
    } catch (const store::SqlFailure& f) {
        ADD_FAILURE() << f.message.toStdString();
        // The ADD_FAILURE above has already failed the test; -1 only gives callers a count that no
        // real query returns.
        return -1;
    }
}

QString MirrorText(const std::vector<TextDraw>& draws)
{
    QString text = QStringLiteral("# 双色球开奖号码\n");
    for (const TextDraw& d : draws) {
        text += QString::number(d.label);
        for (int n : d.numbers)
            text += QStringLiteral(" %1").arg(n, 2, 10, QLatin1Char('0'));
        text += QLatin1Char('\n');
    }
    return text;
}

std::vector<TextDraw> SyntheticYear(int year, int first, int last, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<TextDraw> draws;
    for (int k = first; k <= last; ++k) {
        std::vector<int> reds(33);
        for (int i = 0; i < 33; ++i)
            reds[i] = i + 1;
        std::shuffle(reds.begin(), reds.end(), rng);
        // Only the first six shuffled reds are kept, sorted ascending: six distinct numbers from 1
        // to 33.
        std::sort(reds.begin(), reds.begin() + 6);
        // The label is the year followed by a three-digit index; year 2024 and k 5 give 2024005.
        TextDraw d{year * 1000 + k, {}};
        for (int i = 0; i < 6; ++i)
            d.numbers[i] = reds[i];
        // The seventh number, the blue, falls in 1 to 16.
        d.numbers[6] = static_cast<int>(rng() % 16) + 1;
        draws.push_back(d);
    }
    return draws;
}

} // namespace cq::test
