#pragma once
// The least-rows reduction written the first way, as the yardstick.
#include "core/LeastReduction.h"

namespace cq::reference {

std::int32_t ReduceLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                         const LeastReductionOptions& options = {});

} // namespace cq::reference
