#pragma once
#include <QString>

#include <cstdint>
#include <span>

namespace cq::store {

// Many values bound as one JSON array text, for statements that read them
// with json_each(?): one statement writes thousands of rows at the engine's
// own speed instead of one bound statement per row. Only integers go in, so
// the text is always a well-formed array.
QString JsonIntegerArray(std::span<const std::int64_t> values);
QString JsonIntegerArray(std::span<const std::int32_t> values);

} // namespace cq::store
