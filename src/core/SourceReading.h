#pragma once
#include "CivilDate.h"
#include "SourceDraw.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// The shapes of draw data the history update understands, told apart by
// content alone (never by the address it came from).
enum class SourceFormat {
    IssuerJson,     // the issuer's draw-notice answer: {"state":0,"result":[…]}
    DrawListXml,    // the whole history as <row expect=… opencode=… opentime=…/>
    PlainTextTable, // "LABEL DATE reds blue drawn-order sales pool prize pairs" per line
    DailyCsv,       // "term,draw_time,draw_result,front_numbers,back_numbers", newest first
    MirrorText,     // "LABEL R1 … R6 B" per line, read by the history-text parser
    Unknown,
};

struct SourceRecognition {
    SourceFormat format = SourceFormat::Unknown;
    std::string reason; // for Unknown: one line saying what the content looked like
};

SourceRecognition RecogniseSource(std::string_view bytes);
SourceFormat RecogniseSourceFormat(std::string_view bytes);

// What one source's answer held.
struct SourceReading {
    SourceFormat format = SourceFormat::Unknown;
    bool ok = false;    // the content was read as a whole
    std::string error;  // one line, when !ok
    std::vector<SourceDraw> draws;     // valid draws only, ascending label, each label once
    std::vector<std::string> rejected; // one line per record left out: where it stood and why
    std::optional<std::int64_t> total; // the issuer's count of all its records, when given
};

// Recognises the content and reads it. A source that fails as a whole (not
// recognised, an error answer, cut short) has ok false and no draws; a
// source read as a whole still leaves out each record that is malformed or
// fails CheckSourceDraw, naming it in rejected, and returns the rest. A
// label given twice with the same numbers counts once; with different
// numbers both records are rejected, since neither can be trusted.
// MirrorText is only recognised here: ok, no draws (the history-text parser
// reads it).
SourceReading ReadSourceDraws(std::string_view bytes, const CivilDate& today);

} // namespace cq
