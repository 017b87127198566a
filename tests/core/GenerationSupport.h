#pragma once
// Collecting what a generation run hands to its sink.
#include "core/GeneratedTicket.h"

#include <initializer_list>
#include <vector>

namespace cq::fixture {

// A ticket written out: six reds, then the blue.
inline Combination ticket(std::initializer_list<std::int16_t> numbers)
{
    Combination t{};
    int i = 1;
    for (auto n : numbers)
        t[i++] = n;
    return t;
}

struct Collected {
    std::vector<Combination> tickets;
    bool serialsInOrder = true; // 1, 2, 3 … without a gap
    TicketSink sink()
    {
        return [this](std::span<const GeneratedTicket> batch) {
            for (const GeneratedTicket& t : batch) {
                serialsInOrder = serialsInOrder && t.serial == static_cast<std::int32_t>(tickets.size()) + 1;
                tickets.push_back(t.numbers);
            }
        };
    }
};

} // namespace cq::fixture
