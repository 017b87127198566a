#pragma once
// The one rule by which a source's draws join the stored history, whatever
// the source's format: the source must hold the last stored complete draw
// (the anchor) with the same numbers; the draws after it are taken while
// their labels follow one another; nothing the source says may differ from
// a stored draw; no label may lie beyond what the draw schedule allows.
#include "DrawSchedule.h"
#include "SourceDraw.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cq {

// A complete draw of the stored history.
struct HistoryDraw {
    std::int32_t label = 0;
    std::int32_t period = 0;      // 总期数
    std::int16_t numbers[7] = {}; // six reds in any order, then the blue
};

struct Continuation {
    bool usable = false; // the source may be stored: it holds the anchor, or the history is empty
    std::string reason;  // when not usable, or when it adds nothing: one line
    std::vector<std::string> conflicts; // "期号 L：已存 …，来源 …"
    std::vector<std::string> gaps;      // where the source's run of draws breaks off
    std::vector<std::string> refused;   // draws the schedule rules out, "期号 L：why"

    struct Addition {
        std::int32_t period = 0;
        std::size_t draw = 0; // index into the source's draws
    };
    std::vector<Addition> additions; // draws to store after the anchor, in order
    std::vector<std::size_t> known;  // source draws the history holds with the same numbers
};

// Why the schedule rules the draw out by now, or empty: its label's number
// is above what the year can have drawn, or its date (when given) is not a
// draw day or its draw time has not come.
std::optional<std::string> ScheduleProblem(const SourceDraw& draw, const BeijingTime& now);

// history: the complete stored draws, ascending 总期数. draws: the source's,
// ascending label, each label once. anchorDate: the day of the last stored
// draw, when known: later draws of its year can number no more than the draw
// times since.
Continuation PlanContinuation(const std::vector<HistoryDraw>& history, const std::vector<SourceDraw>& draws,
                              const BeijingTime& now, const std::optional<CivilDate>& anchorDate = std::nullopt);

// "01 02 03 04 05 06+07", the reds in the order held.
std::string DrawNumbersText(const std::int16_t numbers[7]);

} // namespace cq
