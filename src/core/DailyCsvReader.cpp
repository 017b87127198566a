#include "SourceFields.h"
#include "SourceReaders.h"

#include <algorithm>
#include <vector>

namespace cq {

using namespace source;

namespace {

constexpr std::string_view kHeader[] = {"term", "draw_time", "draw_result", "front_numbers", "back_numbers"};

// A record keeps at most this many fields (one more than a record's five); the
// rest are only counted, so a line of millions of commas costs no memory.
constexpr std::size_t KeptFields = 6;

struct CsvRecord {
    std::size_t line = 0; // where the record starts
    std::vector<std::string> fields; // the first KeptFields fields
    std::size_t fieldCount = 1;
    std::optional<std::string> error;
};

// RFC 4180 records: fields separated by commas, a field in double quotes may
// hold commas, line breaks and doubled quotes. A malformed record is skipped
// to the end of its line so the next record still reads.
class CsvRecords {
public:
    explicit CsvRecords(std::string_view text) : text_(text) {}

    bool next(CsvRecord& record)
    {
        if (pos_ >= text_.size())
            return false;
        record = CsvRecord{line_, {std::string()}, 1, std::nullopt};
        for (;;) {
            if (pos_ >= text_.size())
                return true;
            const char c = text_[pos_];
            if (c == '\n' || c == '\r') {
                endLine();
                return true;
            }
            if (c == ',') {
                if (record.fields.size() < KeptFields)
                    record.fields.emplace_back();
                else
                    record.fields.back().clear();
                ++record.fieldCount;
                ++pos_;
            } else if (c == '"' && record.fields.back().empty() && !quotedBefore_) {
                if (!quoted(record.fields.back())) {
                    record.error = "引号没有结束";
                    return true;
                }
                quotedBefore_ = true;
                if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r')
                    return skipLine(record, "引号后还有字符");
                continue;
            } else if (c == '"') {
                return skipLine(record, "字段中间有引号");
            } else {
                record.fields.back().push_back(c);
                ++pos_;
            }
            quotedBefore_ = false;
        }
    }

private:
    void endLine()
    {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
        quotedBefore_ = false;
    }

    bool skipLine(CsvRecord& record, const char* why)
    {
        record.error = why;
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r')
            ++pos_;
        if (pos_ < text_.size())
            endLine();
        quotedBefore_ = false;
        return true;
    }

    // From the opening quote to past the closing one; false at the end of the text.
    bool quoted(std::string& field)
    {
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size())
                return false;
            const char c = text_[pos_++];
            if (c == '"') {
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field.push_back('"');
                    ++pos_;
                    continue;
                }
                return true;
            }
            if (c == '\n')
                ++line_;
            field.push_back(c);
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    bool quotedBefore_ = false; // the field being read was quoted and is complete
};

// "['01', '04', '16']" → the numbers; empty when the text is no such list.
std::optional<std::vector<std::int16_t>> readList(std::string_view text)
{
    text = TrimSpace(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    text = TrimSpace(text.substr(1, text.size() - 2));
    std::vector<std::int16_t> numbers;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view item = TrimSpace(text.substr(0, comma));
        if (item.size() >= 2 && (item.front() == '\'' || item.front() == '"') && item.back() == item.front())
            item = item.substr(1, item.size() - 2);
        const auto ball = ReadBall(item);
        if (!ball)
            return std::nullopt;
        numbers.push_back(*ball);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return numbers;
}

std::optional<std::string> readRecord(const GameShape& shape, const CsvRecord& record, SourceDraw& draw)
{
    if (record.error)
        return *record.error;
    if (record.fieldCount != 5)
        return "字段数 " + std::to_string(record.fieldCount) + " 不对（应为 5）";
    const auto label = ReadLabel(TrimSpace(record.fields[0]));
    if (!label)
        return "期号“" + OneLine(record.fields[0], 12) + "”无效";
    draw.label = *label;
    draw.date = DatePart(record.fields[1]);
    if (!ReadOpenCode(shape, TrimSpace(record.fields[2]), draw.numbers))
        return "号码“" + OneLine(record.fields[2]) + "”无效";
    // The two list columns repeat the numbers; a row where they disagree is damaged.
    const auto sameAs = [&](std::optional<std::vector<std::int16_t>> list, int first, int count) {
        if (!list || list->size() != static_cast<std::size_t>(count))
            return false;
        std::sort(list->begin(), list->end());
        return std::equal(list->begin(), list->end(), draw.numbers + first);
    };
    if (!sameAs(readList(record.fields[3]), 0, shape.frontCount))
        return std::string("front_numbers 与 draw_result 不符");
    if (!sameAs(readList(record.fields[4]), shape.frontCount, shape.backCount))
        return std::string("back_numbers 与 draw_result 不符");
    return std::nullopt;
}

bool isBlank(const CsvRecord& record)
{
    return !record.error && record.fieldCount == 1 && TrimSpace(record.fields[0]).empty();
}

} // namespace

SourceReading ReadDailyCsv(const Game& game, std::string_view bytes, const CivilDate& today)
{
    SourceReading reading;
    reading.format = SourceFormat::DailyCsv;
    CsvRecords records(WithoutBom(bytes));
    CsvRecord record;
    if (!records.next(record) || record.error || !std::equal(record.fields.begin(), record.fields.end(),
                                                             std::begin(kHeader), std::end(kHeader))) {
        reading.error = "开奖 CSV 的表头不对";
        return reading;
    }
    while (records.next(record)) {
        if (isBlank(record))
            continue;
        SourceDraw draw;
        const std::string where = LineWhere(record.line);
        const auto why = readRecord(game.shape, record, draw);
        if (!TakeRecord(game, reading, why, std::move(draw), where, today)) {
            reading.error = TooManyRecords();
            return reading;
        }
    }
    reading.ok = true;
    return reading;
}

} // namespace cq
