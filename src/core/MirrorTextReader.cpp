#include "DrawText.h"
#include "SourceFields.h"
#include "SourceReaders.h"

#include <algorithm>

namespace cq {

using namespace source;

namespace {

// The normalised characters a draw is read from, from the "#" before its label.
constexpr std::size_t DrawWindow = 55;

// Where a label stands: a run of seven digits of the years 2000–2099 between
// two separators.
bool isLabelAt(std::string_view text, std::size_t hash, std::size_t next)
{
    if (next - hash != 8 || text[hash + 1] != '2' || text[hash + 2] != '0')
        return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(hash) + 1,
                       text.begin() + static_cast<std::ptrdiff_t>(next), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

MirrorTextScanner::MirrorTextScanner(const Game& game, const CivilDate& today) : game_(game), today_(today)
{
    reading_.format = SourceFormat::MirrorText;
}

bool MirrorTextScanner::feed(std::string_view piece)
{
    if (!reading_.error.empty())
        return false;
    text_.append(piece);
    scan(false);
    return reading_.error.empty();
}

SourceReading MirrorTextScanner::finish()
{
    if (reading_.error.empty()) {
        // A body cut off in the middle of a number would otherwise yield a
        // wrong last number ("12" read as "1"): a number must be followed by
        // a separator.
        const std::size_t lastSeparator = text_.find_last_of('#');
        text_.resize(lastSeparator == std::string::npos ? 0 : lastSeparator + 1);
        scan(true);
    }
    text_.clear();
    if (reading_.error.empty() && reading_.draws.empty() && reading_.suspects.empty())
        reading_.error = "下载的内容中找不到任何开奖号码";
    reading_.ok = reading_.error.empty();
    return std::move(reading_);
}

void MirrorTextScanner::scan(bool last)
{
    const std::string_view text = text_;
    std::size_t hash = text.find('#');
    while (hash != std::string_view::npos && reading_.error.empty()) {
        const std::size_t next = text.find('#', hash + 1);
        if (next == std::string_view::npos)
            break;
        if (isLabelAt(text, hash, next)) {
            if (!last && hash + DrawWindow > text.size())
                break; // its numbers may still come
            take(text, hash);
        }
        hash = next;
    }
    // What is read is let go: only the piece a label may still need stays.
    text_.erase(0, hash == std::string_view::npos ? text_.size() : hash);
}

void MirrorTextScanner::take(std::string_view text, std::size_t hash)
{
    SourceDraw draw;
    draw.label = static_cast<std::int32_t>(std::stol(std::string(text.substr(hash + 1, 7))));
    const std::string where = "期号 " + std::to_string(draw.label);
    // The numbers that follow, in the order written; a number left out or
    // of more than two digits is no number of a draw. The draw check below
    // says what else is wrong.
    const GameShape& shape = game_.shape;
    ParseDrawAt(shape, hash, text, draw.numbers);
    const bool complete =
        std::all_of(draw.numbers, draw.numbers + shape.columns(), [](std::int16_t n) { return n >= 1 && n <= 99; });
    if (reading_.draws.size() + reading_.rejectedCount >= MaxSourceRecords) {
        reading_.error = TooManyRecords();
        return;
    }
    if (!complete) {
        Reject(reading_, where + "：号码不全");
        return;
    }
    SourceDraw sorted = draw;
    SortNumbers(shape, sorted.numbers);
    if (const auto why = CheckSourceDraw(game_, sorted, today_)) {
        Reject(reading_, where + "：" + *why);
        reading_.suspects.push_back(std::move(draw));
    } else {
        reading_.draws.push_back(std::move(draw));
    }
}

} // namespace cq
