/*
 * Checks one source draw before it is kept: first the label's year and number, then the fronts and
 * the backs each as a run, then the date, returning the first problem as a message.
 */
#include "SourceDraw.h"

#include "SourceFields.h"

namespace cq {

namespace {

// Why a run of numbers of one kind cannot be a draw's: out of 1..max,
// repeated or not ascending.
std::optional<std::string> checkKind(const std::int16_t* numbers, int count, int max, std::string_view name)
{
    // Equal neighbours are reported as a repeat before order is tested, so 5, 5 reads as repeated
    // rather than out of order.
    const std::string kind(name);
    for (int k = 0; k < count; ++k) {
        if (numbers[k] < 1 || numbers[k] > max)
            return kind + " " + std::to_string(numbers[k]) + " 不在 1–" + std::to_string(max) + " 之内";
        if (k > 0 && numbers[k] == numbers[k - 1])
            return kind + " " + std::to_string(numbers[k]) + " 重复";
        if (k > 0 && numbers[k] < numbers[k - 1])
            return kind + "未按升序排列";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckSourceDraw(const Game& game, const SourceDraw& draw, const CivilDate& today)
{
    const int year = draw.label / 1000;
    const int number = draw.label % 1000;
    if (year < game.firstYear || year > today.year)
        return "期号年份不在 " + std::to_string(game.firstYear) + "–" + std::to_string(today.year) + " 之内";
    // 200 is a fixed bound on the draw number, not the game's schedule; ScheduleProblem applies
    // the schedule.
    if (number < 1 || number > 200)
        return "期号中的期数不在 1–200 之内";
    const GameShape& shape = game.shape;
    if (auto why = checkKind(draw.numbers, shape.frontCount, shape.frontMax, game.frontName))
        return why;
    if (auto why = checkKind(draw.numbers + shape.frontCount, shape.backCount, shape.backMax, game.backName))
        return why;
    if (!draw.date.empty()) {
        const auto date = ParseIsoDate(draw.date);
        if (!date)
            return "开奖日期 " + source::OneLine(draw.date, 30) + " 无效";
        if (*date > today)
            return "开奖日期 " + draw.date + " 晚于今天";
        // A date must fall in the label's year, so 2026001 dated in the previous December is
        // rejected.
        if (date->year != year)
            return "开奖日期 " + draw.date + " 不在期号的年份";
    }
    return std::nullopt;
}

} // namespace cq
