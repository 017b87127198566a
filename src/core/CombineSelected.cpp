/*
 * Enumerates every ticket whose fronts are ticked and include all bankers, paired with every set
 * of ticked backs, in ascending order. The constructor precomputes and sorts the back sets. run
 * starts a depth-first place recursion that fills the fronts. emit writes one ticket for each back
 * set into a TicketBatch and, about every PollEvery tickets, flushes the batch and polls. A false
 * return from emit unwinds the whole recursion.
 */
#include "CombineSelected.h"

#include "TicketBatch.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace cq {

namespace {

// Bits 1..max.
constexpr std::uint64_t numberBits(int max) { return ((std::uint64_t{1} << (max + 1)) - 1) & ~std::uint64_t{1}; }

constexpr std::int64_t PollEvery = 1 << 12; // tickets between two polls: the sink does the slow part

class Combiner {
public:
    // Only reds are masked to 1..frontMax; a banker outside that range is never in reds_, so run
    // emits nothing.
    Combiner(const NumberSelection& s, const TicketSink& sink, const GenerationPoll& poll, const GameShape& shape)
        : shape_(shape), reds_(s.reds & numberBits(shape.frontMax)), bankers_(s.bankers), poll_(poll), batch_(sink)
    {
        // Every set of backs, ascending within and between sets.
        const auto ticked = s.blues & static_cast<std::uint32_t>(numberBits(shape.backMax));
        // Stepping by 2 keeps bit 0 clear; it keeps each subset of the ticked backs that has
        // exactly backCount members.
        for (std::uint32_t set = 0; set < (std::uint32_t{1} << (shape.backMax + 1)); set += 2)
            if ((set & ~ticked) == 0 && std::popcount(set) == shape.backCount)
                backSets_.push_back(set);
        // Compares members from the lowest up, so {1,3} sorts before {1,4}; all sets are the same
        // size, so equal sets return false.
        std::sort(backSets_.begin(), backSets_.end(), [](std::uint32_t a, std::uint32_t b) {
            for (; a && b; a &= a - 1, b &= b - 1)
                if (std::countr_zero(a) != std::countr_zero(b))
                    return std::countr_zero(a) < std::countr_zero(b);
            return false;
        });
    }

    CombineResult run()
    {
        // Bankers outside the ticked reds can never all be contained.
        if ((bankers_ & ~reds_) == 0 && !backSets_.empty() && std::popcount(reds_) >= shape_.frontCount)
            place(1, 0);
        // Flushes what remains before reading the total.
        batch_.flush();
        return {batch_.written(), stopped_};
    }

private:
    // Chooses the front at position pos (1..frontCount), above prev. A banker
    // above prev that is skipped can never be placed later, so the choice
    // never passes the next banker.
    bool place(int pos, int prev)
    {
        // Clears bits 0..prev: prev=3 masks 0b1111, leaving fronts 4 and up.
        const std::uint64_t above = reds_ & ~((std::uint64_t{2} << prev) - 1);
        const std::uint64_t bankersAbove = bankers_ & ~((std::uint64_t{2} << prev) - 1);
        // Slots left from pos through frontCount; pos=frontCount+1 gives 0, meaning the fronts are
        // complete.
        const int slots = shape_.frontCount + 1 - pos;
        if (std::popcount(bankersAbove) > slots)
            return true;
        if (slots == 0)
            return emit();
        if (std::popcount(above) < slots)
            return true;
        // Passing the lowest remaining banker would leave it out forever.
        const int limit = bankersAbove ? std::countr_zero(bankersAbove) : shape_.frontMax;
        for (std::uint64_t rest = above; rest; rest &= rest - 1) {
            const int y = std::countr_zero(rest);
            // rest loses its lowest bit each step, so once it holds fewer numbers than slots, no
            // later choice can fill the ticket.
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
        for (const std::uint32_t set : backSets_) {
            // Back numbers are written from the game's first back column onward, in ascending
            // order.
            int c = shape_.firstBack();
            for (std::uint32_t rest = set; rest; rest &= rest - 1)
                ticket_[static_cast<std::size_t>(c++)] = static_cast<std::int16_t>(std::countr_zero(rest));
            batch_.push(ticket_);
        }
        work_ += static_cast<std::int64_t>(backSets_.size());
        if (work_ >= PollEvery) {
            work_ = 0;
            // The flush comes before the poll so the reported count includes every pushed ticket.
            batch_.flush();
            if (poll_ && poll_({batch_.written(), batch_.written(), ticket_[1]})) {
                stopped_ = true;
                return false;
            }
        }
        return true;
    }

    const GameShape& shape_;
    std::uint64_t reds_;
    std::uint64_t bankers_;
    const GenerationPoll& poll_;
    TicketBatch batch_;
    std::vector<std::uint32_t> backSets_;
    Combination ticket_{};
    std::int64_t work_ = 0;
    bool stopped_ = false;
};

} // namespace

CombineResult CombineSelected(const NumberSelection& selection, const TicketSink& sink,
                              const GenerationPoll& poll, const GameShape& shape)
{
    return Combiner(selection, sink, poll, shape).run();
}

} // namespace cq
