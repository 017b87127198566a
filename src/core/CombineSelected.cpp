#include "CombineSelected.h"

#include "TicketBatch.h"

#include <bit>

namespace cq {

namespace {

constexpr std::uint64_t RedBits = ((std::uint64_t{1} << 34) - 1) & ~std::uint64_t{1}; // bits 1..33
constexpr std::int64_t PollEvery = 1 << 12; // tickets between two polls: the sink does the slow part

class Combiner {
public:
    Combiner(const NumberSelection& s, const TicketSink& sink, const GenerationPoll& poll)
        : reds_(s.reds & RedBits), bankers_(s.bankers), poll_(poll), batch_(sink)
    {
        for (int b = 1; b <= 16; ++b)
            if ((s.blues >> b) & 1)
                blues_[blueCount_++] = static_cast<std::int16_t>(b);
    }

    CombineResult run()
    {
        // Bankers outside the ticked reds can never all be contained.
        if ((bankers_ & ~reds_) == 0 && blueCount_ > 0 && std::popcount(reds_) >= 6)
            place(1, 0);
        batch_.flush();
        return {batch_.written(), stopped_};
    }

private:
    // Chooses the red at position pos (1..6), above prev. A banker above prev
    // that is skipped can never be placed later, so the choice never passes
    // the next banker.
    bool place(int pos, int prev)
    {
        const std::uint64_t above = reds_ & ~((std::uint64_t{2} << prev) - 1);
        const std::uint64_t bankersAbove = bankers_ & ~((std::uint64_t{2} << prev) - 1);
        const int slots = 7 - pos;
        if (std::popcount(bankersAbove) > slots)
            return true;
        if (pos == 7)
            return emit();
        if (std::popcount(above) < slots)
            return true;
        const int limit = bankersAbove ? std::countr_zero(bankersAbove) : 33;
        for (std::uint64_t rest = above; rest; rest &= rest - 1) {
            const int y = std::countr_zero(rest);
            if (y > limit || std::popcount(rest) < slots)
                break;
            ticket_[pos] = static_cast<std::int16_t>(y);
            if (!place(pos + 1, y))
                return false;
        }
        return true;
    }

    bool emit()
    {
        for (int b = 0; b < blueCount_; ++b) {
            ticket_[7] = blues_[b];
            batch_.push(ticket_);
        }
        work_ += blueCount_;
        if (work_ >= PollEvery) {
            work_ = 0;
            batch_.flush();
            if (poll_ && poll_({batch_.written(), batch_.written(), ticket_[1]})) {
                stopped_ = true;
                return false;
            }
        }
        return true;
    }

    std::uint64_t reds_;
    std::uint64_t bankers_;
    const GenerationPoll& poll_;
    TicketBatch batch_;
    std::int16_t blues_[16] = {};
    int blueCount_ = 0;
    Combination ticket_{};
    std::int64_t work_ = 0;
    bool stopped_ = false;
};

} // namespace

CombineResult CombineSelected(const NumberSelection& selection, const TicketSink& sink,
                              const GenerationPoll& poll)
{
    return Combiner(selection, sink, poll).run();
}

} // namespace cq
