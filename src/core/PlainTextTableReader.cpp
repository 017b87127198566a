#include "SourceFields.h"
#include "SourceReaders.h"

#include <algorithm>
#include <vector>

namespace cq {

using namespace source;

namespace {

// The line's fields, at most one more than a line may have (31), so that a
// line of millions of fields costs no more than a wrong short one.
std::vector<std::string_view> splitBlanks(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < line.size() && tokens.size() <= 31) {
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

// Columns: label, date, six reds ascending, blue, the six reds in drawn
// order, sales, pool, then (winners, yuan) for levels 1–6 and, when one was
// paid, a seventh pair for the temporary level. Zero stands for "not known".
std::optional<std::string> readLine(const std::vector<std::string_view>& t, SourceDraw& draw,
                                    std::vector<std::string>& notes)
{
    if (t.size() > 31)
        return std::string("字段数超过 31 个");
    if (t.size() != 17 && t.size() != 29 && t.size() != 31)
        return "字段数 " + std::to_string(t.size()) + " 不对（应为 17、29 或 31）";
    const auto label = ReadLabel(t[0]);
    if (!label)
        return "期号“" + OneLine(t[0], 12) + "”无效";
    draw.label = *label;
    draw.date = DatePart(t[1]);
    // 双色球's table: its reds and blue, then the reds in drawn order.
    constexpr GameShape shape = SsqShape;
    constexpr int reds = shape.frontCount;
    constexpr int drawnAt = 2 + shape.columns();
    std::int16_t drawn[reds] = {};
    for (int k = 0; k < shape.columns(); ++k) {
        const auto ball = ReadBall(t[2 + static_cast<std::size_t>(k)]);
        if (!ball)
            return "号码“" + OneLine(t[2 + static_cast<std::size_t>(k)], 12) + "”无效";
        draw.numbers[k] = *ball;
    }
    SortNumbers(shape, draw.numbers);
    for (int k = 0; k < reds; ++k) {
        const auto ball = ReadBall(t[drawnAt + static_cast<std::size_t>(k)]);
        if (!ball)
            return "出球顺序“" + OneLine(t[drawnAt + static_cast<std::size_t>(k)], 12) + "”无效";
        drawn[k] = *ball;
    }
    std::sort(drawn, drawn + reds);
    const bool drawnUnknown = std::all_of(drawn, drawn + reds, [](std::int16_t n) { return n == 0; });
    if (!drawnUnknown && !std::equal(drawn, drawn + reds, draw.numbers))
        return std::string("出球顺序与红球不符");
    // An amount beyond MaxAmount is no real figure: it is unknown (-1 here).
    std::vector<std::int64_t> amounts;
    for (std::size_t i = 15; i < t.size(); ++i) {
        if (!std::all_of(t[i].begin(), t[i].end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "金额或注数“" + OneLine(t[i], 20) + "”无效";
        const Amount amount = ReadAmount(t[i]);
        amounts.push_back(amount.value.value_or(-1));
    }
    const auto column = [&](std::size_t i, const std::string& name) {
        if (amounts[i] < 0)
            notes.push_back(name + "“" + OneLine(t[15 + i], 24) + "”超出金额的范围，按未知处理");
    };
    column(0, "销售额");
    column(1, "奖池");
    if (amounts[0] > 0)
        draw.sales = amounts[0];
    if (amounts[1] > 0)
        draw.pool = amounts[1];
    const bool noPrizes = std::all_of(amounts.begin() + 2, amounts.end(), [](std::int64_t v) { return v == 0; });
    if (!noPrizes) {
        for (std::size_t i = 2; i + 1 < amounts.size(); i += 2) {
            const int level = static_cast<int>(i / 2);
            const std::string name = "奖级 " + std::to_string(level);
            column(i, name + " 的注数");
            column(i + 1, name + " 的每注奖金");
            if (amounts[i] >= 0)
                draw.prizes.push_back(
                    {level, amounts[i],
                     amounts[i + 1] >= 0 ? std::optional<std::int64_t>(amounts[i + 1]) : std::nullopt});
        }
    }
    return std::nullopt;
}

} // namespace

SourceReading ReadPlainTextTable(std::string_view bytes, const CivilDate& today)
{
    SourceReading reading;
    reading.format = SourceFormat::PlainTextTable;
    std::string_view text = WithoutBom(bytes);
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimSpace(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Blank lines, and a heading without digits, carry no draw.
        if (std::none_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        SourceDraw draw;
        std::vector<std::string> notes;
        const std::string where = LineWhere(lineNumber);
        const auto why = readLine(splitBlanks(line), draw, notes);
        const std::size_t kept = reading.draws.size();
        if (!TakeRecord(SsqGame(), reading, why, std::move(draw), where, today)) {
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
