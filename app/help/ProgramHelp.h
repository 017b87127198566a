#pragma once
// What the programs say about themselves: one table per program, from which
// the terminal help, the manual pages and the README's reference are all
// written, so that none of them can say something the others do not.
#include <string>
#include <string_view>
#include <vector>

namespace cq::help {

enum class Language { Chinese, English };

// A text in both languages the programs speak.
struct Text {
    std::string_view zh;
    std::string_view en;
    std::string_view in(Language language) const { return language == Language::Chinese ? zh : en; }
};

struct OptionHelp {
    std::string_view spelling; // "--data-dir DIR", "-h, --help"
    Text text;
};

struct CommandHelp {
    std::string_view name;
    std::string_view synopsis; // the command and its arguments, without the program's name
    Text summary;              // one line for the command list
    Text details;              // paragraphs separated by blank lines; may be empty
    std::vector<OptionHelp> options;
};

// A further manual section such as the exit status or the files.
struct Section {
    Text title;
    Text body; // paragraphs separated by blank lines
};

struct ProgramHelp {
    std::string_view name;
    Text purpose;                         // the manual's NAME line
    std::vector<std::string_view> usages; // argument forms, without the program's name
    Text description;
    std::vector<OptionHelp> options;
    std::vector<CommandHelp> commands;    // empty for a program without commands
    std::vector<Section> sections;
    std::string_view seeAlso;             // "chengqiong(1)"
};

// The version set in the build, e.g. "1.0.0".
std::string_view Version();

// Chinese when the locale variables (LC_ALL, then LC_MESSAGES, then LANG)
// name a Chinese locale, English otherwise.
Language LanguageFromEnvironment();

const CommandHelp* FindCommand(const ProgramHelp& program, std::string_view name);

// Terminal texts, each ending with a newline.
std::string HelpText(const ProgramHelp& program, Language language);       // --help
std::string ShortUsage(const ProgramHelp& program, Language language);     // after a bad argument
std::string CommandHelpText(const ProgramHelp& program, const CommandHelp& command, Language language);
std::string CommandUsage(const ProgramHelp& program, const CommandHelp& command, Language language);
std::string VersionText(const ProgramHelp& program);                       // --version

// Documents.
std::string ManPage(const ProgramHelp& program, Language language, std::string_view date);
std::string MarkdownReference(const ProgramHelp& program); // English, for the README

} // namespace cq::help
