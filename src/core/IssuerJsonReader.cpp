/*
 * Turns one parsed issuer announcement into a SourceReading for the given game. ReadIssuerJson
 * checks the envelope first: a parse error, a nonzero or missing state, or no result list fails
 * the whole reading. Each result element then goes through readRecord, which fills a SourceDraw
 * and gathers notes, and TakeRecord receives the draw together with the record's failure reason,
 * if any. A record's notes are attached only when it added a draw, and ok is set only once every
 * record has been handed over.
 */
#include "JsonValue.h"
#include "SourceFields.h"
#include "SourceReaders.h"

#include <algorithm>

namespace cq {

using namespace source;

namespace {

// A member given as text or as a JSON number; empty when absent or another kind.
std::optional<std::string> textOf(const JsonValue& object, std::string_view key)
{
    const JsonValue* v = object.find(key);
    // JSON numbers keep their written digits as text, so a number comes back as those digits;
    // bool, null, array and object members count as absent.
    if (v && (v->isString() || v->isNumber()))
        return v->text;
    return std::nullopt;
}

// "prizegrades": levels whose count is published. An empty count means the
// level is not published yet (1–6) or does not exist this draw (7); an empty
// amount beside a count means the amount is not published yet.
std::optional<std::string> readPrizes(const JsonValue& record, std::vector<PrizeTier>& prizes,
                                      std::vector<std::string>& notes)
{
    const JsonValue* grades = record.find("prizegrades");
    // A missing or null prizegrades leaves prizes empty without a problem, while any other kind
    // that is not a list fails the record.
    if (!grades || grades->kind == JsonValue::Kind::Null)
        return std::nullopt;
    if (!grades->isArray())
        return std::string("prizegrades 不是列表");
    for (const JsonValue& grade : grades->items) {
        const auto type = textOf(grade, "type");
        const auto level = type ? ReadCount(*type) : std::nullopt;
        // The level is checked before the count, so a grade with a bad type fails the record even
        // when its count is empty.
        if (!level || *level < 1 || *level > 7)
            return std::string("奖级 type 无效");
        const std::string count(TrimSpace(textOf(grade, "typenum").value_or("")));
        if (count.empty())
            continue;
        const auto winners = ReadCount(count);
        if (!winners)
            return "奖级 " + std::to_string(*level) + " 的注数“" + OneLine(count) + "”无效";
        // Only tiers already kept are compared, so a level whose earlier grade was skipped for an
        // empty or out-of-range count does not count as a duplicate.
        for (const PrizeTier& seen : prizes) {
            if (seen.level == *level)
                return "奖级 " + std::to_string(*level) + " 重复";
        }
        const std::string name = "奖级 " + std::to_string(*level);
        if (*winners > MaxAmount) {
            notes.push_back(name + " 的注数“" + OneLine(count) + "”超出范围，此奖级按未知处理");
            continue;
        }
        // An amount with a problem still keeps the tier, with its winners and whatever value
        // ReadAmount gave, plus a note.
        const Amount yuan = ReadAmount(textOf(grade, "typemoney").value_or(""));
        if (yuan.problem)
            notes.push_back(name + " 的每注奖金" + *yuan.problem + "，按未知处理");
        prizes.push_back({static_cast<int>(*level), *winners, yuan.value});
    }
    // Grades may arrive in any order, and the tiers leave sorted by level.
    std::sort(prizes.begin(), prizes.end(), [](const PrizeTier& a, const PrizeTier& b) { return a.level < b.level; });
    return std::nullopt;
}

// The amount of a member, with a note when it is there but unknown.
std::optional<std::int64_t> amountOf(const JsonValue& record, std::string_view key, const char* name,
                                     std::vector<std::string>& notes)
{
    const JsonValue* v = record.find(key);
    if (!v || v->kind == JsonValue::Kind::Null)
        return std::nullopt;
    // A present member of another kind, such as a bool or a list, gets a problem and so a note
    // rather than a failure.
    const Amount amount = v->isString() || v->isNumber() ? ReadAmount(v->text) : Amount{std::nullopt, "不是金额"};
    if (amount.problem)
        notes.push_back(name + *amount.problem + "，按未知处理");
    return amount.value;
}

std::optional<std::string> readRecord(const GameShape& shape, const JsonValue& record, SourceDraw& draw,
                                      std::vector<std::string>& notes)
{
    if (!record.isObject())
        return std::string("不是对象");
    const auto code = textOf(record, "code");
    const auto label = code ? ReadLabel(TrimSpace(*code)) : std::nullopt;
    if (!label)
        return std::string("期号 code 无效");
    draw.label = *label;
    const auto red = textOf(record, "red");
    const auto blue = textOf(record, "blue");
    // Red and blue are joined with | into the one open-code text that ReadOpenCode checks against
    // the shape. The message echoes both, with a missing one shown empty.
    if (!red || !blue || !ReadOpenCode(shape, *red + "|" + *blue, draw.numbers))
        return "号码“" + OneLine(red.value_or("") + "|" + blue.value_or("")) + "”无效";
    draw.date = DatePart(textOf(record, "date").value_or(""));
    draw.sales = amountOf(record, "sales", "销售额", notes);
    draw.pool = amountOf(record, "poolmoney", "奖池", notes);
    // A prize-grade problem becomes the record's reason even though the label, numbers and amounts
    // were already filled in.
    return readPrizes(record, draw.prizes, notes);
}

} // namespace

SourceReading ReadIssuerJson(const Game& game, const JsonParse& parsed, const CivilDate& today)
{
    SourceReading reading;
    reading.format = SourceFormat::IssuerJson;
    if (!parsed.value) {
        reading.error = "开奖公告：" + parsed.error;
        return reading;
    }
    const JsonValue& root = *parsed.value;
    const JsonValue* state = root.find("state");
    std::optional<std::int64_t> stateValue;
    // state may be a JSON number or a text. Text is trimmed and read by ReadCount, and any other
    // kind fails as missing.
    if (state && state->isNumber())
        stateValue = state->integer();
    else if (state && state->isString()) // "0" as text is the same answer
        stateValue = ReadCount(TrimSpace(state->text));
    if (!stateValue) {
        reading.error = "开奖公告：state 缺失或无效";
        return reading;
    }
    if (*stateValue != 0) {
        const auto message = textOf(root, "message");
        reading.error = "开奖公告查询失败（state " + std::to_string(*stateValue) + "）" +
                        (message && !TrimSpace(*message).empty() ? "：" + OneLine(*message) : std::string());
        return reading;
    }
    const JsonValue* result = root.find("result");
    if (!result || !result->isArray()) {
        reading.error = "开奖公告：缺少 result 列表";
        return reading;
    }
    if (const auto total = textOf(root, "total"))
        reading.total = ReadCount(TrimSpace(*total));
    for (std::size_t i = 0; i < result->items.size(); ++i) {
        const JsonValue& record = result->items[i];
        const auto code = record.isObject() ? textOf(record, "code") : std::nullopt;
        const std::string where = "记录 " + std::to_string(i + 1) + (code ? "（" + OneLine(*code, 12) + "）" : "");
        SourceDraw draw;
        std::vector<std::string> notes;
        const auto why = readRecord(game.shape, record, draw, notes);
        // The draw count before the call shows whether TakeRecord added this record, and that
        // decides below whether its notes are attached.
        const std::size_t kept = reading.draws.size();
        // A false return ends the reading at once with ok still false.
        if (!TakeRecord(game, reading, why, std::move(draw), where, today)) {
            reading.error = "开奖公告：" + TooManyRecords();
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
