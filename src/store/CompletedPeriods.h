#pragma once
#include <QSqlDatabase>

#include <vector>

namespace cq::store {

// The cursor behind the current draw number: over the complete draws' 总期数,
// placed on the last one at start. Stepping back stops at the first row;
// stepping forward past the last row reopens the cursor over every row,
// complete or not, and stays on its last one.
class CompletedPeriods {
public:
    void open(const QSqlDatabase& db);   // throws SqlFailure
    bool isOpen() const { return !periods_.empty(); }
    void back();
    void forward(const QSqlDatabase& db); // throws SqlFailure
    // 总期数 of the row under the cursor, 0 when the history is empty.
    int period() const { return periods_.empty() ? 0 : periods_[position_]; }
    // The draw to be worked on: one above the row under the cursor.
    int currentPeriod() const { return period() + 1; }
    void close() { periods_.clear(); }

private:
    void load(const QSqlDatabase& db, bool completeOnly);
    std::vector<int> periods_;
    std::size_t position_ = 0;
    bool completeOnly_ = true;
};

} // namespace cq::store
