#pragma once
// The one rule by which a source's draws join the stored history of a game,
// whatever the game and the source's format:
// - The source must hold the last stored complete draw (the anchor) with the
//   same numbers. A record for any stored label is compared on its numbers
//   first, whatever else is wrong with it; a difference in a stored draw's
//   numbers, or a label the source gives twice with different numbers, makes
//   the whole source unused.
// - The draws after the anchor are taken while their labels follow one
//   another: the next draw of the year, or the next year's first draw after
//   the year's last — known by the year's count of draws (from the game's
//   table of past years, or from the history itself once it holds the next
//   year's first draw), or by a date after which the year has no draw day of
//   the game left.
//   Anything else is a gap, and the run stops there.
// - No draw lies beyond the draw schedule: its label's number is within the
//   game's draw times of its year up to now, its date (when given) is a draw
//   day whose time has come, later than the draw before it and no earlier than
//   its position after the last dated draw allows; and no more draws follow
//   the last dated draw than the draw times since its day.
// Dates, sales, pools and prize tables are never part of the rule: the store
// fills what it holds nothing of and keeps every stored value.
#include "DrawSchedule.h"
#include "SourceDraw.h"
#include "SourceReading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cq {

// A complete draw of the stored history.
struct HistoryDraw {
    std::int32_t label = 0;
    std::int32_t period = 0;      // 总期数
    std::int16_t numbers[7] = {}; // the fronts in any order, then the backs in any order
    std::optional<CivilDate> date; // when the history knows it
};

struct Continuation {
    bool usable = false; // the source may be stored: it holds the anchor, or the history is empty
    std::string reason;  // when not usable, or when it adds nothing: one line
    std::vector<std::string> conflicts; // "期号 L：已存 …，来源 …", and the source's own disagreeing repeats
    std::vector<std::string> gaps;      // where the source's run of draws breaks off
    std::vector<std::string> refused;   // draws the schedule rules out, "期号 L …"

    struct Addition {
        std::int32_t period = 0;
        std::size_t draw = 0; // index into the source's draws
    };
    std::vector<Addition> additions; // draws to store after the anchor, in order
    std::vector<std::size_t> known;  // source draws the history holds with the same numbers
    // Draw times since the last dated draw not yet accounted for once the
    // additions are stored: what is probably still missing (0 when no
    // stored or added draw is dated).
    std::int64_t stillMissing = 0;
};

// Why the game's schedule rules the draw out by now, or empty: its label's
// number is above what the year can have drawn, or its date (when given) is
// not a draw day or its draw time has not come.
std::optional<std::string> ScheduleProblem(const Game& game, const SourceDraw& draw, const BeijingTime& now);

// history: the game's complete stored draws, ascending 总期数. reading: what
// the source said (its draws ascending by label, each label once).
Continuation PlanContinuation(const Game& game, const std::vector<HistoryDraw>& history, const SourceReading& reading,
                              const BeijingTime& now);
// 双色球's, for the callers that know only 双色球.
Continuation PlanContinuation(const std::vector<HistoryDraw>& history, const SourceReading& reading,
                              const BeijingTime& now);

} // namespace cq
