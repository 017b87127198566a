#include "PrizeRules.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

namespace cq {

namespace {

constexpr std::string_view levelNames[] = {"",       "一等奖", "二等奖", "三等奖", "四等奖",
                                           "五等奖", "六等奖", "七等奖", "八等奖", "九等奖"};

// One level as the tables below write it: its matches, its amount (empty:
// floating), the percent 追加 adds and the amount after a large pool.
struct LevelRow {
    LevelRow(std::initializer_list<PrizeMatch> matches, std::optional<std::int64_t> yuan, int zhuijiaPercent = 0,
              std::optional<std::int64_t> raisedYuan = std::nullopt)
    {
        assert(matches.size() <= rule.matches.size());
        std::copy(matches.begin(), matches.end(), rule.matches.begin());
        rule.matchCount = static_cast<int>(matches.size());
        rule.yuan = yuan;
        rule.zhuijiaPercent = zhuijiaPercent;
        rule.raisedYuan = raisedYuan;
    }
    PrizeLevelRule rule;
};
constexpr std::optional<std::int64_t> Floating;

PrizeRule makeRule(const Game& game, std::int32_t firstLabel, std::initializer_list<LevelRow> levels)
{
    PrizeRule rule;
    rule.firstLabel = firstLabel;
    rule.ticketYuan = game.ticketYuan;
    rule.zhuijiaTicketYuan = game.zhuijiaYuan;
    for (const LevelRow& row : levels) {
        PrizeLevelRule& l = rule.level[static_cast<std::size_t>(++rule.levels)];
        l = row.rule;
        l.name = levelNames[rule.levels];
    }
    return rule;
}

std::vector<PrizeRule> ssqRules()
{
    const Game& ssq = SsqGame();
    PrizeRule rule = makeRule(ssq, ssq.firstYear * 1000 + 1,
                              {
                                  {{{6, 1}}, Floating},
                                  {{{6, 0}}, Floating},
                                  {{{5, 1}}, 3000},
                                  {{{5, 0}, {4, 1}}, 200},
                                  {{{4, 0}, {3, 1}}, 10},
                                  {{{2, 1}, {1, 1}, {0, 1}}, 5},
                                  {{{3, 0}}, Floating}, // such as 福运奖
                              });
    PrizeLevelRule& temporary = rule.level[7];
    temporary.name = "临时奖";
    temporary.onlyWhenListed = true;
    rule.tableWinsOverFixed = false;
    return {rule};
}

// Each version from the first draw whose published table shows it. The match
// conditions of versions 1–3 and the 追加 shares are the rule texts'; those of
// versions 4 and 5 and version 5's pool threshold are read off published
// winner counts and amounts, as is the 80 % 追加 of versions 4–5.
std::vector<PrizeRule> dltRules()
{
    const Game& dlt = DltGame();
    // Versions 1 and 2 share one rule text; its 追加 (60 % on levels 1–3, 50 %
    // on the fixed levels 4–7, none on 8) is taken for version 1 as well,
    // whose tables show 追加 on levels 1–3 only.
    auto eightLevels = [&](std::int32_t first, std::int64_t fifth, std::int64_t sixth) {
        return makeRule(dlt, first,
                        {
                            {{{5, 2}}, Floating, 60},
                            {{{5, 1}}, Floating, 60},
                            {{{5, 0}}, Floating, 60},
                            {{{4, 2}}, 3000, 50},
                            {{{4, 1}}, fifth, 50},
                            {{{4, 0}, {3, 2}}, sixth, 50},
                            {{{3, 1}, {2, 2}}, 10, 50},
                            {{{3, 0}, {1, 2}, {2, 1}, {0, 2}}, 5},
                        });
    };
    PrizeRule v5 = makeRule(dlt, 2026014,
                            {
                                {{{5, 2}}, Floating, 80},
                                {{{5, 1}}, Floating, 80},
                                {{{5, 0}, {4, 2}}, 5000, 0, 6666},
                                {{{4, 1}}, 300, 0, 380},
                                {{{3, 2}, {4, 0}}, 150, 0, 200},
                                {{{3, 1}, {2, 2}}, 15, 0, 18},
                                {{{3, 0}, {2, 1}, {1, 2}, {0, 2}}, 5, 0, 7},
                            });
    v5.raisedFromPool = 800'000'000;
    return {
        eightLevels(2007001, 500, 200),
        eightLevels(2010015, 600, 100),
        makeRule(dlt, 2014052,
                 {
                     {{{5, 2}}, Floating, 60},
                     {{{5, 1}}, Floating, 60},
                     {{{5, 0}, {4, 2}}, Floating, 60},
                     {{{4, 1}, {3, 2}}, 200, 50},
                     {{{4, 0}, {3, 1}, {2, 2}}, 10, 50},
                     {{{3, 0}, {2, 1}, {1, 2}, {0, 2}}, 5},
                 }),
        makeRule(dlt, 2019019,
                 {
                     {{{5, 2}}, Floating, 80},
                     {{{5, 1}}, Floating, 80},
                     {{{5, 0}}, 10000},
                     {{{4, 2}}, 3000},
                     {{{4, 1}}, 300},
                     {{{3, 2}}, 200},
                     {{{4, 0}}, 100},
                     {{{3, 1}, {2, 2}}, 15},
                     {{{3, 0}, {2, 1}, {1, 2}, {0, 2}}, 5},
                 }),
        v5,
    };
}

} // namespace

std::span<const PrizeRule> PrizeRulesOf(const Game& game)
{
    static const std::vector<PrizeRule> ssq = ssqRules();
    static const std::vector<PrizeRule> dlt = dltRules();
    return game.id == GameId::Dlt ? dlt : ssq;
}

const PrizeRule& PrizeRuleFor(const Game& game, std::int32_t label)
{
    const std::span<const PrizeRule> rules = PrizeRulesOf(game);
    const auto after = std::upper_bound(rules.begin(), rules.end(), label,
                                        [](std::int32_t l, const PrizeRule& r) { return l < r.firstLabel; });
    return after == rules.begin() ? rules.front() : *(after - 1);
}

const PrizeRule& RuleWithMostLevels(const Game& game)
{
    const std::span<const PrizeRule> rules = PrizeRulesOf(game);
    return *std::max_element(rules.begin(), rules.end(),
                             [](const PrizeRule& a, const PrizeRule& b) { return a.levels < b.levels; });
}

} // namespace cq
