/*
 * Exercises ReadSourceDraws, RecogniseSourceFormat and CheckSourceDraw on recorded source bodies
 * under CQ_TEST_DATA_DIR and on inline daily CSV, plain-text tables, mirror text, issuer JSON and
 * draw-list XML. A reference history CSV is loaded into a label-keyed map so draws read from a
 * source can be compared with it number by number and date by date. Each test passes bytes plus
 * the fixed kToday and inspects the SourceReading: ok and error for whole-body failures, draws in
 * ascending label order, rejected lines for records left out, notes for amounts read as unknown,
 * and repeatConflicts and suspects for doubtful records. Limits such as MaxSourceRecords,
 * MaxRejectedLines, MaxSourceJsonBytes and MaxAmount are probed by building bodies just past them.
 */
#include "core/SourceReading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace cq;

namespace {

// Fixed "today" passed to every read and check, so date rejections do not depend on the clock; a
// draw dated the day after it is refused as later than today.
const CivilDate kToday{2026, 8, 22};

// Opened in binary so line endings and a byte-order mark reach the reader unchanged; a file that
// cannot be opened gives an empty string, which the later size and content assertions then catch.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One reference draw: the date exactly as the history file writes it and the seven numbers in file
// order, six reds then the blue, matching the layout of SourceDraw::numbers.
struct HistoryRow {
    std::string date;
    std::array<std::int16_t, 7> numbers{};
};

// label → date and numbers, from the project's real history (label,date,reds,blue).
std::map<std::int32_t, HistoryRow> realHistory()
{
    // A map keeps lookups by draw label and makes iteration run in ascending label order; a label
    // repeated in the file would overwrite its earlier row.
    std::map<std::int32_t, HistoryRow> rows;
    std::istringstream in(readFile(CQ_TEST_DATA_DIR "/ssq-history.csv"));
    std::string line;
    // Skipping the heading matters because std::stoi throws on non-numeric text such as column
    // names, which would end the test with an exception.
    std::getline(in, line); // heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string label, field;
        std::getline(fields, label, ',');
        // operator[] creates the row first, and the date and numbers are then read straight into
        // it.
        HistoryRow& row = rows[std::stoi(label)];
        std::getline(fields, row.date, ',');
        // Exactly seven comma-separated fields are read, one per array slot, so the reference
        // numbers line up with numbersOf.
        for (auto& n : row.numbers) {
            std::getline(fields, field, ',');
            n = static_cast<std::int16_t>(std::stoi(field));
        }
    }
    return rows;
}

// Copies the draw's built-in array into a std::array so it can be compared with == and printed by
// gtest against HistoryRow::numbers.
std::array<std::int16_t, 7> numbersOf(const SourceDraw& d)
{
    std::array<std::int16_t, 7> out{};
    std::copy(std::begin(d.numbers), std::end(d.numbers), out.begin());
    return out;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // With position 0, compare never throws; a text shorter than the prefix just compares unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

TEST(SourceReading, DailyCsvMirrorAgreesWithTheRealHistory)
{
    const auto history = realHistory();
    // The recorded daily mirror CSV: its labels are five digits, and each must come back widened
    // to the seven-digit labels of the history.
    const SourceReading r = ReadSourceDraws(readFile(CQ_TEST_DATA_DIR "/sources/daily-mirror-ssq_history.csv"), kToday);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.format, SourceFormat::DailyCsv);
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only when rejected is non-empty.
    EXPECT_TRUE(r.rejected.empty()) << r.rejected.front();
    ASSERT_EQ(r.draws.size(), 3493u);
    EXPECT_EQ(r.draws.front().label, 2003001);
    EXPECT_EQ(r.draws.back().label, 2026096);
    int otherDates = 0;
    for (std::size_t i = 0; i < r.draws.size(); ++i) {
        const SourceDraw& d = r.draws[i];
        // Strictly increasing labels show both the ascending sort and that no label is returned
        // twice.
        if (i > 0) {
            EXPECT_LT(r.draws[i - 1].label, d.label);
        }
        // Every draw must exist in the reference history; a missing label stops the test there
        // rather than dereferencing end().
        const auto it = history.find(d.label);
        ASSERT_NE(it, history.end()) << d.label;
        EXPECT_EQ(numbersOf(d), it->second.numbers) << d.label;
        // The bool converts to 0 or 1, so this counts draws whose date differs from the history
        // while their numbers still match.
        otherDates += d.date != it->second.date;
        // The daily CSV carries no prize data, so every draw comes back with an empty prize list.
        EXPECT_TRUE(d.prizes.empty());
    }
    EXPECT_EQ(otherDates, 4); // the mirror's own dating of four early draws
}

TEST(SourceReading, IssuerAnswerGivesDrawsWithPrizeTables)
{
    const auto history = realHistory();
    const SourceReading r =
        ReadSourceDraws(readFile(CQ_TEST_DATA_DIR "/sources/issuer-findDrawNotice-2025062-2025063.json"), kToday);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.format, SourceFormat::IssuerJson);
    // total echoes the answer's own total field, not the two draws actually read from this page.
    EXPECT_EQ(r.total, 1870);
    ASSERT_EQ(r.draws.size(), 2u);
    for (const SourceDraw& d : r.draws) {
        EXPECT_EQ(numbersOf(d), history.at(d.label).numbers) << d.label;
        EXPECT_EQ(d.date, history.at(d.label).date) << d.label;
        ASSERT_EQ(d.prizes.size(), 6u) << "an empty type 7 is no level";
    }
    const SourceDraw& first = r.draws[0]; // ascending although the answer is newest first
    EXPECT_EQ(first.label, 2025062);
    // sales and pool are optional amounts; comparing with a plain integer checks both that a value
    // is present and what it is.
    EXPECT_EQ(first.sales, 353685018);
    EXPECT_EQ(first.pool, 2367795314);
    // PrizeTier is level, winner count and per-win amount: level 1 here had 6 winners at 8384899
    // each.
    EXPECT_EQ(first.prizes[0], (PrizeTier{1, 6, 8384899}));
    EXPECT_EQ(first.prizes[1], (PrizeTier{2, 115, 220754}));
    EXPECT_EQ(first.prizes[5], (PrizeTier{6, 7921545, 5}));
    EXPECT_EQ(r.draws[1].prizes[0], (PrizeTier{1, 12, 7110664}));
}

TEST(SourceReading, IssuerPrizeAmountsWithNotesGapsAndATemporaryLevel)
{
    // Issuer JSON with a leading weekday in the date, an empty sales string, a prize amount
    // followed by a note, empty count and amount fields, a level 7 and, in the second record, a
    // type given as text and a count given as a number.
    const std::string json = R"json({"state":0,"message":"查询成功","total":2,"result":[
      {"code":"2026031","date":"2026-03-17(二)","red":"33,06,13,14,23,31","blue":"01","sales":"","poolmoney":"2046143432",
       "prizegrades":[{"type":1,"typenum":"10","typemoney":"5250000（含加奖250000）"},
                      {"type":2,"typenum":"88","typemoney":""},
                      {"type":3,"typenum":"","typemoney":""},
                      {"type":7,"typenum":"3021","typemoney":"1,000"}]},
      {"code":"2026032","date":"2026-03-19(四)","red":"01,02,03,04,05,06","blue":"16",
       "prizegrades":[{"type":1,"typenum":"0","typemoney":"0"},{"type":"2","typenum":5,"typemoney":"8"}]}]})json";
    const SourceReading r = ReadSourceDraws(json, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.draws.size(), 2u);
    const SourceDraw& a = r.draws[0];
    // Reds are sorted ascending and leading zeros dropped: "33,06,13,14,23,31" with blue "01"
    // becomes 6,13,14,23,31,33 and 1.
    EXPECT_EQ(numbersOf(a), (std::array<std::int16_t, 7>{6, 13, 14, 23, 31, 33, 1}));
    // The parenthesised weekday after the date is removed, leaving the plain year-month-day form.
    EXPECT_EQ(a.date, "2026-03-17");
    // An empty sales string is read as unknown rather than as zero.
    EXPECT_FALSE(a.sales.has_value());
    // "5250000（含加奖250000）" reads as 5250000, ignoring the note after the number; level 2's empty
    // amount becomes unknown while its count 88 is kept; level 3, empty in both fields, is
    // dropped; level 7's "1,000" reads as 1000.
    EXPECT_EQ(a.prizes, (std::vector<PrizeTier>{{1, 10, 5250000}, {2, 88, std::nullopt}, {7, 3021, 1000}}));
    // Zero winners at zero each is still a level, and a type or count given as text or as a JSON
    // number is read alike.
    EXPECT_EQ(r.draws[1].prizes, (std::vector<PrizeTier>{{1, 0, 0}, {2, 5, 8}}));
}

TEST(SourceReading, DrawListXmlInAnyOrderWithFiveDigitLabels)
{
    // Rows in mixed order, a five-digit and a seven-digit label, single and double quotes, a
    // self-closing and an explicit end tag, a comment, and one row with only five reds.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xml>\n"
                            "<row expect=\"26073\" opencode=\"21,10,13,16,19,09|08\" opentime=\"2026-06-28 21:15:00\"/>\n"
                            "<!-- a comment -->\n"
                            "<row expect=\"2026071\" opencode=\"01,02,03,04,05,06|16\" opentime=\"2026-06-23 21:15:00\"></row>\n"
                            "<row expect='26072' opencode='05,06,07,08,09,10|01' opentime='2026-06-25 21:15:00' />\n"
                            "<row expect=\"26074\" opencode=\"01,02,03,04,05|07\" opentime=\"2026-06-30 21:15:00\"/>\n"
                            "</xml>\n";
    const SourceReading r = ReadSourceDraws(xml, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.format, SourceFormat::DrawListXml);
    // The five-red row 26074 is rejected, leaving three draws.
    ASSERT_EQ(r.draws.size(), 3u);
    // Five-digit labels gain the century, 26073 becoming 2026073, and the draws come back
    // ascending regardless of their order in the document.
    EXPECT_EQ(r.draws[0].label, 2026071);
    EXPECT_EQ(r.draws[1].label, 2026072);
    EXPECT_EQ(r.draws[2].label, 2026073);
    // Reds written as 21,10,13,16,19,09 come back sorted as 9,10,13,16,19,21, with blue 8 last.
    EXPECT_EQ(numbersOf(r.draws[2]), (std::array<std::int16_t, 7>{9, 10, 13, 16, 19, 21, 8}));
    // The time of day after the date is dropped.
    EXPECT_EQ(r.draws[2].date, "2026-06-28");
    ASSERT_EQ(r.rejected.size(), 1u);
    EXPECT_TRUE(startsWith(r.rejected[0], "第 7 行")) << r.rejected[0];
}

TEST(SourceReading, DrawListXmlDecodesReferencesAndNeverExpandsEntities)
{
    // A character reference is an ordinary comma; a DOCTYPE with an internal
    // subset is skipped, and its entities (here the start of a "billion
    // laughs") stay unexpanded text, so the row that uses one is only invalid.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE xml [\n"
        "  <!ENTITY lol \"lol\">\n"
        "  <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        "  <!ENTITY ext SYSTEM \"file:///etc/passwd\">\n"
        "]>\n"
        "<xml>\n"
        "<row expect=\"26071\" opencode=\"01&#44;02,03,04,05,&#x30;6|16\" opentime=\"2026-06-23\"/>\n"
        "<row expect=\"26072\" opencode=\"&lol2;\"/>\n"
        "<row expect=\"26073\" opencode=\"&ext;\"/>\n"
        "<row expect=\"2607&#51;\" opencode=\"09,10,13,16,19,21|08\" opentime=\"2026-06-28 &amp;\"/>\n"
        "</xml>\n";
    const SourceReading r = ReadSourceDraws(xml, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    // Rows 26071 and 26073 survive: &#44; is a comma and &#x30; the digit 0, giving six valid
    // reds, and label "2607&#51;" decodes to 26073.
    ASSERT_EQ(r.draws.size(), 2u);
    EXPECT_EQ(r.draws[0].label, 2026071);
    EXPECT_EQ(numbersOf(r.draws[0]), (std::array<std::int16_t, 7>{1, 2, 3, 4, 5, 6, 16}));
    EXPECT_EQ(r.draws[1].label, 2026073);
    // Only the date before the space is kept, so the decoded "&" after it does not spoil the date.
    EXPECT_EQ(r.draws[1].date, "2026-06-28");
    ASSERT_EQ(r.rejected.size(), 2u);
    EXPECT_EQ(r.rejected[0], "第 9 行：号码“&lol2;”无效");
    EXPECT_EQ(r.rejected[1], "第 10 行：号码“&ext;”无效");
}

TEST(SourceReading, WorkIsBoundedWhateverTheBodyHolds)
{
    // Many bad records: the first few are named, the rest counted in one line.
    std::string csv = "term,draw_time,draw_result,front_numbers,back_numbers\n";
    // 500 daily CSV lines of a single field, each rejected for its field count.
    for (int i = 0; i < 500; ++i)
        csv += "x\n";
    SourceReading r = ReadSourceDraws(csv, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    // rejectedCount counts every bad record, while rejected names only MaxRejectedLines of them
    // plus one summary line; the summary says 480 more, so 20 of the 500 are named.
    EXPECT_EQ(r.rejectedCount, 500u);
    ASSERT_EQ(r.rejected.size(), MaxRejectedLines + 1);
    EXPECT_EQ(r.rejected.back(), "另有 480 条无效记录");

    // More records than any draw list holds: the answer fails as a whole.
    std::string table;
    // The condition i <= MaxSourceRecords builds MaxSourceRecords + 1 lines, exactly one more than
    // allowed.
    for (std::size_t i = 0; i <= MaxSourceRecords; ++i)
        table += "2026001 2026-01-01 01 02 03 04 05 06 07 0 0 0 0 0 0 0 0\n";
    r = ReadSourceDraws(table, kToday);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("记录过多"), std::string::npos) << r.error;
    // A body over the record limit yields no partial draws and no rejected lines, only the error.
    EXPECT_TRUE(r.draws.empty() && r.rejected.empty());

    struct Case {
        const char* name;
        std::string bytes;
        const char* part; // in the error, or in the one rejected line when ok
    };
    // Builds long bodies by repetition so each case can sit just past a limit without literal text
    // of that size.
    const auto repeat = [](std::string_view text, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // Each body trips a different bound: a CSV line of 1000001 empty fields is counted but not
    // split further, a table line stops at 31 fields, issuer answers exceed the total JSON values,
    // one list's member count, the byte budget (two strings of half MaxSourceJsonBytes each) or
    // the nesting depth, and XML exceeds the element count with one row or the row count.
    const Case cases[] = {
        {"a line of a million commas",
         "term,draw_time,draw_result,front_numbers,back_numbers\n" + std::string(1'000'000, ','),
         "第 2 行：字段数 1000001 不对"},
        {"a table line of a million fields", "2026001 2026-01-01 01 02 03 04 05 06 07" + repeat(" 0", 1'000'000),
         "字段数超过 31 个"},
        // Lists of 64 values, none longer than the records allowed.
        {"an issuer answer of too many values",
         R"({"state":0,"result":[)" + repeat("[0" + repeat(",0", 63) + "],", MaxSourceRecords - 1) + "[0]]}",
         "内容过大"},
        {"an issuer answer of a list too long", R"({"state":0,"result":[0)" + repeat(",0", MaxSourceRecords) + "]}",
         "成员过多"},
        {"an issuer answer of too much text",
         R"({"state":0,"message":")" + std::string(MaxSourceJsonBytes / 2, 'x') + R"(","result":[],"x":")" +
             std::string(MaxSourceJsonBytes / 2, 'x') + R"("})",
         "内容过大"},
        {"an issuer answer nested too deep",
         R"({"state":0,"result":[)" + std::string(20, '[') + std::string(20, ']') + "]}", "嵌套过深"},
        {"a list of too many elements",
         "<xml><row expect=\"1\"/>" + repeat("<r/>", 4 * MaxSourceRecords + 64) + "</xml>", "记录过多"},
        {"a list of too many rows", "<xml>" + repeat("<row expect=\"1\"/>\n", MaxSourceRecords + 1) + "</xml>",
         "记录过多"},
    };
    for (const Case& c : cases) {
        r = ReadSourceDraws(c.bytes, kToday);
        // When the body is read but its record is rejected, the expected text is in the first
        // rejected line; otherwise it is in the error.
        const std::string said = r.ok && !r.rejected.empty() ? r.rejected.front() : r.error;
        EXPECT_NE(said.find(c.part), std::string::npos) << c.name << ": " << said;
        EXPECT_TRUE(r.draws.empty()) << c.name;
        // Whatever the input, at most MaxRejectedLines named lines plus the summary are kept.
        EXPECT_LE(r.rejected.size(), MaxRejectedLines + 1) << c.name;
    }
}

TEST(SourceReading, AmountsOutsideWholeYuanAreUnknownWithAReason)
{
    // Amounts in exponent form, with fractions, beyond range, negative or with thousands
    // separators, given both as JSON strings and as JSON numbers.
    const std::string json = R"json({"state":0,"result":[
      {"code":"2026031","date":"2026-03-17","red":"01,02,03,04,05,06","blue":"01","sales":1e999999,"poolmoney":"12.5",
       "prizegrades":[{"type":1,"typenum":"1","typemoney":"5e6"},{"type":2,"typenum":"3","typemoney":"123456789012345678"},
                      {"type":3,"typenum":"99999999999999","typemoney":"3000"},{"type":4,"typenum":"2","typemoney":"-200"},
                      {"type":5,"typenum":"7","typemoney":"10,000"}]},
      {"code":"2026032","date":"2026-03-19","red":"01,02,03,04,05,07","blue":"02","sales":-5,"poolmoney":10000000000000}]})json";
    const SourceReading r = ReadSourceDraws(json, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.draws.size(), 2u) << "a bad amount never costs the draw";
    EXPECT_TRUE(r.rejected.empty());
    const SourceDraw& a = r.draws[0];
    // 1e999999 is not a whole-number amount, so sales become unknown and a note says why.
    EXPECT_FALSE(a.sales.has_value());
    // "12.5" has a fraction, so the pool is unknown.
    EXPECT_FALSE(a.pool.has_value());
    // Level 1's "5e6" and level 2's 18-digit amount become unknown with their counts kept; level
    // 3's count 99999999999999 is out of range so that whole level is left out; "-200" is unknown;
    // "10,000" reads as 10000.
    EXPECT_EQ(a.prizes, (std::vector<PrizeTier>{
                            {1, 1, std::nullopt}, {2, 3, std::nullopt}, {4, 2, std::nullopt}, {5, 7, 10000}}));
    EXPECT_FALSE(r.draws[1].sales.has_value());
    // The JSON number 10000000000000 is accepted without a note and equals MaxAmount, so it lies
    // at the top of the allowed range.
    EXPECT_EQ(r.draws[1].pool, MaxAmount);
    const std::vector<std::string> notes = {
        "记录 1（2026031）：销售额“1e999999”不是整数金额，按未知处理",
        "记录 1（2026031）：奖池“12.5”不是整数金额，按未知处理",
        "记录 1（2026031）：奖级 1 的每注奖金“5e6”不是整数金额，按未知处理",
        "记录 1（2026031）：奖级 2 的每注奖金“123456789012345678”超出金额的范围，按未知处理",
        "记录 1（2026031）：奖级 3 的注数“99999999999999”超出范围，此奖级按未知处理",
        "记录 1（2026031）：奖级 4 的每注奖金“-200”不是金额，按未知处理",
        "记录 2（2026032）：销售额“-5”不是金额，按未知处理",
    };
    // Notes come in reading order, per record: sales, then pool, then levels in the order given.
    EXPECT_EQ(r.notes, notes);

    // A table line: label, date, seven numbers, the reds in drawn order, sales, pool, then count
    // and amount pairs; sales of 18 digits and level 1's amount 10000000000001, one past
    // MaxAmount, both become unknown.
    const SourceReading table = ReadSourceDraws(
        "2026020 2026-02-12 01 02 03 04 05 06 07 06 05 04 03 02 01 123456789012345678 2 1 10000000000001 1 1 1 1 1 1 "
        "1 1 1 1\n",
        kToday);
    ASSERT_TRUE(table.ok) << table.error;
    ASSERT_EQ(table.draws.size(), 1u);
    EXPECT_FALSE(table.draws[0].sales.has_value());
    // The pool 2 is unaffected by the bad sales field beside it.
    EXPECT_EQ(table.draws[0].pool, 2);
    ASSERT_EQ(table.draws[0].prizes.size(), 6u);
    EXPECT_EQ(table.draws[0].prizes[0], (PrizeTier{1, 1, std::nullopt}));
    ASSERT_EQ(table.notes.size(), 2u);
    EXPECT_EQ(table.notes[0], "第 1 行：销售额“123456789012345678”超出金额的范围，按未知处理");
}

TEST(SourceReading, PlainTextTableWithPrizePairs)
{
    // One all-zero record, one with a full prize table and a CRLF ending, a blank line, one with a
    // seventh pair, and three bad lines: drawn order naming 09 though no red is 9, 21 fields (four
    // prize fields instead of twelve), and a non-numeric amount.
    const std::string text =
        "2003001 2003-02-23 10 11 12 13 26 28 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "2004002 2004-01-04 10 12 18 22 30 31 11 12 10 31 22 30 18 68295172 83282112 4 5000000 18 120446 480 3000 "
        "20859 200 328573 10 3468065 5\r\n"
        "\n"
        "2026020 2026-02-12 01 02 03 04 05 06 07 06 05 04 03 02 01 1 2 1 1 1 1 1 1 1 1 1 1 1 1 900 20\n"
        "2026021 2026-02-24 01 02 03 04 05 06 07 06 05 04 03 02 09 1 2 1 1 1 1 1 1 1 1 1 1 1 1\n"
        "2026022 2026-02-26 01 02 03 04 05 06 07 06 05 04 03 02 01 1 2 1 1 1 1\n"
        "2026023 2026-02-26 01 02 03 04 05 06 07 06 05 04 03 02 01 1 2 1 1 1 1 1 1 1 1 1 1 1 x\n";
    const SourceReading r = ReadSourceDraws(text, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.format, SourceFormat::PlainTextTable);
    ASSERT_EQ(r.draws.size(), 3u);
    EXPECT_TRUE(r.draws[0].prizes.empty()) << "an all-zero prize table is none";
    // With sales of zero in the all-zero line, sales are read as unknown.
    EXPECT_FALSE(r.draws[0].sales.has_value());
    const SourceDraw& b = r.draws[1];
    // The trailing CR of the CRLF ending does not reach the date or the last amount.
    EXPECT_EQ(b.date, "2004-01-04");
    EXPECT_EQ(b.sales, 68295172);
    EXPECT_EQ(b.pool, 83282112);
    EXPECT_EQ(b.prizes, (std::vector<PrizeTier>{
                            {1, 4, 5000000}, {2, 18, 120446}, {3, 480, 3000}, {4, 20859, 200}, {5, 328573, 10}, {6, 3468065, 5}}));
    // A pair after the six standard levels becomes level 7, here 900 winners at 20 each.
    ASSERT_EQ(r.draws[2].prizes.size(), 7u);
    EXPECT_EQ(r.draws[2].prizes[6], (PrizeTier{7, 900, 20}));
    ASSERT_EQ(r.rejected.size(), 3u);
    EXPECT_TRUE(startsWith(r.rejected[0], "第 5 行：出球顺序")) << r.rejected[0];
    EXPECT_TRUE(startsWith(r.rejected[1], "第 6 行：字段数 21")) << r.rejected[1];
    EXPECT_TRUE(startsWith(r.rejected[2], "第 7 行")) << r.rejected[2];
}

TEST(SourceReading, DailyCsvKeepsGoodLinesAndNamesBrokenOnes)
{
    // A body opening with a byte-order mark and ending in CRLF: good rows, a short row, red 34, a
    // quoted date holding a line break, number columns that disagree (32 against 33), text after a
    // closing quote, a bad split date, a duplicate 26090, a date after kToday, and a final
    // unterminated quote.
    const std::string csv =
        "\xEF\xBB\xBFterm,draw_time,draw_result,front_numbers,back_numbers\r\n"
        "26096,2026-08-20 21:15:00,\"01,04,16,22,26,31|04\",\"['01', '04', '16', '22', '26', '31']\",['04']\r\n"
        "26095,2026-08-18 21:15:00,\"04,06,14,21,22,33|16\"\r\n"
        "26094,2026-08-16 21:15:00,\"06,13,15,17,24,34|01\",\"['06', '13', '15', '17', '24', '34']\",['01']\r\n"
        "26093,\"2026-08-13\n21:15:00\",\"05,08,15,20,21,24|09\",\"['05', '08', '15', '20', '21', '24']\",['09']\r\n"
        "26092,2026-08-11 21:15:00,\"09,11,12,25,30,33|11\",\"['09', '11', '12', '25', '30', '32']\",['11']\r\n"
        "26091,2026-08-09 21:15:00,\"02,13,14,16,20,24|05\"x,\"[]\",[]\r\n"
        "26090,\"2026-08-6\n21:15\",\"01,02,03,04,05,06|07\",\"['01', '02', '03', '04', '05', '06']\",['07']\r\n"
        "26090,2026-08-06 21:15:00,\"01,02,03,04,05,06|07\",\"['01', '02', '03', '04', '05', '06']\",['07']\r\n"
        "26099,2026-08-27 21:15:00,\"01,02,03,04,05,06|07\",\"['01', '02', '03', '04', '05', '06']\",['07']\r\n"
        "26089,2026-08-04 21:15:00,\"01,02,03";
    const SourceReading r = ReadSourceDraws(csv, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.format, SourceFormat::DailyCsv);
    // Only 26090, 26093 and 26096 survive; 26090 appears twice with the same numbers, its badly
    // dated copy is rejected and the other kept as one draw.
    ASSERT_EQ(r.draws.size(), 3u);
    EXPECT_EQ(r.draws[0].label, 2026090);
    EXPECT_EQ(r.draws[1].label, 2026093);
    EXPECT_EQ(r.draws[1].date, "2026-08-13") << "a quoted field may hold a line break";
    EXPECT_EQ(r.draws[2].label, 2026096);
    // Rejections are numbered by physical line, so the two-line records push later numbers on; the
    // bad date is quoted with its line break shown as a space.
    const std::vector<std::string> wherePrefixes = {"第 3 行：字段数 3", "第 4 行：红球 34", "第 7 行：front_numbers",
                                                    "第 8 行：引号后",
                                                    "第 9 行：开奖日期 2026-08-6 21:15 无效", "第 12 行：开奖日期",
                                                    "第 13 行：引号没有结束"};
    ASSERT_EQ(r.rejected.size(), wherePrefixes.size());
    for (std::size_t i = 0; i < wherePrefixes.size(); ++i) {
        EXPECT_TRUE(startsWith(r.rejected[i], wherePrefixes[i])) << r.rejected[i];
        // No rejection text may carry a line break, even when the field it quotes held one.
        EXPECT_EQ(r.rejected[i].find('\n'), std::string::npos) << r.rejected[i];
    }
}

// Identical repeats count once; a disagreeing one — even from a record left
// out for its date — is a conflict, in every format alike.
TEST(SourceReading, RepeatedLabelsCountOnceUnlessTheyDisagree)
{
    struct Case {
        const char* format;
        std::string bytes;
    };
    // In each format 2026001 appears twice with the same numbers once widened and sorted, and
    // 2026002 twice with one red different; the XML forms also differ in label width, red order
    // and time of day.
    const Case cases[] = {
        {"XML", "<xml>"
                "<row expect=\"26001\" opencode=\"01,02,03,04,05,06|07\" opentime=\"2026-01-01 21:15:00\"/>"
                "<row expect=\"2026001\" opencode=\"06,05,04,03,02,01|07\" opentime=\"2026-01-01\"/>"
                "<row expect=\"26002\" opencode=\"01,02,03,04,05,06|07\"/>"
                "<row expect=\"26002\" opencode=\"01,02,03,04,05,07|07\" opentime=\"2026-01-02\"/>"
                "</xml>"},
        {"mirror text", "2026001 01 02 03 04 05 06 07\n2026001 06 05 04 03 02 01 07\n"
                        "2026002 01 02 03 04 05 06 07\n2026002 01 02 03 04 05 07 07\n"},
        {"issuer JSON", R"json({"state":0,"result":[
            {"code":"2026001","date":"2026-01-01(四)","red":"01,02,03,04,05,06","blue":"07"},
            {"code":"2026001","date":"2026-01-01(四)","red":"01,02,03,04,05,06","blue":"07"},
            {"code":"2026002","date":"2026-01-04(日)","red":"01,02,03,04,05,06","blue":"07"},
            {"code":"2026002","date":"2026-01-02(五)","red":"01,02,03,04,05,07","blue":"07"}]})json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const SourceReading r = ReadSourceDraws(c.bytes, kToday);
        ASSERT_TRUE(r.ok) << r.error;
        // Only 2026001 is kept; 2026002 yields no draw at all, just a conflict line.
        ASSERT_EQ(r.draws.size(), 1u);
        EXPECT_EQ(r.draws[0].label, 2026001);
        ASSERT_EQ(r.repeatConflicts.size(), 1u);
        EXPECT_TRUE(startsWith(r.repeatConflicts[0], "期号 2026002：来源中 2 条记录的号码不一致（"))
            << r.repeatConflicts[0];
    }
}

TEST(SourceReading, ContentThatFailsAsAWhole)
{
    struct Case {
        const char* name;
        std::string bytes;
        SourceFormat format;
        const char* errorPart;
    };
    // HTML pages are refused even with draw-like digits inside; only whitespace counts as empty;
    // the PNG header needs an explicit length to keep its NUL bytes; issuer answers with a nonzero
    // state, with state as text, cut short or lacking result are recognised as issuer JSON yet
    // fail; XML and CSV of the right kind fail for a missing end tag, truncation, a stray end tag
    // or another header.
    const Case cases[] = {
        {"403 page", "<html><head><title>403 Forbidden</title></head><body>nginx</body></html>", SourceFormat::Unknown,
         "内容无法识别（HTML 页面）"},
        {"anti-bot page", "\n  <!DOCTYPE html>\n<meta charset=utf-8><script>var t='2026073 01 02 03 04 05 06 07'</script>",
         SourceFormat::Unknown, "HTML 页面"},
        {"empty", " \r\n\t", SourceFormat::Unknown, "空内容"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), SourceFormat::Unknown, "二进制数据"},
        {"other JSON", R"({"status":"ok","data":[{"code":"2026001"}]})", SourceFormat::Unknown, "其他结构的 JSON"},
        {"JSON array", "[1,2,3]", SourceFormat::Unknown, "其他结构的 JSON"},
        {"broken JSON", "{\"a\":", SourceFormat::Unknown, "格式错误的 JSON"},
        {"other XML", "<rss><item/></rss>", SourceFormat::Unknown, "其他结构的 XML"},
        {"prose", "今日无开奖 2026", SourceFormat::Unknown, "内容无法识别"},
        {"issuer failure", R"({"state":1,"message":"系统繁忙，请稍后再试","result":[]})", SourceFormat::IssuerJson,
         "系统繁忙，请稍后再试"},
        {"issuer failure, state as text", R"({"state":"2","message":"参数错误\n"})", SourceFormat::IssuerJson,
         "（state 2）：参数错误"},
        {"issuer cut short", R"({"state":0,"message":"查询成功","result":[{"code":"2026001","red")",
         SourceFormat::IssuerJson, "JSON 格式错误"},
        {"issuer without result", R"({"state":0,"message":"查询成功"})", SourceFormat::IssuerJson, "缺少 result"},
        {"XML without its end", "<xml>\n<row expect=\"26001\" opencode=\"01,02,03,04,05,06|07\"/>\n",
         SourceFormat::DrawListXml, "缺少结束标记 </xml>"},
        {"XML cut inside a row", "<xml>\n<row expect=\"26001\" opencode=\"01,02,03,04,05,06|07\"/>\n<row expect=\"26002\" openc",
         SourceFormat::DrawListXml, "第 3 行被截断"},
        {"XML cut inside a value", "<xml><row expect=\"26001\" opencode=\"01,02,03", SourceFormat::DrawListXml, "被截断"},
        {"XML with a stray end tag", "<xml><row expect=\"26001\"/></list></xml>", SourceFormat::DrawListXml, "结束标记"},
        {"CSV with another header", "term,draw_time,draw_result,numbers\n26001,2026-01-01,\"1,2,3,4,5,6|7\",x",
         SourceFormat::DailyCsv, "表头"},
    };
    for (const Case& c : cases) {
        // Recognition alone must name the same format as the full read reports.
        EXPECT_EQ(RecogniseSourceFormat(SsqGame(), c.bytes), c.format) << c.name;
        const SourceReading r = ReadSourceDraws(c.bytes, kToday);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.format, c.format) << c.name;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        // Error text is one line, so an issuer message ending in a newline is trimmed.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name;
        EXPECT_TRUE(r.draws.empty()) << c.name;
    }
}

TEST(SourceReading, MirrorTextIsReadLikeEveryFormat)
{
    // Mirror text needs a seven-digit label, six reds and a one- or two-digit blue; a date and
    // more fields make it a plain-text table instead.
    const struct {
        const char* text;
        SourceFormat format;
    } cases[] = {
        {"期号 红球 蓝球\n2026096 01 04 16 22 26 31 04\n", SourceFormat::MirrorText},
        {"2026096 1 4 16 22 26 31 4", SourceFormat::MirrorText},
        {"2026096 01 04 16 22 26 31", SourceFormat::Unknown},       // no blue
        {"2026096 01 04 16 22 26 31 104", SourceFormat::Unknown},   // three digits
        {"26096 01 04 16 22 26 31 04", SourceFormat::Unknown},      // mirror labels have seven digits
        {"2026096 2026-08-20 01 04 16 22 26 31 04 01 04 16 22 26 31 0 0", SourceFormat::PlainTextTable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecogniseSourceFormat(SsqGame(), c.text), c.format) << c.text;
    // Each label where it stands, the reds in the order written; a draw that
    // cannot be true is left out and named, and is still there to be compared.
    const SourceReading r =
        ReadSourceDraws("期号 红球 蓝球\n2026096 31 04 16 22 26 01 04\n2026095 01 02 03 04 05 34 09\n"
                        "2026093 01 02 03\n2026094 11 12 13 14 15 16 09\n",
                        kToday);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.format, SourceFormat::MirrorText);
    ASSERT_EQ(r.draws.size(), 2u);
    EXPECT_EQ(r.draws[0].label, 2026094);
    // Mirror text keeps the reds as written, so 2026096 comes back as 31,4,16,22,26,1 with blue 4.
    EXPECT_EQ(numbersOf(r.draws[1]), (std::array<std::int16_t, 7>{31, 4, 16, 22, 26, 1, 4}));
    ASSERT_EQ(r.rejected.size(), 2u);
    // Mirror rejections name the label rather than a line number.
    EXPECT_EQ(r.rejected[0], "期号 2026095：红球 34 不在 1–33 之内");
    EXPECT_EQ(r.rejected[1], "期号 2026093：号码不全");
    ASSERT_EQ(r.suspects.size(), 1u);
    // Only the out-of-range draw is a suspect; the incomplete one is rejected without being one.
    EXPECT_EQ(r.suspects[0].label, 2026095);
}

TEST(CheckSourceDraw, RejectsWhatCannotBeARealDraw)
{
    struct Case {
        std::int32_t label;
        std::int16_t numbers[7];
        const char* date;
        const char* whyPart; // null: valid
    };
    // Checks include a date after kToday, a date outside the label's year, an impossible day,
    // repeated, out-of-range and unsorted reds, a blue outside 1–16, label years 2002 and 2027 and
    // issue numbers 0 and 201; an empty date is accepted.
    const Case cases[] = {
        {2026096, {1, 4, 16, 22, 26, 31, 4}, "2026-08-20", nullptr},
        {2003001, {10, 11, 12, 13, 26, 28, 11}, "", nullptr},
        {2026097, {1, 4, 16, 22, 26, 31, 4}, "2026-08-23", "晚于今天"},
        {2025001, {1, 4, 16, 22, 26, 31, 4}, "2026-01-01", "不在期号的年份"},
        {2026001, {1, 4, 16, 22, 26, 31, 4}, "2026-02-30", "无效"},
        {2026001, {1, 4, 4, 22, 26, 31, 4}, "", "红球 4 重复"},
        {2026001, {1, 4, 16, 22, 26, 34, 4}, "", "红球 34"},
        {2026001, {0, 4, 16, 22, 26, 31, 4}, "", "红球 0"},
        {2026001, {4, 1, 16, 22, 26, 31, 4}, "", "升序"},
        {2026001, {1, 4, 16, 22, 26, 31, 0}, "", "蓝球 0"},
        {2026001, {1, 4, 16, 22, 26, 31, 17}, "", "蓝球 17"},
        {2002150, {1, 4, 16, 22, 26, 31, 4}, "", "年份"},
        {2027001, {1, 4, 16, 22, 26, 31, 4}, "", "年份"},
        {2026000, {1, 4, 16, 22, 26, 31, 4}, "", "期数"},
        {2026201, {1, 4, 16, 22, 26, 31, 4}, "", "期数"},
    };
    for (const Case& c : cases) {
        SourceDraw d;
        d.label = c.label;
        // SourceDraw::numbers is a built-in array, so the values are copied in rather than
        // assigned.
        std::copy(std::begin(c.numbers), std::end(c.numbers), d.numbers);
        d.date = c.date;
        const auto why = CheckSourceDraw(SsqGame(), d, kToday);
        if (!c.whyPart) {
            // The message, and so *why, is evaluated only when the expectation fails, which is
            // when why holds a value.
            EXPECT_FALSE(why.has_value()) << c.label << ": " << *why;
        } else {
            EXPECT_TRUE(why && why->find(c.whyPart) != std::string::npos) << c.label << " " << c.whyPart;
        }
    }
}

TEST(CheckSourceDraw, AcceptsEveryRealDrawWithItsDate)
{
    // Walks the whole reference history in label order; every real draw with its real date must
    // pass.
    for (const auto& [label, row] : realHistory()) {
        SourceDraw d;
        d.label = label;
        std::copy(row.numbers.begin(), row.numbers.end(), d.numbers);
        d.date = row.date;
        const auto why = CheckSourceDraw(SsqGame(), d, kToday);
        EXPECT_FALSE(why.has_value()) << label << ": " << *why;
    }
}
