#pragma once
#include "store/Store.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace cq::test {

// The shipped history text.
QByteArray ShippedHistoryText();

// A scratch data folder holding a laid-down store. The first call lays one
// down; later calls copy it, which is much faster.
class ScratchStore {
public:
    ScratchStore();
    QString dataDir() const { return dir_.path() + QStringLiteral("/data"); }
    // Opens the game's store in the folder (closing any earlier one); a
    // 大乐透 store is laid down on first use.
    store::Store& open(const Game& game = SsqGame());
    void close() { store_.reset(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<store::Store> store_;
};

// Runs SQL on a store connection and fails the test on error.
void Sql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
int Count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A mirror text: "label r1..r6 blue" lines under a header line.
struct TextDraw {
    int label;
    int numbers[7];
};
QString MirrorText(const std::vector<TextDraw>& draws);
// Plausible draws for the labels first..last of one year, seeded.
std::vector<TextDraw> SyntheticYear(int year, int first, int last, unsigned seed);

} // namespace cq::test
