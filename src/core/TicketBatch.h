#pragma once
#include "GeneratedTicket.h"

#include <vector>

namespace cq {

// Numbers the tickets of a run 1, 2, 3 … and hands them to the sink in
// batches, so the writer can put each batch into one transaction.
class TicketBatch {
public:
    explicit TicketBatch(const TicketSink& sink) : sink_(sink) { buffer_.resize(Capacity); }

    void push(const Combination& numbers)
    {
        buffer_[size_].serial = ++serial_;
        buffer_[size_].numbers = numbers;
        if (++size_ == Capacity)
            flush();
    }

    void flush()
    {
        if (size_ != 0 && sink_)
            sink_(std::span<const GeneratedTicket>(buffer_.data(), size_));
        size_ = 0;
    }

    std::int32_t written() const { return serial_; }

private:
    static constexpr std::size_t Capacity = 1024;
    const TicketSink& sink_;
    std::vector<GeneratedTicket> buffer_;
    std::size_t size_ = 0;
    std::int32_t serial_ = 0;
};

} // namespace cq
