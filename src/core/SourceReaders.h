#pragma once
// One reader per recognised source format. Each reads the whole content as
// draws of the game it is given, fills format, ok, error, draws (checked, in
// source order) and rejected; ReadSourceDraws then merges repeats and sorts.
#include "JsonValue.h"
#include "SourceReading.h"

#include <string>

namespace cq {

// The issuer's answer, as parsed when it was recognised (parsed once only).
SourceReading ReadIssuerJson(const Game& game, const JsonParse& parsed, const CivilDate& today);
SourceReading ReadDrawListXml(const Game& game, std::string_view bytes, const CivilDate& today);
// 双色球's table: label, date, reds, blue, the reds in drawn order, sales,
// pool and the prize pairs of levels 1–6 (and 7).
SourceReading ReadPlainTextTable(std::string_view bytes, const CivilDate& today);
// 大乐透's table, 45 fields a line: see DltTableReader.cpp.
SourceReading ReadDltPlainTextTable(std::string_view bytes, const CivilDate& today);
SourceReading ReadDailyCsv(const Game& game, std::string_view bytes, const CivilDate& today);
// "LABEL F1 … B1 …" (the game's fronts, then its backs) wherever a label
// stands in the normalised text (NormaliseDrawTextNarrow); the numbers are
// kept in the order written. The text may come piece by piece (a body is
// never held normalised as a whole): only what a label may still need is
// kept between pieces.
class MirrorTextScanner {
public:
    MirrorTextScanner(const Game& game, const CivilDate& today);
    // A further piece of the text; false once the reading has failed (too many records).
    bool feed(std::string_view piece);
    // What the whole text held.
    SourceReading finish();

private:
    void scan(bool last);
    void take(std::string_view text, std::size_t hash);

    const Game& game_;
    CivilDate today_;
    SourceReading reading_;
    std::string text_; // not yet read
};

} // namespace cq
