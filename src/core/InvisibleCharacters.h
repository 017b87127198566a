#pragma once

namespace cq {

// A character a font draws as nothing at all, so that a text holding it
// looks the same as the text without it: Unicode's default-ignorable code
// points (format controls, joiners, variation selectors, the Hangul
// fillers, tags, the reserved code points of those blocks) and the blank
// Braille pattern, which is drawn as an empty cell.
bool RendersAsNothing(char32_t c);

} // namespace cq
