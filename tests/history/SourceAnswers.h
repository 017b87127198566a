#pragma once
// Real draws written as each public source publishes them, and a store that
// lacks its last draws, for the tests of the history update.
#include "TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace cq::test {

struct Draw {
    int label;
    QString date;
    int numbers[7];
};

// The real draws of the shipped history from one label to another, with their dates.
std::vector<Draw> drawsBetween(int first, int last);
// The real draws from 2026086 (the last one a stale store still holds) on.
std::vector<Draw> recentDraws();

// Each format written as its source publishes it (newest first where it does).
QByteArray issuerJson(const std::vector<Draw>& draws);
QByteArray drawListXml(const std::vector<Draw>& draws);
QByteArray plainTextTable(const std::vector<Draw>& draws);
QByteArray dailyCsv(const std::vector<Draw>& draws);

int complete(store::Store& s);
// The history's rows as the command line prints them, for comparing stores.
QStringList historyRows(store::Store& s, int from);

// A store without its last draws (by default the ten from 2026087 on), asking the given sources.
struct StaleStore {
    ScratchStore scratch;
    store::Store* store = nullptr;
    explicit StaleStore(const std::vector<QString>& addresses, int firstMissing = 2026087);
};

} // namespace cq::test
