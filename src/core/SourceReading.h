#pragma once
#include "CivilDate.h"
#include "Game.h"
#include "Prizes.h"
#include "SourceDraw.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// The shapes of draw data the history update understands, told apart by
// content alone (never by the address it came from). Each holds the draws
// of one game, the one the update is for.
enum class SourceFormat {
    IssuerJson,     // the issuer's draw-notice answer: {"state":0,"result":[…]}
    DrawListXml,    // the whole history as <row expect=… opencode=… opentime=…/>
    PlainTextTable, // "LABEL DATE numbers drawn-order sales pool prize pairs" per line, in the game's layout
    DailyCsv,       // "term,draw_time,draw_result,front_numbers,back_numbers", newest first
    MirrorText,     // "LABEL F1 … B1 …" per line (双色球 "LABEL R1 … R6 B")
    Unknown,
};

struct SourceRecognition {
    SourceFormat format = SourceFormat::Unknown;
    std::string reason; // for Unknown: one line saying what the content looked like
};

SourceRecognition RecogniseSource(const Game& game, std::string_view bytes);
SourceFormat RecogniseSourceFormat(const Game& game, std::string_view bytes);

// What one answer may hold. The whole history of the game is a few thousand
// draws, so an answer with more records than this is no draw list and fails
// as a whole; reading stops there, which bounds the work on any body.
inline constexpr std::size_t MaxSourceRecords = 10'000;
// A JSON answer nests at most this deep, no list or object in it has more
// than MaxSourceRecords members, and parsed it takes at most this much memory
// (a record of the issuer's answer takes about 6 KiB, the whole history of the
// game about 21 MiB): a hostile body fails as soon as it passes a bound,
// before its parse costs as much as the body.
inline constexpr int MaxSourceJsonDepth = 16;
inline constexpr std::size_t MaxSourceJsonBytes = std::size_t{48} << 20;
// How many records left out are named one by one; the rest are counted in
// one closing line "另有 K 条无效记录".
inline constexpr std::size_t MaxRejectedLines = 20;

// What one source's answer held.
struct SourceReading {
    SourceFormat format = SourceFormat::Unknown;
    bool ok = false;    // the content was read as a whole
    std::string error;  // one line, when !ok
    std::vector<SourceDraw> draws;     // valid draws only, ascending label, each label once
    std::vector<std::string> rejected; // one line per record left out (where it stood and why), at most
                                       // MaxRejectedLines of them and then "另有 K 条无效记录"
    std::size_t rejectedCount = 0;     // every record left out, named or not
    // Records left out whose label and numbers could still be read (a date
    // that cannot be right, a number out of range …): what they say of a
    // stored draw is still compared with it, so that a damaged record never
    // hides a disagreement.
    std::vector<SourceDraw> suspects;
    // "期号 L：来源中 K 条记录的号码不一致（…；…）" for a label the answer gives
    // twice with different numbers: such an answer cannot be trusted at all.
    std::vector<std::string> repeatConflicts;
    std::vector<std::string> notes;    // fields of kept records left unknown (an amount out of bounds …), at
                                       // most MaxRejectedLines of them and then "另有 K 个字段按未知处理"
    std::size_t notesCount = 0;
    std::optional<std::int64_t> total; // the issuer's count of all its records, when given
};

// How a mirror text's bytes become the history-text parser's narrow
// normalised form (NormaliseDrawTextNarrow), handed on piece by piece to
// `take` until it returns false; without one they are read as UTF-8.
using MirrorPieces = std::function<bool(std::string_view piece)>;
using MirrorNormaliser = std::function<void(std::string_view bytes, const MirrorPieces& take)>;

// Recognises the content and reads it as draws of the game. A source that
// fails as a whole (not recognised, an error answer, cut short) has ok false
// and no draws; a source read as a whole still leaves out each record that
// is malformed or fails CheckSourceDraw, naming it in rejected, and returns
// the rest. A label given twice with the same numbers counts once; with
// different numbers it is a repeat conflict. An answer with more than
// MaxSourceRecords records fails.
SourceReading ReadSourceDraws(const Game& game, std::string_view bytes, const CivilDate& today,
                              const MirrorNormaliser& normalise = {});
// 双色球's, for the callers that know only 双色球.
SourceReading ReadSourceDraws(std::string_view bytes, const CivilDate& today, const MirrorNormaliser& normalise = {});

// Sorts the draws by label, keeps the first of each label and records a
// repeat conflict for a label whose records (suspects included) disagree on
// the game's numbers. Readings of several pages of one answer, appended into
// one, are merged by this too.
void MergeRepeats(const Game& game, SourceReading& reading);
// 双色球's, for the callers that know only 双色球.
void MergeRepeats(SourceReading& reading);

// Closes the lists of named records and notes with their counts of the rest.
void CloseNamedLists(SourceReading& reading);

} // namespace cq
