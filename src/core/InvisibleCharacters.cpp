#include "InvisibleCharacters.h"

#include <algorithm>
#include <iterator>

namespace cq {

namespace {
struct Range {
    char32_t first, last;
};

// Default_Ignorable_Code_Point of Unicode's DerivedCoreProperties.txt,
// adjacent ranges joined, then U+2800; ascending.
constexpr Range Invisible[] = {
    {0x00AD, 0x00AD},   // soft hyphen
    {0x034F, 0x034F},   // combining grapheme joiner
    {0x061C, 0x061C},   // Arabic letter mark
    {0x115F, 0x1160},   // Hangul choseong and jungseong fillers
    {0x17B4, 0x17B5},   // Khmer inherent vowels
    {0x180B, 0x180F},   // Mongolian free variation selectors, vowel separator
    {0x200B, 0x200F},   // zero-width space, joiners, direction marks
    {0x202A, 0x202E},   // direction embeddings and overrides
    {0x2060, 0x206F},   // word joiner, invisible operators, direction isolates …
    {0x2800, 0x2800},   // Braille pattern blank
    {0x3164, 0x3164},   // Hangul filler
    {0xFE00, 0xFE0F},   // variation selectors 1–16
    {0xFEFF, 0xFEFF},   // zero-width no-break space
    {0xFFA0, 0xFFA0},   // halfwidth Hangul filler
    {0xFFF0, 0xFFF8},   // reserved
    {0x1BCA0, 0x1BCA3}, // shorthand format controls
    {0x1D173, 0x1D17A}, // musical beam and phrase controls
    {0xE0000, 0xE0FFF}, // tags, variation selectors 17–256, reserved
};
} // namespace

bool RendersAsNothing(char32_t c)
{
    const Range* after = std::upper_bound(std::begin(Invisible), std::end(Invisible), c,
                                          [](char32_t v, const Range& r) { return v < r.first; });
    return after != std::begin(Invisible) && c <= std::prev(after)->last;
}

} // namespace cq
