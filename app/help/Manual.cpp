// The manual pages (roff, man macros) and the README's reference (Markdown).
#include "ProgramHelp.h"
#include "Wrap.h"

#include <cctype>
#include <cstdio>

namespace cq::help {

namespace {

struct Headings {
    std::string_view name, synopsis, description, options, commands, seeAlso, manual;
};

Headings HeadingsIn(Language language)
{
    if (language == Language::Chinese)
        return {"名称", "概要", "描述", "选项", "命令", "参见", "用户命令"};
    return {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "COMMANDS", "SEE ALSO", "User Commands"};
}

// What a terminal without Chinese glyphs (the C locale, where man formats
// for plain ASCII) shows instead of the characters the English pages use:
// the Chinese words read as pinyin, the signs as their ASCII look-alikes.
// groff takes a fallback only where no font has the character.
struct Fallback {
    std::string_view character, ascii;
};
constexpr Fallback AsciiFallbacks[] = {
    {"澄", "cheng"}, {"穹", "qiong"}, {"双", "shuang"}, {"色", "se"},   {"球", "qiu"}, {"总", "zong"}, {"期", "qi"},
    {"数", "shu"},   {"码", "ma"},    {"和", "he"},     {"距", "ju"},   {"奇", "ji"},  {"直", "zhi"},  {"落", "luo"},
    {"号", "hao"},   {"字", "zi"},    {"斜", "xie"},    {"线", "xian"}, {"温", "wen"}, {"参", "can"},  {"已", "yi"},
    {"完", "wan"},   {"成", "cheng"}, {"分", "fen"},    {"布", "bu"},   {"大", "da"},  {"乐", "le"},  {"透", "tou"},
    {"追", "zhui"},  {"加", "jia"},   {"切", "qie"},    {"换", "huan"}, {"到", "dao"}, {"是", "shi"}, {"否", "fou"}, {"√", "v"},    {"…", "..."},
};

// The code point of a UTF-8 character, as roff names it: "u6F84".
std::string RoffGlyphName(std::string_view character)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    char32_t code = 0;
    if (character.size() == 2)
        code = (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    else if (character.size() == 3)
        code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    else if (character.size() == 4)
        code = (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
    char name[16];
    std::snprintf(name, sizeof name, "u%04X", static_cast<unsigned>(code));
    return name;
}

// ".fchar" requests for the fallbacks of the characters the page uses.
std::string AsciiFallbackRequests(std::string_view page)
{
    std::string out;
    for (const Fallback& f : AsciiFallbacks)
        if (page.find(f.character) != std::string_view::npos)
            out += ".fchar \\[" + RoffGlyphName(f.character) + "] " + std::string(f.ascii) + '\n';
    return out;
}

// Text that roff prints as written: backslashes and minus signs escaped, no
// line taken for a request, and (when `breakable`) a break point after each
// wide character, since roff does not break lines between Chinese characters
// by itself. The NAME line gets none: whatis and apropos read it as written.
std::string Roff(std::string_view text, bool breakable = true)
{
    std::string out;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        lineStart = c == '\n';
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (static_cast<unsigned char>(c) >= 0xE0 && i + 3 <= text.size()) {
            const std::string_view character = text.substr(i, static_cast<unsigned char>(c) >= 0xF0 ? 4 : 3);
            out += character;
            const std::string_view next = text.substr(i + character.size());
            if (breakable && DisplayWidth(character) == 2 &&
                !NoBreakBefore(next.substr(0, std::min<std::size_t>(next.size(), 3))))
                out += "\\:";
            i += character.size() - 1;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return parts;
}

// Paragraphs as roff: each after `request` (".PP" or ".IP"), the first
// without one when `first` is empty.
void RoffParagraphs(std::string& out, std::string_view text, std::string_view request, bool skipFirst = false)
{
    bool first = true;
    for (const std::string_view p : Split(text, "\n\n")) {
        if (!(first && skipFirst)) {
            out += request;
            out += '\n';
        }
        out += Roff(p);
        out += '\n';
        first = false;
    }
}

// "--data-dir DIR": the option in bold, its argument in italics.
std::string RoffLabel(std::string_view spelling)
{
    const std::size_t space = spelling.find(' ');
    std::string out = "\\fB" + Roff(spelling.substr(0, space)) + "\\fR";
    if (space != std::string_view::npos)
        out += " \\fI" + Roff(spelling.substr(space + 1)) + "\\fR";
    return out;
}

void RoffOptions(std::string& out, const std::vector<OptionHelp>& options, Language language)
{
    for (const OptionHelp& o : options) {
        out += ".TP\n" + RoffLabel(o.spelling) + '\n';
        RoffParagraphs(out, o.text.in(language), ".IP", true);
    }
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::string ManPage(const ProgramHelp& program, Language language, std::string_view date)
{
    const Headings h = HeadingsIn(language);
    std::string out = ".\\\" Written by the build from the programs' own help table.\n";
    out += ".TH " + Roff(Upper(program.name)) + " 1 \"" + std::string(date) + "\" \"chengqiong " +
           std::string(Version()) + "\" \"" + std::string(h.manual) + "\"\n";
    out += ".ad l\n.nh\n"; // ragged right, no hyphens: options and paths stay whole
    out += ".SH " + std::string(h.name) + '\n' + Roff(program.name, false) + " \\- " +
           Roff(program.purpose.in(language), false) + '\n';
    out += ".SH " + std::string(h.synopsis) + "\n.nf\n";
    for (const std::string_view usage : program.usages)
        out += "\\fB" + Roff(program.name) + "\\fR " + Roff(usage) + '\n';
    out += ".fi\n";
    out += ".SH " + std::string(h.description) + '\n';
    RoffParagraphs(out, program.description.in(language), ".PP", true);
    out += ".SH " + std::string(h.options) + '\n';
    RoffOptions(out, program.options, language);
    if (!program.commands.empty()) {
        out += ".SH " + std::string(h.commands) + '\n';
        for (const CommandHelp& c : program.commands) {
            const std::size_t space = c.synopsis.find(' ');
            out += ".TP\n\\fB" + Roff(c.synopsis.substr(0, space)) + "\\fR";
            if (space != std::string_view::npos)
                out += ' ' + Roff(c.synopsis.substr(space + 1));
            out += '\n';
            RoffParagraphs(out, c.summary.in(language), ".IP", true);
            if (!c.details.in(language).empty())
                RoffParagraphs(out, c.details.in(language), ".IP");
            if (!c.options.empty()) {
                out += ".RS\n";
                RoffOptions(out, c.options, language);
                out += ".RE\n";
            }
        }
    }
    for (const Section& s : program.sections) {
        out += ".SH " + Roff(s.title.in(language)) + '\n';
        RoffParagraphs(out, s.body.in(language), ".PP", true);
    }
    if (!program.seeAlso.empty())
        out += ".SH " + std::string(h.seeAlso) + '\n' + Roff(program.seeAlso) + '\n';
    // Before the text: after the header, which names no such character.
    const std::size_t body = out.find(".SH ");
    out.insert(body, AsciiFallbackRequests(out));
    return out;
}

std::string MarkdownReference(const ProgramHelp& program)
{
    const Language en = Language::English;
    std::string out = "```\n";
    for (const std::string_view usage : program.usages)
        out += std::string(program.name) + ' ' + std::string(usage) + '\n';
    out += "```\n\n";
    out += std::string(program.description.en) + "\n\nOptions before the command:\n\n";
    for (const OptionHelp& o : program.options)
        out += "- `" + std::string(o.spelling) + "` — " + std::string(o.text.in(en)) + '\n';
    out += "\nCommands:\n";
    for (const CommandHelp& c : program.commands) {
        out += "\n- `" + std::string(c.synopsis) + "` — " + std::string(c.summary.in(en));
        for (const std::string_view p : Split(c.details.in(en), "\n\n"))
            out += "\n\n  " + std::string(p);
        out += '\n';
        if (!c.options.empty())
            out += '\n';
        for (const OptionHelp& o : c.options)
            out += "  - `" + std::string(o.spelling) + "` — " + std::string(o.text.in(en)) + '\n';
    }
    for (const Section& s : program.sections) {
        std::string title = Upper(s.title.in(en));
        for (std::size_t i = 1; i < title.size(); ++i)
            title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
        out += '\n' + title + ":\n";
        for (const std::string_view p : Split(s.body.in(en), "\n\n"))
            out += '\n' + std::string(p) + '\n';
    }
    return out;
}

} // namespace cq::help
