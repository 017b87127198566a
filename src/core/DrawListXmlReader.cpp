#include "SourceFields.h"
#include "SourceReaders.h"

#include <utility>
#include <vector>

namespace cq {

using namespace source;

namespace {

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

std::optional<std::string_view> attribute(const Attributes& attributes, std::string_view name)
{
    for (const auto& [key, value] : attributes) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> readRow(const Attributes& attributes, SourceDraw& draw)
{
    const auto expect = attribute(attributes, "expect");
    const auto label = expect ? ReadLabel(TrimSpace(*expect)) : std::nullopt;
    if (!label)
        return "期号“" + OneLine(expect.value_or(""), 12) + "”无效";
    draw.label = *label;
    const auto code = attribute(attributes, "opencode");
    if (!code || !ReadOpenCode(*code, draw.numbers))
        return "号码“" + OneLine(code.value_or("")) + "”无效";
    draw.date = DatePart(attribute(attributes, "opentime").value_or(""));
    return std::nullopt;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameChar(char c)
{
    return !isSpace(c) && c != '/' && c != '>' && c != '=' && c != '<' &&
           c != '"' && c != '\'';
}

// A forward-only reader of the small XML subset the list uses: declaration,
// comments, doctype, elements with quoted attributes, text. Every element
// must close, so a file cut anywhere is caught.
class ListReader {
public:
    ListReader(std::string_view text, const CivilDate& today, SourceReading& reading)
        : text_(text), today_(today), reading_(reading)
    {
    }

    // The reason the file cannot be read as a whole, or empty.
    std::optional<std::string> run()
    {
        while (pos_ < text_.size()) {
            const std::size_t open = text_.find('<', pos_);
            const std::string_view between = text_.substr(pos_, open == std::string_view::npos ? std::string_view::npos : open - pos_);
            if (open_.empty() && !TrimSpace(between).empty())
                return syntax(pos_, "元素之外有文字");
            if (open == std::string_view::npos)
                break;
            pos_ = open;
            if (auto why = markup())
                return why;
        }
        if (!rootSeen_)
            return std::string("开奖列表 XML 没有根元素");
        if (!open_.empty())
            return "开奖列表 XML 不完整：缺少结束标记 </" + std::string(open_.front()) + ">";
        return std::nullopt;
    }

private:
    std::size_t lineAt(std::size_t position)
    {
        for (; counted_ < position && counted_ < text_.size(); ++counted_) {
            if (text_[counted_] == '\n')
                ++line_;
        }
        return line_;
    }

    std::string truncated(std::size_t at) { return "开奖列表 XML 不完整：" + LineWhere(lineAt(at)) + "被截断"; }
    std::string syntax(std::size_t at, const char* why) { return "开奖列表 XML 格式错误（" + LineWhere(lineAt(at)) + "）：" + why; }

    std::optional<std::string> skipPast(std::string_view end)
    {
        const std::size_t at = text_.find(end, pos_);
        if (at == std::string_view::npos)
            return truncated(pos_);
        pos_ = at + end.size();
        return std::nullopt;
    }

    void skipSpace()
    {
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
    }

    std::string_view name()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    std::optional<std::string> markup()
    {
        const std::size_t start = pos_;
        const std::string_view rest = text_.substr(pos_);
        if (rest.starts_with("<?"))
            return skipPast("?>");
        if (rest.starts_with("<!--"))
            return skipPast("-->");
        if (rest.starts_with("<![CDATA["))
            return skipPast("]]>");
        if (rest.starts_with("<!"))
            return skipPast(">");
        if (rest.starts_with("</")) {
            pos_ += 2;
            const std::string_view closing = name();
            skipSpace();
            if (pos_ >= text_.size())
                return truncated(start);
            if (text_[pos_] != '>')
                return syntax(start, "结束标记格式错误");
            ++pos_;
            if (open_.empty() || open_.back() != closing)
                return syntax(start, "结束标记与开始标记不符");
            open_.pop_back();
            return std::nullopt;
        }
        ++pos_;
        const std::string_view element = name();
        if (element.empty())
            return pos_ >= text_.size() ? truncated(start) : syntax(start, "标记缺少名称");
        Attributes attributes;
        for (;;) {
            skipSpace();
            if (pos_ >= text_.size())
                return truncated(start);
            const char c = text_[pos_];
            if (c == '>' || c == '/')
                break;
            const std::string_view key = name();
            skipSpace();
            if (pos_ >= text_.size())
                return truncated(start);
            if (key.empty() || text_[pos_] != '=')
                return syntax(start, "属性格式错误");
            ++pos_;
            skipSpace();
            if (pos_ >= text_.size())
                return truncated(start);
            const char quote = text_[pos_];
            if (quote != '"' && quote != '\'')
                return syntax(start, "属性值缺少引号");
            const std::size_t close = text_.find(quote, pos_ + 1);
            if (close == std::string_view::npos)
                return truncated(start);
            attributes.emplace_back(key, text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
        }
        bool empty = false;
        if (text_[pos_] == '/') {
            ++pos_;
            if (pos_ >= text_.size())
                return truncated(start);
            if (text_[pos_] != '>')
                return syntax(start, "标记格式错误");
            empty = true;
        }
        ++pos_;
        if (open_.empty()) {
            if (rootSeen_)
                return syntax(start, "有多个根元素");
            rootSeen_ = true;
        } else if (open_.size() == 1 && element == "row") {
            SourceDraw draw;
            const std::string where = LineWhere(lineAt(start));
            const auto why = readRow(attributes, draw);
            TakeRecord(reading_, why, std::move(draw), where, today_);
        }
        if (!empty)
            open_.push_back(element);
        return std::nullopt;
    }

    std::string_view text_;
    const CivilDate& today_;
    SourceReading& reading_;
    std::size_t pos_ = 0;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
    bool rootSeen_ = false;
    std::vector<std::string_view> open_;
};

} // namespace

SourceReading ReadDrawListXml(std::string_view bytes, const CivilDate& today)
{
    SourceReading reading;
    reading.format = SourceFormat::DrawListXml;
    if (auto why = ListReader(WithoutBom(bytes), today, reading).run()) {
        reading.error = std::move(*why);
        reading.draws.clear();
        reading.rejected.clear();
        return reading;
    }
    reading.ok = true;
    return reading;
}

} // namespace cq
