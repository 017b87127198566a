// libFuzzer target: the draw-source readers must never crash, must report a
// failure as one line without draws, and every draw they return must pass
// the draw check. The first byte picks the game and a head that puts the
// rest of the input inside one of the formats, so each reader is reached
// often.
#include "core/SourceReading.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

using namespace cq;

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr std::string_view kHeads[] = {
    "",
    R"head({"state":0,"total":3,"result":[{"code":"2026001","date":"2026-01-01(四)","red":")head",
    R"({"state":0,"result":[)",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xml>\n<row expect=\"",
    "\xEF\xBB\xBFterm,draw_time,draw_result,front_numbers,back_numbers\r\n",
    "2004002 2004-01-04 ",
    "07001 2007-05-30 ",
};

bool oneLine(const std::string& text)
{
    return text.find('\n') == std::string::npos && text.find('\r') == std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const CivilDate today{2026, 8, 22};
    const Game& game = (data[0] & 0x80) != 0 ? DltGame() : SsqGame();
    std::string bytes(kHeads[(data[0] & 0x7F) % std::size(kHeads)]);
    bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);

    const SourceReading r = ReadSourceDraws(game, bytes, today);
    check(r.format == RecogniseSourceFormat(game, bytes));
    check(oneLine(r.error));
    for (const std::string& line : r.rejected)
        check(oneLine(line) && !line.empty());
    for (const std::string& line : r.notes)
        check(oneLine(line) && !line.empty());
    check(r.rejected.size() <= MaxRejectedLines + 1 && r.notes.size() <= MaxRejectedLines + 1);
    check(r.draws.size() + r.rejectedCount <= MaxSourceRecords && r.suspects.size() <= r.rejectedCount);
    if (!r.ok) {
        check(!r.error.empty() && r.draws.empty());
        return 0;
    }
    check(r.error.empty());
    for (std::size_t i = 0; i < r.draws.size(); ++i) {
        SourceDraw sorted = r.draws[i]; // mirror text keeps the numbers in the order written
        const GameShape& shape = game.shape;
        std::sort(sorted.numbers, sorted.numbers + shape.frontCount);
        std::sort(sorted.numbers + shape.frontCount, sorted.numbers + shape.columns());
        check(!CheckSourceDraw(game, sorted, today).has_value());
        check(i == 0 || r.draws[i - 1].label < r.draws[i].label);
        check(r.draws[i].sales.value_or(0) >= 0 && r.draws[i].sales.value_or(0) <= MaxAmount);
        check(r.draws[i].pool.value_or(0) >= 0 && r.draws[i].pool.value_or(0) <= MaxAmount);
        for (std::size_t p = 0; p < r.draws[i].prizes.size(); ++p) {
            const PrizeTier& tier = r.draws[i].prizes[p];
            check(tier.level >= 1 && tier.level <= 9 && tier.winners >= 0 && tier.winners <= MaxAmount);
            check(tier.yuanPerTicket.value_or(0) >= 0 && tier.yuanPerTicket.value_or(0) <= MaxAmount);
            check(p == 0 || r.draws[i].prizes[p - 1].level < tier.level);
        }
    }
    return 0;
}
