#include "SourceFields.h"
#include "SourceReaders.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cq {

using namespace source;

namespace {

// 大乐透's table, one draw a line, 45 fields:
//   0 label, 1 date, 2–6 the fronts ascending, 7–8 the backs ascending,
//   9–15 the seven numbers in drawn order ("-" each while it was not
//   published), 16 sales, 17 the pool carried to the next draw,
//   18–35 (winners, yuan) for levels 1–9, 36–41 (winners, yuan) of 追加 on
//   levels 1–3 (the tickets bought with it and what it added to each),
//   42–44 the add-on game's figures.
// Zero stands for "not known"; a level the rules of the draw did not have is
// "0 0", and as the lowest level of every version of the rules is won in
// every draw, the levels the rules had are those up to the last one with a
// figure.
constexpr std::size_t FieldCount = 45;
constexpr std::size_t DrawnOrder = 9;
constexpr std::size_t Sales = 16;
constexpr std::size_t FirstLevel = 18;
constexpr int LevelColumns = 9;
constexpr std::size_t FirstZhuijia = 36;
constexpr int ZhuijiaLevels = 3;

// The line's fields, at most one more than a line has, so that a line of
// millions of fields costs no more than a wrong short one.
std::vector<std::string_view> splitBlanks(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < line.size() && tokens.size() <= FieldCount) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
            ++pos;
        if (pos > start)
            tokens.push_back(line.substr(start, pos - start));
    }
    return tokens;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The figures of a line beside its draw, kept to compare with the next line's.
struct Figures {
    std::int64_t sales = 0;
    std::int64_t pool = 0;
    std::array<std::int64_t, 2 * LevelColumns> levels{}; // winners and yuan of levels 1–9; -1 unknown
    bool operator==(const Figures&) const = default;
};

std::optional<std::string> readNumbers(const std::vector<std::string_view>& t, SourceDraw& draw)
{
    const GameShape& shape = DltShape;
    for (int k = 0; k < shape.columns(); ++k) {
        const auto ball = ReadBall(t[2 + static_cast<std::size_t>(k)]);
        if (!ball)
            return "号码“" + OneLine(t[2 + static_cast<std::size_t>(k)], 12) + "”无效";
        draw.numbers[k] = *ball;
    }
    SortNumbers(shape, draw.numbers);
    // The drawn order, where it was published, holds the same numbers.
    const auto order = t.begin() + DrawnOrder;
    if (std::all_of(order, order + shape.columns(), [](std::string_view f) { return f == "-"; }))
        return std::nullopt;
    std::int16_t drawn[7] = {};
    for (int k = 0; k < shape.columns(); ++k) {
        const auto ball = ReadBall(t[DrawnOrder + static_cast<std::size_t>(k)]);
        if (!ball)
            return "出球顺序“" + OneLine(t[DrawnOrder + static_cast<std::size_t>(k)], 12) + "”无效";
        drawn[k] = *ball;
    }
    SortNumbers(shape, drawn);
    if (!std::equal(drawn, drawn + shape.columns(), draw.numbers))
        return std::string("出球顺序与号码不符");
    return std::nullopt;
}

// What 追加 added on levels 1–3, for the levels the line has read: "0 0"
// publishes nothing (nobody bought the level with 追加, or the rules of the
// draw gave 追加 nothing there); tickets without an amount leave the amount
// unknown.
template <typename Known>
void readZhuijia(const std::vector<std::int64_t>& amounts, SourceDraw& draw, std::vector<std::string>& notes,
                 const Known& known)
{
    for (const PrizeTier& tier : draw.prizes) {
        if (tier.level > ZhuijiaLevels)
            break;
        const std::size_t i = FirstZhuijia - Sales + 2 * static_cast<std::size_t>(tier.level - 1);
        if (amounts[i] == 0 && amounts[i + 1] == 0)
            continue;
        const std::string name = "奖级 " + std::to_string(tier.level) + " 的追加";
        const bool winnersKnown = known(i, name + "注数");
        const bool yuanKnown = known(i + 1, name + "每注奖金");
        if (!winnersKnown)
            continue;
        if (amounts[i] == 0) {
            notes.push_back(name + "有每注奖金 " + std::to_string(amounts[i + 1]) + " 元却是 0 注，按未知处理");
            continue;
        }
        std::optional<std::int64_t> yuan;
        if (yuanKnown && amounts[i + 1] > 0)
            yuan = amounts[i + 1];
        else if (yuanKnown)
            notes.push_back(name + "有 " + std::to_string(amounts[i]) + " 注却没有每注奖金，按未知处理");
        draw.zhuijia.push_back({tier.level, amounts[i], yuan});
    }
}

std::optional<std::string> readLine(const std::vector<std::string_view>& t, SourceDraw& draw, Figures& figures,
                                    std::vector<std::string>& notes)
{
    if (t.size() > FieldCount)
        return "字段数超过 " + std::to_string(FieldCount) + " 个";
    if (t.size() != FieldCount)
        return "字段数 " + std::to_string(t.size()) + " 不对（应为 " + std::to_string(FieldCount) + "）";
    const auto label = ReadLabel(t[0]);
    if (!label)
        return "期号“" + OneLine(t[0], 12) + "”无效";
    draw.label = *label;
    draw.date = DatePart(t[1]);
    if (auto why = readNumbers(t, draw))
        return why;
    // An amount beyond MaxAmount is no real figure: it is unknown (-1 here).
    std::vector<std::int64_t> amounts;
    for (std::size_t i = Sales; i < t.size(); ++i) {
        if (!allDigits(t[i]))
            return "金额或注数“" + OneLine(t[i], 20) + "”无效";
        amounts.push_back(ReadAmount(t[i]).value.value_or(-1));
    }
    const auto known = [&](std::size_t i, const std::string& name) {
        if (amounts[i] < 0)
            notes.push_back(name + "“" + OneLine(t[Sales + i], 24) + "”超出金额的范围，按未知处理");
        return amounts[i] >= 0;
    };
    if (known(0, "销售额") && amounts[0] > 0)
        draw.sales = amounts[0];
    if (known(1, "奖池") && amounts[1] > 0)
        draw.pool = amounts[1];
    figures.sales = amounts[0];
    figures.pool = amounts[1];
    const std::size_t first = FirstLevel - Sales;
    std::copy_n(amounts.begin() + static_cast<std::ptrdiff_t>(first), figures.levels.size(), figures.levels.begin());

    int levels = 0;
    for (int level = 1; level <= LevelColumns; ++level) {
        const std::size_t i = first + 2 * static_cast<std::size_t>(level - 1);
        if (amounts[i] != 0 || amounts[i + 1] != 0)
            levels = level;
    }
    for (int level = 1; level <= levels; ++level) {
        const std::size_t i = first + 2 * static_cast<std::size_t>(level - 1);
        const std::string name = "奖级 " + std::to_string(level);
        const bool winnersKnown = known(i, name + " 的注数");
        const bool yuanKnown = known(i + 1, name + " 的每注奖金");
        if (!winnersKnown)
            continue;
        // Nobody winning a level is written "0 0": a count of 0 beside an
        // amount is a slip, and the level's count is not known.
        if (amounts[i] == 0 && amounts[i + 1] > 0) {
            notes.push_back(name + " 有每注奖金 " + std::to_string(amounts[i + 1]) + " 元却是 0 注，按未知处理");
            continue;
        }
        draw.prizes.push_back(
            {level, amounts[i], yuanKnown ? std::optional<std::int64_t>(amounts[i + 1]) : std::nullopt});
    }
    // A higher level never pays less a ticket than a lower one: an amount
    // below the next paid level's is a slip, and is not known.
    for (std::size_t p = 0; p + 1 < draw.prizes.size(); ++p) {
        PrizeTier& tier = draw.prizes[p];
        const auto lower = std::find_if(draw.prizes.begin() + static_cast<std::ptrdiff_t>(p) + 1, draw.prizes.end(),
                                        [](const PrizeTier& l) { return l.yuanPerTicket.value_or(0) > 0; });
        if (tier.yuanPerTicket.value_or(0) > 0 && lower != draw.prizes.end() &&
            *tier.yuanPerTicket < *lower->yuanPerTicket) {
            notes.push_back("奖级 " + std::to_string(tier.level) + " 的每注奖金 " +
                            std::to_string(*tier.yuanPerTicket) + " 元少于奖级 " + std::to_string(lower->level) +
                            " 的 " + std::to_string(*lower->yuanPerTicket) + " 元，按未知处理");
            tier.yuanPerTicket.reset();
        }
    }
    readZhuijia(amounts, draw, notes, known);
    return std::nullopt;
}

// A line whose prize table repeats the line above's is a copy of it: no two
// draws have the same winners and amounts at every level. Its table, and its
// sales and pool where they repeat too, are not known.
void dropCopiedFigures(SourceDraw& draw, const Figures& figures, const Figures& above, std::int32_t aboveLabel,
                       std::vector<std::string>& notes)
{
    const bool anyPrize =
        std::any_of(figures.levels.begin(), figures.levels.end(), [](std::int64_t v) { return v > 0; });
    if (!anyPrize || figures.levels != above.levels)
        return;
    std::vector<std::string> copied;
    if (figures.sales > 0 && figures.sales == above.sales) {
        draw.sales.reset();
        copied.push_back("销售额");
    }
    if (figures.pool > 0 && figures.pool == above.pool) {
        draw.pool.reset();
        copied.push_back("奖池");
    }
    copied.push_back("奖级");
    draw.prizes.clear();
    draw.zhuijia.clear();
    std::string what;
    for (std::size_t i = 0; i < copied.size(); ++i)
        what += (i == 0 ? "" : i + 1 == copied.size() ? "和" : "、") + copied[i];
    notes.push_back(what + "与上一行（" + std::to_string(aboveLabel) + "）相同，按未知处理");
}

} // namespace

SourceReading ReadDltPlainTextTable(std::string_view bytes, const CivilDate& today)
{
    SourceReading reading;
    reading.format = SourceFormat::PlainTextTable;
    std::string_view text = WithoutBom(bytes);
    std::size_t lineNumber = 0;
    std::optional<std::pair<std::int32_t, Figures>> above; // the last line read whole
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimSpace(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Blank lines, and a heading without digits, carry no draw.
        if (std::none_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        SourceDraw draw;
        Figures figures;
        std::vector<std::string> notes;
        const std::string where = LineWhere(lineNumber);
        const auto why = readLine(splitBlanks(line), draw, figures, notes);
        if (!why && above)
            dropCopiedFigures(draw, figures, above->second, above->first, notes);
        if (!why)
            above.emplace(draw.label, figures);
        const std::size_t kept = reading.draws.size();
        if (!TakeRecord(DltGame(), reading, why, std::move(draw), where, today)) {
            reading.error = TooManyRecords();
            return reading;
        }
        if (reading.draws.size() > kept) {
            for (const std::string& note : notes)
                Note(reading, where + "：" + note);
        }
    }
    reading.ok = true;
    return reading;
}

} // namespace cq
