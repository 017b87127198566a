#pragma once
// One reader per recognised source format. Each reads the whole content,
// fills format, ok, error, draws (checked, in source order) and rejected;
// ReadSourceDraws then merges repeats and sorts.
#include "JsonValue.h"
#include "SourceReading.h"

#include <string>

namespace cq {

// The issuer's answer, as parsed when it was recognised (parsed once only).
SourceReading ReadIssuerJson(const JsonParse& parsed, const CivilDate& today);
SourceReading ReadDrawListXml(std::string_view bytes, const CivilDate& today);
SourceReading ReadPlainTextTable(std::string_view bytes, const CivilDate& today);
SourceReading ReadDailyCsv(std::string_view bytes, const CivilDate& today);
// "LABEL R1 … R6 B" wherever a label stands in the normalised text
// (NormaliseDrawTextNarrow); the reds are kept in the order written. The
// text may come piece by piece (a body is never held normalised as a whole):
// only what a label may still need is kept between pieces.
class MirrorTextScanner {
public:
    explicit MirrorTextScanner(const CivilDate& today);
    // A further piece of the text; false once the reading has failed (too many records).
    bool feed(std::string_view piece);
    // What the whole text held.
    SourceReading finish();

private:
    void scan(bool last);
    void take(std::string_view text, std::size_t hash);

    CivilDate today_;
    SourceReading reading_;
    std::string text_; // not yet read
};

} // namespace cq
