#pragma once
#include "core/CombineSelected.h"
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"
#include "core/SearchTickets.h"

#include <QString>

#include <functional>

namespace cq::store { class Store; }

namespace cq::log {

// The answer to "该期数已有记录存在日志表中!要删除它吗？".
enum class ExistingRows { Delete, Keep };

struct GenerationRun {
    bool ok = false;
    QString error;
    std::int32_t written = 0;     // rows this run appended
    std::int32_t shownCount = 0;  // the progress counter as last shown (search)
    SearchOutcome outcome = SearchOutcome::Completed;
    std::int32_t periodRows = 0;  // rows of the period in the log afterwards
    bool abandoned = false;       // given up through abandon: the log is as it was before
};

// Asked after the tickets are generated (a poll that stops the run comes
// first): true gives the whole run up, nothing of it is written.
using GenerationAbandon = std::function<bool()>;

// A search for the period, appended to the log in one transaction: the
// period's rows deleted first when asked, IDs continuing from the largest in
// the log, 序号 1, 2, 3 … A run stopped through the poll keeps what it wrote.
// The window's rows 1..10 are loaded here for the period (rows it cannot fill
// keep their contents). Zone slot values must already be computed for it.
GenerationRun RunSearch(store::Store& store, int period, const FilterSettings& settings, HistoryWindow& window,
                        ExistingRows existing, const GenerationPoll& poll = {}, const GenerationAbandon& abandon = {});

// Every combination of the ticked numbers, appended the same way.
GenerationRun RunCombine(store::Store& store, int period, const NumberSelection& selection, ExistingRows existing,
                         const GenerationPoll& poll = {}, const GenerationAbandon& abandon = {});

} // namespace cq::log
