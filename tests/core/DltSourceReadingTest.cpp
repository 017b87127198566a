// 大乐透's sources: the real answers of the public sources against the real
// history, their known slips, and what a reader of the game refuses.
#include "core/SourceReading.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>

using namespace cq;

namespace {

// Every read and check below is given this fixed day, so a draw dated after it is refused, as the
// last CheckSourceDraw case expects.
const CivilDate kToday{2026, 8, 22};

std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes exactly as stored, with no line-ending translation, so the
    // readers see the file as it is.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using Numbers = std::array<std::int16_t, 7>;

struct HistoryRow {
    std::string date;
    Numbers numbers{};
};

// label → date and numbers, from the real history (label,date,fronts,backs).
const std::map<std::int32_t, HistoryRow>& realHistory()
{
    // The immediately run lambda builds the map once, on the first call, and every later caller
    // shares it.
    static const std::map<std::int32_t, HistoryRow> rows = [] {
        std::map<std::int32_t, HistoryRow> out;
        std::istringstream in(readFile(CQ_TEST_DATA_DIR "/dlt-history.csv"));
        std::string line;
        std::getline(in, line); // heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string label, field;
            std::getline(fields, label, ',');
            // A repeated label lands on the same row and overwrites it; std::stoi throws on a
            // label that is not a number.
            HistoryRow& row = out[std::stoi(label)];
            std::getline(fields, row.date, ',');
            // Fills all seven numbers, fronts first and then backs, converting each field with
            // std::stoi.
            for (auto& n : row.numbers) {
                std::getline(fields, field, ',');
                n = static_cast<std::int16_t>(std::stoi(field));
            }
        }
        return out;
    }();
    return rows;
}

Numbers numbersOf(const SourceDraw& d)
{
    // Copying into a std::array lets whole draws compare with == and print in failure messages.
    Numbers out{};
    std::copy(std::begin(d.numbers), std::end(d.numbers), out.begin());
    return out;
}

const SourceDraw& drawOf(const SourceReading& r, std::int32_t label)
{
    // A linear search that returns the first draw with the label; a missing label throws, and
    // gtest reports the exception as a failure of the running test.
    const auto it = std::find_if(r.draws.begin(), r.draws.end(), [&](const SourceDraw& d) { return d.label == label; });
    if (it == r.draws.end())
        throw std::runtime_error("no draw " + std::to_string(label));
    return *it;
}

// Ends each line with a newline, so every entry sits on its own line of a failure message.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// Every draw of the reading is the real one of its label, with its real date.
void expectRealDraws(const SourceReading& r, std::size_t count, std::int32_t first, std::int32_t last)
{
    // Stops at once on a failed read, because every check after it reads the draws.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.rejected.empty()) << joined(r.rejected);
    EXPECT_TRUE(r.repeatConflicts.empty()) << joined(r.repeatConflicts);
    // The size is asserted before front() and back() are read, so those calls never run on a list
    // of the wrong length.
    ASSERT_EQ(r.draws.size(), count);
    EXPECT_EQ(r.draws.front().label, first);
    EXPECT_EQ(r.draws.back().label, last);
    for (std::size_t i = 0; i < r.draws.size(); ++i) {
        const SourceDraw& d = r.draws[i];
        if (i > 0) {
            // Labels must rise strictly, which also rules out reading the same label twice.
            EXPECT_LT(r.draws[i - 1].label, d.label);
        }
        const auto it = realHistory().find(d.label);
        ASSERT_NE(it, realHistory().end()) << d.label;
        EXPECT_EQ(numbersOf(d), it->second.numbers) << d.label;
        // Some formats carry no date, so an empty date is allowed and only a date that is present
        // must match the history.
        if (!d.date.empty()) {
            EXPECT_EQ(d.date, it->second.date) << d.label;
        }
    }
}

} // namespace

TEST(DltSources, DailyCsvMirrorAgreesWithTheRealHistory)
{
    const SourceReading r =
        ReadSourceDraws(DltGame(), readFile(CQ_TEST_DATA_DIR "/sources/dlt/daily-mirror-dlt_history.csv"), kToday);
    EXPECT_EQ(r.format, SourceFormat::DailyCsv);
    // Same count and span of labels as the shipped mirror text read in the next test.
    expectRealDraws(r, 2913, 2007001, 2026095);
    // Only the date part of its several clock times (20:30, 21:00, 00:00 …) is the draw's date.
    for (const SourceDraw& d : r.draws) {
        EXPECT_FALSE(d.date.empty()) << d.label;
        // This source carries only numbers and dates: no prize levels, no sales and no pool.
        EXPECT_TRUE(d.prizes.empty() && !d.sales && !d.pool) << d.label;
    }
}

TEST(DltSources, ShippedHistoryIsReadAsMirrorText)
{
    const SourceReading r = ReadSourceDraws(DltGame(), readFile(CQ_TEST_DATA_DIR "/dlt-history.txt"), kToday);
    EXPECT_EQ(r.format, SourceFormat::MirrorText);
    expectRealDraws(r, 2913, 2007001, 2026095);
    // The last draw has no date, so expectRealDraws compares only its numbers.
    EXPECT_TRUE(r.draws.back().date.empty());
}

TEST(DltSources, PrizeTableTextAgreesWithTheRealHistory)
{
    const SourceReading r =
        ReadSourceDraws(DltGame(), readFile(CQ_TEST_DATA_DIR "/sources/dlt/17500-dlt_asc-2024-07-26.txt"), kToday);
    EXPECT_EQ(r.format, SourceFormat::PlainTextTable);
    // The table stops at an earlier label, so it holds fewer draws, and every one of them is
    // dated.
    expectRealDraws(r, 2601, 2007001, 2024085);
    for (const SourceDraw& d : r.draws)
        EXPECT_FALSE(d.date.empty()) << d.label;

    // The levels each draw's rules had: eight, six from 2014052, nine from 2019019.
    const struct {
        std::int32_t label;
        std::size_t levels;
    } versions[] = {{2007001, 8}, {2010014, 8}, {2010015, 8}, {2014051, 8},
                    {2014052, 6}, {2019018, 6}, {2019019, 9}, {2024085, 9}};
    for (const auto& v : versions)
        EXPECT_EQ(drawOf(r, v.label).prizes.size(), v.levels) << v.label;

    const SourceDraw& first = drawOf(r, 2007001);
    EXPECT_EQ(first.sales, 17086781);
    EXPECT_EQ(first.pool, 89168335);
    // Each PrizeTier reads as level, winners and amount per winner, with levels in ascending
    // order.
    EXPECT_EQ(first.prizes, (std::vector<PrizeTier>{{1, 2, 5000000},
                                                    {2, 8, 136558},
                                                    {3, 9, 24466},
                                                    {4, 50, 3000},
                                                    {5, 682, 500},
                                                    {6, 2847, 200},
                                                    {7, 39943, 10},
                                                    {8, 443014, 5}}));
    // 追加 on levels 1–3 (60 % of the amount in this version of the rule).
    EXPECT_EQ(first.zhuijia, (std::vector<PrizeTier>{{1, 1, 3000000}, {2, 1, 81934}, {3, 1, 14679}}));
    // Nobody won level 1 of 2009120: its pair is "0 0" inside the draw's levels.
    EXPECT_EQ(drawOf(r, 2009120).prizes.front(), (PrizeTier{1, 0, 0}));
    // The table's latest draw carries nine levels, matching the last version in the list above.
    const SourceDraw& last = drawOf(r, 2024085);
    EXPECT_EQ(last.sales, 272997715);
    EXPECT_EQ(last.pool, 884649054);
    EXPECT_EQ(last.prizes, (std::vector<PrizeTier>{{1, 2, 10000000},
                                                   {2, 133, 100556},
                                                   {3, 268, 10000},
                                                   {4, 623, 3000},
                                                   {5, 13296, 300},
                                                   {6, 19549, 200},
                                                   {7, 32928, 100},
                                                   {8, 571519, 15},
                                                   {9, 6149553, 5}}));
    // 追加 of level 2 only: nobody won level 1 with it, and level 3 has none in this version.
    EXPECT_EQ(last.zhuijia, (std::vector<PrizeTier>{{2, 49, 80444}}));
}

// The table's slips never change a draw nor lend it another's figures: a
// copied line keeps its numbers and date and loses what it copied, an amount
// that cannot be right is unknown, and each is named once.
TEST(DltSources, SlipsInThePrizeColumnsAreLeftUnknown)
{
    const SourceReading r =
        ReadSourceDraws(DltGame(), readFile(CQ_TEST_DATA_DIR "/sources/dlt/17500-dlt_asc-2024-07-26.txt"), kToday);
    ASSERT_TRUE(r.ok) << r.error;
    // One draw as it should come out of the read: an empty optional is a figure left unknown, and
    // zero levels means no prize levels were kept.
    struct Case {
        std::int32_t label;
        std::optional<std::int64_t> sales, pool;
        std::size_t levels;
        std::optional<PrizeTier> tier; // one level as it is read
    };
    // A copied line (2007042, 2009121) keeps only its numbers and date; 2009141 copied its sales
    // and prizes but not its pool, so the pool alone survives.
    const Case cases[] = {
        {2007041, 34045332, 45804596, 8, PrizeTier{3, 23, 19617}},
        {2007042, std::nullopt, std::nullopt, 0, std::nullopt}, // 2007041's figures
        {2008092, 60998837, 84040000, 8, PrizeTier{3, 27, 32667}},      // 3 tickets with 追加 and no amount
        {2009120, 60056189, 107900000, 8, PrizeTier{2, 19, 173392}},
        {2009121, std::nullopt, std::nullopt, 0, std::nullopt}, // 2009120's figures
        {2009140, 62128703, 98660000, 8, PrizeTier{3, 74, 8418}},
        {2009141, std::nullopt, 103930000, 0, std::nullopt},                 // 2009140's sales and prizes, its own pool
        {2019002, 225241300, 7151049695, 5, PrizeTier{5, 613143, 10}},       // level 6 as 0 winners of 5 元
        {2021060, 328214576, 509405220, 9, PrizeTier{2, 105, std::nullopt}}, // 2430 below level 3's 10000
        {2022051, 304581312, 1225933266, 9, PrizeTier{3, 160, std::nullopt}}, // 10 instead of 10000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SourceDraw& d = drawOf(r, c.label);
        EXPECT_EQ(numbersOf(d), realHistory().at(c.label).numbers);
        EXPECT_EQ(d.date, realHistory().at(c.label).date);
        EXPECT_EQ(d.sales, c.sales);
        EXPECT_EQ(d.pool, c.pool);
        EXPECT_EQ(d.prizes.size(), c.levels);
        if (c.tier) {
            // Guards the index below, because levels are stored from level 1 up, so level 3 sits
            // at prizes[2].
            ASSERT_GE(d.prizes.size(), static_cast<std::size_t>(c.tier->level));
            EXPECT_EQ(d.prizes[static_cast<std::size_t>(c.tier->level - 1)], *c.tier);
        }
    }
    EXPECT_TRUE(drawOf(r, 2007042).zhuijia.empty()) << "a copied line's 追加 is copied too";
    // Level 3's 追加 keeps its count of 3 winners but has no amount, while levels 1 and 2 keep both
    // figures.
    EXPECT_EQ(drawOf(r, 2008092).zhuijia,
              (std::vector<PrizeTier>{{1, 1, 5076922}, {2, 5, 122714}, {3, 3, std::nullopt}}));
    // The bad level 6 is dropped, leaving five levels that end with level 5.
    EXPECT_EQ(drawOf(r, 2019002).prizes.back().level, 5);
    // Only level 3's amount is left unknown; the level below it keeps all its figures.
    EXPECT_EQ(drawOf(r, 2022051).prizes[3], (PrizeTier{4, 1254, 3000}));

    // Those seven lines and no other.
    const std::vector<std::string> notes = {
        "第 42 行：销售额、奖池和奖级与上一行（2007041）相同，按未知处理",
        "第 185 行：奖级 3 的追加有 3 注却没有每注奖金，按未知处理",
        "第 368 行：销售额、奖池和奖级与上一行（2009120）相同，按未知处理",
        "第 388 行：销售额和奖级与上一行（2009140）相同，按未知处理",
        "第 1784 行：奖级 6 有每注奖金 5 元却是 0 注，按未知处理",
        "第 2126 行：奖级 2 的每注奖金 2430 元少于奖级 3 的 10000 元，按未知处理",
        "第 2267 行：奖级 3 的每注奖金 10 元少于奖级 4 的 3000 元，按未知处理",
    };
    EXPECT_EQ(r.notes, notes);
    // The count field must agree with the seven notes listed.
    EXPECT_EQ(r.notesCount, notes.size());
}

// Mirror text of 大乐透: five fronts and two backs after each label, kept in
// the order written; each kind is checked on its own range.
TEST(DltSources, MirrorTextReadsFivePlusTwo)
{
    // The records test the checks in turn: 2026095 is valid but unsorted, 2026094 has a front out
    // of range, 2026093 a back out of range, and 2026092 a repeated back. 2026091 has too few
    // numbers, 2026090 appears twice with the same numbers in another order, and 2026089 appears
    // twice with different numbers.
    const SourceReading r = ReadSourceDraws(DltGame(),
                                            "期号 前区 后区\n"
                                            "2026095 14 06 08 10 04 05 04\n"
                                            "2026094 05 14 15 17 36 01 07\n"
                                            "2026093 05 14 15 17 33 01 13\n"
                                            "2026092 05 14 15 17 33 07 07\n"
                                            "2026091 01 02 03\n"
                                            "2026090 01 02 03 04 05 07 06\n2026090 05 04 03 02 01 06 07\n"
                                            "2026089 01 02 03 04 05 06 07\n2026089 01 02 03 04 06 05 07\n",
                                            kToday);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.format, SourceFormat::MirrorText);
    // Only 2026090 and 2026095 survive, listed by ascending label; both records of 2026089 are
    // left out.
    ASSERT_EQ(r.draws.size(), 2u);
    EXPECT_EQ(r.draws[0].label, 2026090) << "its backs in either order are one draw";
    EXPECT_EQ(r.draws[1].label, 2026095);
    // The written order is kept, and a back equal to a front (04) is allowed, because each kind is
    // checked against its own range.
    EXPECT_EQ(numbersOf(r.draws[1]), (Numbers{14, 6, 8, 10, 4, 5, 4}));
    const std::vector<std::string> rejected = {"期号 2026094：前区 36 不在 1–35 之内",
                                               "期号 2026093：后区 13 不在 1–12 之内", "期号 2026092：后区 7 重复",
                                               "期号 2026091：号码不全"};
    EXPECT_EQ(r.rejected, rejected);
    const std::vector<std::string> conflicts = {
        "期号 2026089：来源中 2 条记录的号码不一致（01 02 03 04 05+06 07；01 02 03 04 06+05 07）"};
    // The conflict message shows each record, with its fronts and backs joined by +.
    EXPECT_EQ(r.repeatConflicts, conflicts);

    // The same line is another draw of 双色球 (six reds and a blue), and not one of 大乐透.
    const std::string line = "号码\n2026088 01 04 16 22 26 31 04\n";
    EXPECT_EQ(ReadSourceDraws(SsqGame(), line, kToday).draws.size(), 1u);
    const SourceReading dlt = ReadSourceDraws(DltGame(), line, kToday);
    ASSERT_EQ(dlt.rejected.size(), 1u);
    EXPECT_EQ(dlt.rejected[0], "期号 2026088：后区 31 不在 1–12 之内");
}

// The game's layouts are told apart by content; 大乐透's table writes
// five-digit labels and "-" for a drawn order not yet published.
TEST(DltSources, EachGameRecognisesItsLayouts)
{
    // A five-digit label, a date, seven numbers, seven '-' for the unpublished drawn order, then
    // sales, pool, and level 1's winners and amount, matching the first draw checked above.
    const std::string dltTableLine = "07001 2007-05-30 22 24 29 31 35 04 11 - - - - - - - 17086781 89168335 2 5000000";
    const struct {
        std::string text;
        SourceFormat ssq, dlt;
    } cases[] = {
        {dltTableLine, SourceFormat::Unknown, SourceFormat::PlainTextTable},
        {"2026096 2026-08-20 01 04 16 22 26 31 04 01 04 16 22 26 31 0 0", SourceFormat::PlainTextTable,
         SourceFormat::PlainTextTable},
        {"2026096 01 04 16 22 26 31 04", SourceFormat::MirrorText, SourceFormat::MirrorText},
        {"2026096 01 04 16 22 26 31", SourceFormat::Unknown, SourceFormat::Unknown},
        {"term,draw_time,draw_result,front_numbers,back_numbers\n", SourceFormat::DailyCsv, SourceFormat::DailyCsv},
    };
    // The same text is recognised the same way by both games, except the 大乐透 table line, which 双色球
    // does not know.
    for (const auto& c : cases) {
        EXPECT_EQ(RecogniseSourceFormat(SsqGame(), c.text), c.ssq) << c.text;
        EXPECT_EQ(RecogniseSourceFormat(DltGame(), c.text), c.dlt) << c.text;
    }
}

// Records that are not a 大乐透 draw are named and left out; the rest are read.
TEST(DltSources, BrokenRecordsAreNamed)
{
    const std::string csv =
        "\xEF\xBB\xBFterm,draw_time,draw_result,front_numbers,back_numbers\n"
        "26095,2026-08-22 21:25:00,\"04,06,08,10,14|04,05\",\"['04', '06', '08', '10', '14']\",\"['04', '05']\"\n"
        "26094,2026-08-19 21:25:00,\"05,14,15,17,33,01|07\",\"['05', '14', '15', '17', '33', '01']\",\"['07']\"\n"
        "26093,2026-08-17 21:25:00,\"01,10,25,30,34|02,08\",\"['01', '10', '25', '30', '34']\",\"['02']\"\n"
        "26092,2026-08-15 00:00:00,\"01,10,25,30,34|02,13\",\"['01', '10', '25', '30', '34']\",\"['02', '13']\"\n"
        "26091,2026-08-12 20:30:00,\"35,03,12,20,07|09,01\",\"['03', '07', '12', '20', '35']\",\"['01', '09']\"\n";
    // Sales, pool, nine level pairs and nine further zeros make 29 fields; with the label, date,
    // seven numbers and seven drawn-order fields, that gives the 45 a line must have.
    const std::string pairs = " 0 0 1 5000000 2 100000 3 10000 4 3000 5 300 6 200 7 100 8 15 9 5 0 0 0 0 0 0 0 0 0";
    const std::string table = "24085 2024-07-24 02 09 16 29 35 01 06 09 29 35 16 02 01 06" + pairs + "\n" +
                              "24084 2024-07-22 02 09 16 29 35 01 06 09 29 35 16 02 01 07" + pairs + "\n" +
                              "24083 2024-07-20 02 09 16 29 35 01 06 09 29 35 - - - -" + pairs + "\n" +
                              "24082 2024-07-17 02 09 16 29 35 01 06 - - - - - - -" +
                              pairs.substr(0, pairs.size() - 2) + "\n" +
                              "24081 2024-07-15 02 09 16 29 35 01 06 - - - - - - - 1 x" + pairs.substr(4) + "\n" +
                              "24080 2024-07-13 02 09 16 29 35 01 06 - - - - - - -" + pairs + "\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::int32_t> read;
        std::vector<std::string> rejected;
    };
    const Case cases[] = {
        {"daily CSV",
         csv,
         {2026091, 2026095},
         {"第 3 行：号码“05,14,15,17,33,01|07”无效", "第 4 行：back_numbers 与 draw_result 不符",
          "第 5 行：后区 13 不在 1–12 之内"}},
        {"17500 table",
         table,
         {2024080, 2024085},
         {"第 2 行：出球顺序与号码不符", "第 3 行：出球顺序“-”无效", "第 4 行：字段数 44 不对（应为 45）",
          "第 5 行：金额或注数“x”无效"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SourceReading r = ReadSourceDraws(DltGame(), c.bytes, kToday);
        ASSERT_TRUE(r.ok) << r.error;
        std::vector<std::int32_t> read;
        for (const SourceDraw& d : r.draws)
            read.push_back(d.label);
        // Five-digit labels come out as full labels (26095 becomes 2026095) and are listed in
        // ascending order.
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(r.rejected, c.rejected);
    }
    const SourceReading r = ReadSourceDraws(DltGame(), csv, kToday);
    ASSERT_FALSE(r.draws.empty());
    EXPECT_EQ(numbersOf(r.draws[0]), (Numbers{3, 7, 12, 20, 35, 1, 9})) << "each kind sorted on its own";
    // The draw's date keeps only the date part of draw_time, without the clock time.
    EXPECT_EQ(r.draws[0].date, "2026-08-12");
}

TEST(CheckSourceDraw, RejectsWhatCannotBeADltDraw)
{
    struct Case {
        std::int32_t label;
        std::int16_t numbers[7];
        const char* date;
        const char* why; // null: valid
    };
    // The cases cover the label's year range, fronts in 1–35 and backs in 1–12 with no repeats and
    // ascending order within each kind, and a date no later than the fixed day.
    const Case cases[] = {
        {2026095, {4, 6, 8, 10, 14, 4, 5}, "2026-08-22", nullptr},
        {2007001, {22, 24, 29, 31, 35, 4, 11}, "", nullptr},
        {2006150, {4, 6, 8, 10, 14, 4, 5}, "", "期号年份不在 2007–2026 之内"},
        {2026001, {4, 6, 8, 10, 36, 4, 5}, "", "前区 36 不在 1–35 之内"},
        {2026001, {0, 6, 8, 10, 14, 4, 5}, "", "前区 0 不在 1–35 之内"},
        {2026001, {4, 6, 6, 10, 14, 4, 5}, "", "前区 6 重复"},
        {2026001, {6, 4, 8, 10, 14, 4, 5}, "", "前区未按升序排列"},
        {2026001, {4, 6, 8, 10, 14, 4, 13}, "", "后区 13 不在 1–12 之内"},
        {2026001, {4, 6, 8, 10, 14, 0, 5}, "", "后区 0 不在 1–12 之内"},
        {2026001, {4, 6, 8, 10, 14, 5, 5}, "", "后区 5 重复"},
        {2026001, {4, 6, 8, 10, 14, 5, 4}, "", "后区未按升序排列"},
        {2026096, {4, 6, 8, 10, 14, 4, 5}, "2026-08-24", "开奖日期 2026-08-24 晚于今天"},
    };
    for (const Case& c : cases) {
        SourceDraw d;
        d.label = c.label;
        std::copy(std::begin(c.numbers), std::end(c.numbers), d.numbers);
        d.date = c.date;
        const auto why = CheckSourceDraw(DltGame(), d, kToday);
        if (!c.why)
            EXPECT_FALSE(why.has_value()) << c.label << ": " << *why;
        else
            EXPECT_EQ(why.value_or("(valid)"), c.why) << c.label;
    }
    // Every real draw, dated.
    for (const auto& [label, row] : realHistory()) {
        SourceDraw d;
        d.label = label;
        std::copy(row.numbers.begin(), row.numbers.end(), d.numbers);
        d.date = row.date;
        const auto why = CheckSourceDraw(DltGame(), d, kToday);
        EXPECT_FALSE(why.has_value()) << label << ": " << *why;
    }
}
