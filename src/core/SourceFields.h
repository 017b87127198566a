#pragma once
// Field readers shared by the draw-source readers.
#include "SourceReading.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cq::source {

std::string_view TrimSpace(std::string_view text);

// The bytes without a leading UTF-8 byte-order mark.
std::string_view WithoutBom(std::string_view bytes);

// Source text fit for a one-line message: control characters become blanks,
// and a long text is cut (at a character boundary) and marked with "…".
std::string OneLine(std::string_view text, std::size_t maxBytes = 60);

// "2026073", or the five-digit "26073" of a source that drops the century.
std::optional<std::int32_t> ReadLabel(std::string_view text);

// A non-negative decimal integer with nothing else around it.
std::optional<std::int64_t> ReadCount(std::string_view text);

// A published amount of yuan or of tickets: whole, 0 … MaxAmount, with
// thousands grouping and a note after it allowed ("5250000（含加奖250000）",
// "1,000"). Empty text is not published yet: no amount, no problem. Anything
// else (a fraction, an exponent, a sign, more than MaxAmount, no number) is
// unknown: no amount, and the problem says why.
struct Amount {
    std::optional<std::int64_t> value;
    std::optional<std::string> problem; // "“5e6”不是整数金额"
};
Amount ReadAmount(std::string_view text);

// A number of one or two digits.
std::optional<std::int16_t> ReadBall(std::string_view text);

// "f1,…,fN|b1,…,bM" into the shape's fronts and backs, each kind sorted
// (双色球 "r1,r2,r3,r4,r5,r6|b", 大乐透 "f1,f2,f3,f4,f5|b1,b2").
bool ReadOpenCode(const GameShape& shape, std::string_view text, std::int16_t numbers[7]);

// The "YYYY-MM-DD" that starts a date-and-time or "date(weekday)" text; the
// whole text when it has no such shape (the draw check then rejects it).
std::string DatePart(std::string_view text);

// Sorts the fronts and, apart, the backs of the shape.
void SortNumbers(const GameShape& shape, std::int16_t numbers[7]);

// Keeps a record's draw, or rejects the record as "where：why" when it could
// not be read (readProblem) or its draw fails CheckSourceDraw; a rejected
// record whose label and seven numbers were read is kept among the suspects. False once the
// answer has held more than MaxSourceRecords records: the reader then stops
// and fails with TooManyRecords().
bool TakeRecord(const Game& game, SourceReading& reading, const std::optional<std::string>& readProblem,
                SourceDraw draw, std::string_view where, const CivilDate& today);

// Counts a record left out, naming it while fewer than MaxRejectedLines are named.
void Reject(SourceReading& reading, std::string line);

// Notes a field of a kept record that is left unknown ("where：what"),
// naming it while fewer than MaxRejectedLines are named.
void Note(SourceReading& reading, std::string line);

// The error of an answer with more than MaxSourceRecords records.
std::string TooManyRecords();

// "第 N 行"
std::string LineWhere(std::size_t lineNumber);

} // namespace cq::source
