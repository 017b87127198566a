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
// (NormaliseDrawTextNarrow); the reds are kept in the order written.
SourceReading ReadMirrorText(std::string normalised, const CivilDate& today);

} // namespace cq
