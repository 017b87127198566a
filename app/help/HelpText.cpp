// The programs' help on the terminal.
#include "ProgramHelp.h"
#include "Wrap.h"

#include <algorithm>
#include <cstdlib>

namespace cq::help {

namespace {

// Fill starts a new line before any piece that would pass this column, counted in display columns,
// so a Chinese character counts as two.
constexpr int LineWidth = 79;
// Capping the label width when choosing the text column keeps one long label from pushing every
// row's text to the right.
constexpr int MaxLabelWidth = 24; // longer labels put their text on the next line

// usage and orWord have the same display width in each language, so the program names on the usage
// lines line up; `more` holds "{}", which WithName fills in.
struct Words {
    std::string_view usage, orWord, options, commands, more;
};

Words WordsIn(Language language)
{
    if (language == Language::Chinese)
        return {"用法：", "  或：", "选项：", "命令：", "运行“{} help 命令”查看一条命令的参数与说明。"};
    return {"usage: ", "   or: ", "Options:", "Commands:", "Run '{} help COMMAND' for a command's arguments."};
}

// Only the first "{}" is replaced; a pattern without one is returned unchanged.
std::string WithName(std::string_view pattern, std::string_view name)
{
    std::string text(pattern);
    if (const auto at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// Paragraphs filled to the terminal width at the indent.
void Paragraphs(std::string& out, std::string_view text, int indent)
{
    // Paragraphs are separated by "\n\n" and written with a blank line between them; empty text
    // writes nothing. The first line's indent is written here, and Fill indents the following
    // lines itself.
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!first)
            out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
        out += Fill(text.substr(start, end - start), LineWidth, indent);
        out += '\n';
        first = false;
        // Skips the separator; after the last paragraph start passes the end and the loop stops.
        start = end + 2;
    }
}

// "  LABEL   text", the texts of all rows starting in one column.
template <typename Row, typename Label, typename Body>
void LabelledRows(std::string& out, const std::vector<Row>& rows, Label label, Body body)
{
    // The text column is the widest label, capped at MaxLabelWidth, plus 4 (two leading spaces and
    // at least two spaces of gap). Example: labels of widths 9 and 10 give column 14, and the
    // 10-wide row gets exactly two spaces.
    int column = 0;
    for (const Row& r : rows)
        column = std::max(column, std::min(DisplayWidth(label(r)), MaxLabelWidth));
    column += 4;
    for (const Row& r : rows) {
        const std::string_view text = label(r);
        out += "  ";
        out += text;
        const int used = 2 + DisplayWidth(text);
        // Only a label wider than the cap can leave fewer than two spaces; its text then starts on
        // the next line at the column.
        if (used > column - 2) {
            out += '\n';
            out.append(static_cast<std::size_t>(column), ' ');
        } else {
            out.append(static_cast<std::size_t>(column - used), ' ');
        }
        // Fill indents continuation lines to the column, so wrapped text stays under the row's
        // first line of text.
        out += Fill(body(r), LineWidth, column);
        out += '\n';
    }
}

void Options(std::string& out, const std::vector<OptionHelp>& options, Language language)
{
    LabelledRows(
        out, options, [](const OptionHelp& o) { return o.spelling; },
        [&](const OptionHelp& o) { return o.text.in(language); });
}

} // namespace

std::string_view Version()
{
    // CQ_VERSION must be defined as a string when this file is compiled.
    return CQ_VERSION;
}

Language LanguageFromEnvironment()
{
    // The first of the variables that is set and not empty decides, as for
    // any program's messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even when it is not Chinese, so LC_ALL=C gives
        // English over LANG=zh_CN.UTF-8.
        if (value && *value)
            return std::string_view(value).starts_with("zh") ? Language::Chinese : Language::English;
    }
    return Language::English;
}

const CommandHelp* FindCommand(const ProgramHelp& program, std::string_view name)
{
    // Exact name match; the first command with the name wins, and null means no command has it.
    const auto c = std::find_if(program.commands.begin(), program.commands.end(),
                                [&](const CommandHelp& h) { return h.name == name; });
    return c == program.commands.end() ? nullptr : &*c;
}

std::string ShortUsage(const ProgramHelp& program, Language language)
{
    const Words words = WordsIn(language);
    std::string out;
    // The first form follows the usage word and every later form follows "or"; no usages give an
    // empty string.
    for (std::size_t i = 0; i < program.usages.size(); ++i) {
        out += i == 0 ? words.usage : words.orWord;
        out += program.name;
        out += ' ';
        out += program.usages[i];
        out += '\n';
    }
    return out;
}

std::string HelpText(const ProgramHelp& program, Language language)
{
    const Words words = WordsIn(language);
    std::string out = ShortUsage(program, language);
    out += '\n';
    Paragraphs(out, program.description.in(language), 0);
    out += '\n';
    // The Options heading is written even when the program has no options.
    out += words.options;
    out += '\n';
    Options(out, program.options, language);
    // The command list and the hint about help for one command appear only for a program that has
    // commands.
    if (!program.commands.empty()) {
        out += '\n';
        out += words.commands;
        out += '\n';
        LabelledRows(
            out, program.commands, [](const CommandHelp& c) { return c.name; },
            [&](const CommandHelp& c) { return c.summary.in(language); });
        out += '\n';
        out += WithName(words.more, program.name);
        out += '\n';
    }
    return out;
}

std::string CommandUsage(const ProgramHelp& program, const CommandHelp& command, Language language)
{
    std::string out(WordsIn(language).usage);
    out += program.name;
    out += ' ';
    // The synopsis already begins with the command's own name, so only the program's name is added
    // before it.
    out += command.synopsis;
    out += '\n';
    return out;
}

std::string CommandHelpText(const ProgramHelp& program, const CommandHelp& command, Language language)
{
    std::string out = CommandUsage(program, command, language);
    out += '\n';
    Paragraphs(out, command.summary.in(language), 0);
    // Details and the command's options each get a blank line before them, and only when they are
    // present.
    if (!command.details.in(language).empty()) {
        out += '\n';
        Paragraphs(out, command.details.in(language), 0);
    }
    if (!command.options.empty()) {
        out += '\n';
        out += WordsIn(language).options;
        out += '\n';
        Options(out, command.options, language);
    }
    return out;
}

std::string VersionText(const ProgramHelp& program)
{
    // The same in both languages; the Chinese name always follows the program name.
    std::string out(program.name);
    out += " (澄穹) ";
    out += Version();
    out += '\n';
    return out;
}

} // namespace cq::help
