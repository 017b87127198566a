#include "SourceFields.h"
#include "SourceReaders.h"

#include <pugixml.hpp>

#include <algorithm>

namespace cq {

using namespace source;

namespace {

// The parser's tree costs a few dozen bytes a node and an attribute whatever
// their size, so the markup is counted before it is parsed: the list needs
// one element per draw with a few attributes, far below these bounds.
constexpr std::size_t MaxMarkup = 4 * MaxSourceRecords + 64;      // "<": elements, comments, declarations
constexpr std::size_t MaxAttributes = 16 * MaxSourceRecords + 64; // "="

std::optional<std::string_view> attribute(const pugi::xml_node& row, const char* name)
{
    const pugi::xml_attribute a = row.attribute(name);
    if (!a)
        return std::nullopt;
    return std::string_view(a.value());
}

std::optional<std::string> readRow(const GameShape& shape, const pugi::xml_node& row, SourceDraw& draw)
{
    const auto expect = attribute(row, "expect");
    const auto label = expect ? ReadLabel(TrimSpace(*expect)) : std::nullopt;
    if (!label)
        return "期号“" + OneLine(expect.value_or(""), 12) + "”无效";
    draw.label = *label;
    const auto code = attribute(row, "opencode");
    if (!code || !ReadOpenCode(shape, *code, draw.numbers))
        return "号码“" + OneLine(code.value_or("")) + "”无效";
    draw.date = DatePart(attribute(row, "opentime").value_or(""));
    return std::nullopt;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Line numbers of byte offsets, counted forward only (the offsets asked
// for ascend), so that naming every row costs one pass over the text.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    std::size_t at(std::size_t offset)
    {
        offset = std::min(offset, text_.size());
        if (offset < counted_) {
            counted_ = 0;
            line_ = 1;
        }
        line_ += static_cast<std::size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                                     text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        counted_ = offset;
        return line_;
    }

private:
    std::string_view text_;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
};

// Why the text is no complete, well-formed list, from the parser's status
// and where it stopped: a file cut short is told apart from a malformed one.
std::string parseProblem(std::string_view text, const pugi::xml_parse_result& parsed,
                         const pugi::xml_document& document, Lines& lines)
{
    const std::size_t at = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text.size());
    const std::string_view rest = text.substr(at);
    if (parsed.status == pugi::status_end_element_mismatch && std::all_of(rest.begin(), rest.end(), isSpace)) {
        const pugi::xml_node root = document.document_element();
        return "开奖列表 XML 不完整：缺少结束标记 </" + OneLine(root ? root.name() : "", 30) + ">";
    }
    if (parsed.status == pugi::status_no_document_element)
        return "开奖列表 XML 没有根元素";
    if (parsed.status == pugi::status_out_of_memory)
        return "开奖列表 XML 过大";
    // Markup that never closes: the file ends inside it.
    if (rest.find('>') == std::string_view::npos) {
        const std::size_t open = text.substr(0, at + 1).rfind('<');
        return "开奖列表 XML 不完整：" + LineWhere(lines.at(open == std::string_view::npos ? at : open)) + "被截断";
    }
    const char* why = "格式错误";
    switch (parsed.status) {
    case pugi::status_end_element_mismatch: why = "结束标记与开始标记不符"; break;
    case pugi::status_bad_attribute: why = "属性格式错误"; break;
    case pugi::status_bad_start_element: why = "标记格式错误"; break;
    case pugi::status_bad_end_element: why = "结束标记格式错误"; break;
    case pugi::status_unrecognized_tag: why = "无法识别的标记"; break;
    case pugi::status_bad_comment: why = "注释格式错误"; break;
    case pugi::status_bad_doctype: why = "DOCTYPE 格式错误"; break;
    default: break;
    }
    return "开奖列表 XML 格式错误（" + LineWhere(lines.at(at)) + "）：" + why;
}

} // namespace

// The list is parsed by pugixml: character and entity references are
// decoded, a document type declaration is skipped, its entities are never
// expanded and nothing outside the text is ever fetched.
SourceReading ReadDrawListXml(const Game& game, std::string_view bytes, const CivilDate& today)
{
    SourceReading reading;
    reading.format = SourceFormat::DrawListXml;
    const std::string_view text = WithoutBom(bytes);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '<')) > MaxMarkup ||
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '=')) > MaxAttributes) {
        reading.error = "开奖列表 XML：" + TooManyRecords();
        return reading;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    Lines lines(text);
    if (!parsed) {
        reading.error = parseProblem(text, parsed, document, lines);
        return reading;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        reading.error = "开奖列表 XML 没有根元素";
        return reading;
    }
    const auto isElement = [](const pugi::xml_node& n) { return n.type() == pugi::node_element; };
    if (std::count_if(document.begin(), document.end(), isElement) > 1) {
        reading.error = "开奖列表 XML 格式错误：有多个根元素";
        return reading;
    }
    for (const pugi::xml_node& row : root.children("row")) {
        SourceDraw draw;
        // The parser's offset is the element's name, just after its "<".
        const std::string where = LineWhere(lines.at(static_cast<std::size_t>(row.offset_debug())));
        const auto why = readRow(game.shape, row, draw);
        if (!TakeRecord(game, reading, why, std::move(draw), where, today)) {
            reading.error = "开奖列表 XML：" + TooManyRecords();
            return reading;
        }
    }
    reading.ok = true;
    return reading;
}

} // namespace cq
