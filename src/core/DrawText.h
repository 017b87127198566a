#pragma once
#include "Game.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cq {

// Characters that survive normalisation: the decimal digits and 日 月 号, which
// glue the parts of a date together so that a date never reads as numbers.
bool IsDrawTextChar(char32_t c);

// Keeps the draw-text characters and turns every run of other characters into
// one "#": "abc 2008001, 05 12" becomes "#2008001#05#12".
std::u32string NormaliseDrawText(std::u32string_view text);

// The same normalised text at one byte a character, for bodies too large to
// hold at four: the digits and "#" as themselves, 日 月 号 as 'r' 'y' 'h'.
// Every reader below takes either form and reads both alike.
std::string NormaliseDrawTextNarrow(std::u32string_view text);

// NormaliseDrawTextNarrow of bytes read as UTF-8.
std::string NormaliseUtf8DrawText(std::string_view bytes);

// Reads the six reds (in the order written) and the blue that follow
// "#label#" in normalised text. False when the label is absent, or when a
// number is missing or out of range (reds 1..33, blue 1..16), or when a red
// is written twice.
bool ParseDraw(std::int32_t label, std::u32string_view normalised, std::int16_t out[7]);
bool ParseDraw(std::int32_t label, std::string_view normalised, std::int16_t out[7]);

// Where each label of the years 2000–2099 stands in a normalised text: the
// position of the first "#label#", so that reading many draws does not search
// the text once per label. Other seven-digit numbers are not labels of the
// game and are left out, which bounds the index whatever the text holds.
class LabelIndex {
public:
    explicit LabelIndex(std::u32string_view normalised);
    explicit LabelIndex(std::string_view normalised);
    // Position of the "#" before the label, or npos.
    std::size_t find(std::int32_t label) const;

private:
    template <typename Char>
    void build(std::basic_string_view<Char> normalised);
    std::unordered_map<std::int32_t, std::size_t> positions_;
};

// ParseDraw with the label's position already known (from a LabelIndex).
bool ParseDrawAt(std::size_t labelPosition, std::u32string_view normalised, std::int16_t out[7]);
bool ParseDrawAt(std::size_t labelPosition, std::string_view normalised, std::int16_t out[7]);
// The same for a draw of the given shape (its fronts, then its backs): false
// when a number is missing or out of its range, or written twice among its kind.
bool ParseDrawAt(const GameShape& shape, std::size_t labelPosition, std::string_view normalised, std::int16_t out[7]);

// True when the decimal text of the label occurs anywhere in the text.
bool ContainsLabelText(std::u32string_view normalised, std::int32_t label);
bool ContainsLabelText(std::string_view normalised, std::int32_t label);

// The largest year Y in [lowest, highest] whose first label Y001 occurs in the
// text, scanning from highest down.
std::optional<int> LatestYear(std::u32string_view normalised, int highest, int lowest);
std::optional<int> LatestYear(std::string_view normalised, int highest, int lowest);

struct ParsedDraw {
    std::int32_t label = 0;
    std::int16_t numbers[7] = {}; // the fronts, then the backs
};

// Every draw of the years firstYear..lastYear, each year read from its label
// 001 on and ending at its first label that does not parse.
// The numbers are checked against the game's shape.
std::vector<ParsedDraw> ReadDrawsByYear(std::u32string_view normalised, int firstYear, int lastYear,
                                        const GameShape& shape = SsqShape);
std::vector<ParsedDraw> ReadDrawsByYear(std::string_view normalised, int firstYear, int lastYear,
                                        const GameShape& shape = SsqShape);

// The same draw of the shape: the same fronts in any order and the same
// backs in any order.
bool SameDraw(const GameShape& shape, const std::int16_t a[7], const std::int16_t b[7]);
// 双色球's: the same six reds in any order and the same blue.
bool SameDraw(const std::int16_t a[7], const std::int16_t b[7]);

// "01 02 03 04 05 06+07" (双色球), "01 02 03 04 05+06 07" (大乐透): the
// numbers in the order held.
std::string DrawNumbersText(const GameShape& shape, const std::int16_t numbers[7]);

// How many draws the game held before the given year (its first draw was in
// 2003); empty for a year whose predecessors' counts are not known.
std::optional<std::int32_t> DrawsBeforeYear(int year);

} // namespace cq
