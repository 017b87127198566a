#include "DrawText.h"
#include "SourceFields.h"
#include "SourceReaders.h"

#include <algorithm>

namespace cq {

using namespace source;

namespace {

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

SourceReading ReadMirrorText(std::string normalised, const CivilDate& today)
{
    SourceReading reading;
    reading.format = SourceFormat::MirrorText;
    // A body cut off in the middle of a number would otherwise yield a wrong
    // last number ("12" read as "1"): a number must be followed by a separator.
    const std::size_t lastSeparator = normalised.find_last_of('#');
    normalised.resize(lastSeparator == std::string::npos ? 0 : lastSeparator + 1);
    const std::string_view text = normalised;

    for (std::size_t hash = text.find('#'); hash != std::string_view::npos;) {
        const std::size_t next = text.find('#', hash + 1);
        if (next == std::string_view::npos)
            break;
        if (isLabelAt(text, hash, next)) {
            SourceDraw draw;
            draw.label = static_cast<std::int32_t>(std::stol(std::string(text.substr(hash + 1, 7))));
            const std::string where = "期号 " + std::to_string(draw.label);
            // The numbers that follow, in the order written; a number left
            // out or of more than two digits is no number of a draw.
            ParseDrawAt(hash, text, draw.numbers);
            const bool complete = std::all_of(std::begin(draw.numbers), std::end(draw.numbers),
                                              [](std::int16_t n) { return n >= 1 && n <= 99; });
            if (reading.draws.size() + reading.rejectedCount >= MaxSourceRecords) {
                reading.error = TooManyRecords();
                return reading;
            }
            if (!complete) {
                Reject(reading, where + "：号码不全");
            } else {
                SourceDraw sorted = draw;
                SortReds(sorted.numbers);
                if (const auto why = CheckSourceDraw(sorted, today)) {
                    Reject(reading, where + "：" + *why);
                    reading.suspects.push_back(std::move(draw));
                } else {
                    reading.draws.push_back(std::move(draw));
                }
            }
        }
        hash = next;
    }
    if (reading.draws.empty() && reading.suspects.empty()) {
        reading.error = "下载的内容中找不到任何开奖号码";
        return reading;
    }
    reading.ok = true;
    return reading;
}

} // namespace cq
