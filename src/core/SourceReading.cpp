/*
 * Recognises what a source answer holds from its bytes alone, reads it with the matching reader,
 * then turns the reader's output into the final reading. Recognition tests run in a fixed order:
 * empty, binary, HTML, XML, JSON, the CSV header, table lines and then mirror lines. The first
 * test that decides wins. A JSON body is parsed once during recognition, and that parse is handed
 * to the issuer reader. After a successful read, MergeRepeats drops repeated and disputed labels,
 * then CloseNamedLists appends the counts of unnamed rejects and notes.
 */
#include "SourceReading.h"

#include "DrawText.h"
#include "JsonValue.h"
#include "SourceFields.h"
#include "SourceReaders.h"

#include <algorithm>

namespace cq {

using namespace source;

namespace {

// Only this much of the text is scanned for binary bytes and HTML tags, so these checks cost the
// same on any body size.
constexpr std::size_t kHeadBytes = 4096;

// Only A–Z are folded; bytes of UTF-8 sequences are all 0x80 or above and pass through unchanged.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool looksBinary(std::string_view head)
{
    return std::any_of(head.begin(), head.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // A control byte other than tab, LF, CR or form feed, or DEL, marks binary data; bytes
        // from 0x80 up do not, so UTF-8 text is not taken as binary.
        return c == 0x7F || (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f');
    });
}

bool looksHtml(std::string_view head)
{
    const std::string lower = lowerAscii(head);
    // A tag anywhere in the head counts, in any letter case: "<HTML>" matches through lowerAscii.
    for (const char* tag : {"<!doctype html", "<html", "<head", "<body", "<script", "<title"}) {
        if (lower.find(tag) != std::string::npos)
            return true;
    }
    return false;
}

// The first maxCount tokens of the line: a line of millions of tokens costs
// no more than a short one.
std::vector<std::string_view> tokens(std::string_view line, std::string_view separators, std::size_t maxCount)
{
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    // Runs of separators are skipped as one, so "a  b" gives two tokens, and leading or trailing
    // separators give none.
    while (pos < line.size() && out.size() < maxCount) {
        const std::size_t start = line.find_first_not_of(separators, pos);
        if (start == std::string_view::npos)
            break;
        // The min turns npos into the line's end for the last token.
        const std::size_t end = std::min(line.find_first_of(separators, start), line.size());
        out.push_back(line.substr(start, end - start));
        pos = end;
    }
    return out;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A line of the game's table: a label, a date, then numbers only. 大乐透's
// table writes five-digit labels, and "-" for a drawn order not published.
bool isTableLine(const Game& game, std::string_view line)
{
    const bool dlt = game.id == GameId::Dlt;
    const auto t = tokens(line, " \t\r", 32);
    const auto number = [dlt](std::string_view field) { return allDigits(field) || (dlt && field == "-"); };
    // For example, "2024001 2024-01-02 03 07 12 19 25 31 09" has nine tokens, a seven-digit label,
    // an ISO date and digits only. Only the first 32 tokens are looked at, so anything after them
    // is never checked.
    return t.size() >= 9 && (t[0].size() == 7 || (dlt && t[0].size() == 5)) && allDigits(t[0]) &&
           ParseIsoDate(t[1]).has_value() && std::all_of(t.begin() + 2, t.end(), number);
}

// A label of seven digits and then the game's numbers of one or two digits,
// with anything but digits between them, as mirror texts write their draws.
bool isMirrorLine(const GameShape& shape, std::string_view line)
{
    const std::size_t numbers = static_cast<std::size_t>(shape.columns());
    std::size_t runs = 0;
    std::size_t pos = 0;
    // The text must hold columns()+1 digit runs. For 双色球 that is eight: "2024001 03 07 12 19 25 31
    // 09". Text after the last run is not looked at.
    while (runs < numbers + 1) {
        const std::size_t start = line.find_first_of("0123456789", pos);
        if (start == std::string_view::npos)
            return false;
        const std::size_t end = std::min(line.find_first_not_of("0123456789", start), line.size());
        const std::size_t digits = end - start;
        // The first run must be exactly seven digits and every later one at most two. A date such
        // as "2024-01-02" fails at once, since its first run is "2024".
        if (runs == 0 ? digits != 7 : digits > 2)
            return false;
        ++runs;
        pos = end;
    }
    return true;
}

template <typename LineTest>
bool anyLine(std::string_view text, LineTest test, bool firstWithDigitsOnly)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const bool digits = line.find_first_of("0123456789") != std::string_view::npos;
        // With firstWithDigitsOnly, lines without digits (headers, blank lines) are skipped, and
        // only the first line with digits decides. Otherwise any line that passes the test is
        // enough.
        if (firstWithDigitsOnly && !digits)
            continue;
        if (test(line))
            return true;
        if (firstWithDigitsOnly)
            return false;
    }
    return false;
}

SourceRecognition unknown(const char* what)
{
    return {SourceFormat::Unknown, std::string("内容无法识别（") + what + "）"};
}

// Parses the document, which the reader then takes as it is: a body is
// parsed once.
SourceRecognition recogniseJson(std::string_view text, JsonParse& parsed)
{
    // The limits make a deep or huge document fail during the parse instead of after it.
    parsed = ParseJson(text,
                       JsonLimits{.depth = MaxSourceJsonDepth, .items = MaxSourceRecords, .bytes = MaxSourceJsonBytes});
    // A parsed document is the issuer's only when it has a "state" member.
    if (parsed.value)
        return parsed.value->find("state") ? SourceRecognition{SourceFormat::IssuerJson, {}}
                                           : unknown("其他结构的 JSON");
    // A damaged issuer answer is the issuer's; its reader names the damage.
    if (text.front() == '{' && text.find("\"state\"") != std::string_view::npos)
        return {SourceFormat::IssuerJson, {}};
    return unknown("格式错误的 JSON");
}

} // namespace

namespace {

// What the content is; a JSON document's parse is left in json.
SourceRecognition recognise(const Game& game, std::string_view bytes, JsonParse& json)
{
    // The byte-order mark is removed before trimming, so a BOM followed by spaces still leaves the
    // text's first real character at the front.
    const std::string_view text = TrimSpace(WithoutBom(bytes));
    if (text.empty())
        return unknown("空内容");
    const std::string_view head = text.substr(0, kHeadBytes);
    if (looksBinary(head))
        return unknown("二进制数据");
    if (looksHtml(head))
        return unknown("HTML 页面");
    if (text.front() == '<') {
        // Both markers may stand anywhere in the document, not only in its first element.
        if (text.find("<row") != std::string_view::npos && text.find("expect=") != std::string_view::npos)
            return {SourceFormat::DrawListXml, {}};
        return unknown("其他结构的 XML");
    }
    if (text.front() == '{' || text.front() == '[')
        return recogniseJson(text, json);
    // The header must start the trimmed text exactly; a header in another column order is not
    // recognised.
    if (text.starts_with("term,draw_time,draw_result"))
        return {SourceFormat::DailyCsv, {}};
    const auto tableLine = [&](std::string_view line) { return isTableLine(game, line); };
    const auto mirrorLine = [&](std::string_view line) { return isMirrorLine(game.shape, line); };
    // The table is tried before the mirror form, so content passing both tests is read as a table.
    if (anyLine(text, tableLine, true))
        return {SourceFormat::PlainTextTable, {}};
    if (anyLine(text, mirrorLine, false))
        return {SourceFormat::MirrorText, {}};
    return unknown("不是开奖数据");
}

} // namespace

SourceRecognition RecogniseSource(const Game& game, std::string_view bytes)
{
    // Recognition alone; the JSON parse is thrown away with json.
    JsonParse json;
    return recognise(game, bytes, json);
}

SourceFormat RecogniseSourceFormat(const Game& game, std::string_view bytes)
{
    return RecogniseSource(game, bytes).format;
}

SourceReading ReadSourceDraws(std::string_view bytes, const CivilDate& today, const MirrorNormaliser& normalise)
{
    return ReadSourceDraws(SsqGame(), bytes, today, normalise);
}

SourceReading ReadSourceDraws(const Game& game, std::string_view bytes, const CivilDate& today,
                              const MirrorNormaliser& normalise)
{
    JsonParse json;
    const SourceRecognition recognition = recognise(game, bytes, json);
    SourceReading reading;
    switch (recognition.format) {
    case SourceFormat::IssuerJson:
        reading = ReadIssuerJson(game, json, today);
        json = {}; // the document's memory is given back before the draws are merged
        break;
    case SourceFormat::DrawListXml: reading = ReadDrawListXml(game, bytes, today); break;
    case SourceFormat::PlainTextTable:
        reading = game.id == GameId::Dlt ? ReadDltPlainTextTable(bytes, today) : ReadPlainTextTable(bytes, today);
        break;
    case SourceFormat::DailyCsv: reading = ReadDailyCsv(game, bytes, today); break;
    case SourceFormat::MirrorText: {
        MirrorTextScanner scanner(game, today);
        const MirrorPieces take = [&scanner](std::string_view piece) { return scanner.feed(piece); };
        if (normalise)
            normalise(bytes, take);
        else
            take(NormaliseUtf8DrawText(bytes));
        reading = scanner.finish();
        break;
    }
    case SourceFormat::Unknown:
        reading.error = recognition.reason;
        return reading;
    }
    // A reading that failed as a whole keeps its error but loses every draw, reject, note and
    // suspect, so a caller never acts on part of a failed answer.
    if (!reading.ok) {
        reading.draws.clear();
        reading.rejected.clear();
        reading.rejectedCount = 0;
        reading.notes.clear();
        reading.notesCount = 0;
        reading.suspects.clear();
        return reading;
    }
    // Merging comes first, so the closing "另有" lines are appended last.
    MergeRepeats(game, reading);
    CloseNamedLists(reading);
    return reading;
}

void MergeRepeats(SourceReading& reading)
{
    MergeRepeats(SsqGame(), reading);
}

void MergeRepeats(const Game& game, SourceReading& reading)
{
    const auto byLabel = [](const SourceDraw& a, const SourceDraw& b) { return a.label < b.label; };
    // stable_sort keeps source order within a label, so the record kept for a label is the first
    // one in the source.
    std::stable_sort(reading.draws.begin(), reading.draws.end(), byLabel);
    std::stable_sort(reading.suspects.begin(), reading.suspects.end(), byLabel);

    // Every record that names a label, valid or not, in label order.
    std::vector<const SourceDraw*> all;
    all.reserve(reading.draws.size() + reading.suspects.size());
    for (const SourceDraw& d : reading.draws)
        all.push_back(&d);
    for (const SourceDraw& d : reading.suspects)
        all.push_back(&d);
    // Draws are pushed before suspects and the sort is stable, so each label's group lists its
    // valid draws first. disputed therefore comes out ascending, which binary_search relies on.
    std::stable_sort(all.begin(), all.end(),
                     [](const SourceDraw* a, const SourceDraw* b) { return a->label < b->label; });
    std::vector<std::int32_t> disputed;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t end = i + 1;
        bool agree = true;
        for (; end < all.size() && all[end]->label == all[i]->label; ++end)
            agree = agree && SameDraw(game.shape, all[i]->numbers, all[end]->numbers);
        if (!agree) {
            std::string told;
            for (std::size_t k = i; k < end && k < i + 3; ++k)
                told += (k == i ? "" : "；") + DrawNumbersText(game.shape, all[k]->numbers);
            reading.repeatConflicts.push_back("期号 " + std::to_string(all[i]->label) + "：来源中 " +
                                              std::to_string(end - i) + " 条记录的号码不一致（" + told + "）");
            disputed.push_back(all[i]->label);
        }
        i = end;
    }

    // Agreeing repeats are one draw: the first record of each label is kept.
    std::vector<SourceDraw> kept;
    kept.reserve(reading.draws.size());
    for (SourceDraw& d : reading.draws) {
        if (!kept.empty() && kept.back().label == d.label)
            continue;
        // A disputed label loses every one of its draws, not just the disagreeing ones. Suspects
        // are never moved into draws.
        if (!std::binary_search(disputed.begin(), disputed.end(), d.label))
            kept.push_back(std::move(d));
    }
    reading.draws = std::move(kept);
}

void CloseNamedLists(SourceReading& reading)
{
    // For example, a rejectedCount of 25 with 20 lines named adds "另有 5 条无效记录".
    if (reading.rejectedCount > reading.rejected.size())
        reading.rejected.push_back("另有 " + std::to_string(reading.rejectedCount - reading.rejected.size()) +
                                   " 条无效记录");
    if (reading.notesCount > reading.notes.size())
        reading.notes.push_back("另有 " + std::to_string(reading.notesCount - reading.notes.size()) +
                                " 个字段按未知处理");
}

} // namespace cq
