// Writes the programs' manual pages, and keeps the README's command-line
// reference, from the same help tables as the programs' --help.
//
//   make_manuals OUTDIR DATE          OUTDIR/man1/*.1 (English), OUTDIR/zh_CN/man1/*.1
//   make_manuals --check-readme FILE  exit 1 when FILE's reference is not the generated one
//   make_manuals --update-readme FILE write the generated reference into FILE
#include "cli/CliHelp.h"
#include "desktop/DesktopHelp.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace cq::help;

// The README text strictly between these two markers is what gets compared and replaced; both
// markers are kept in the file.
constexpr std::string_view Begin = "<!-- chengqiong-cli reference: written by tools/manuals (make_manuals --update-readme "
                                   "README.md); edit app/cli/CliHelp.cpp, not this -->\n";
constexpr std::string_view End = "<!-- end of the chengqiong-cli reference -->\n";

// Binary mode writes the text byte for byte, without newline translation. The result is the
// stream's state after the write, so it is false if opening or writing failed.
bool Write(const fs::path& path, const std::string& text)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << text;
    return bool(file);
}

// Each help table gives two pages, DIR/man1/NAME.1 in English and DIR/zh_CN/man1/NAME.1 in
// Chinese. The first failed write stops the run with 1.
int WriteManuals(const fs::path& dir, std::string_view date)
{
    for (const ProgramHelp* program : {&cq::cli::CliHelp(), &cq::desktop::DesktopHelp()}) {
        const std::string page = std::string(program->name) + ".1";
        if (!Write(dir / "man1" / page, ManPage(*program, Language::English, date))
            || !Write(dir / "zh_CN" / "man1" / page, ManPage(*program, Language::Chinese, date))) {
            std::cerr << "make_manuals: cannot write into " << dir << '\n';
            return 1;
        }
    }
    return 0;
}

int Readme(const fs::path& path, bool update)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string readme = buffer.str();
    const std::size_t begin = readme.find(Begin);
    const std::size_t end = readme.find(End);
    // Only the first occurrence of each marker is used, and an End found before Begin is rejected.
    if (!in || begin == std::string::npos || end == std::string::npos || end < begin) {
        std::cerr << "make_manuals: " << path << " has no marked command-line reference\n";
        return 1;
    }
    // If Begin is found at 10, start is 10 + Begin.size(), and the compared span runs up to End.
    const std::size_t start = begin + Begin.size();
    const std::string generated = MarkdownReference(cq::cli::CliHelp());
    if (readme.compare(start, end - start, generated) == 0)
        return 0;
    if (!update) {
        std::cerr << "make_manuals: the command-line reference in " << path
                  << " differs from the help table; run make_manuals --update-readme on it\n";
        return 1;
    }
    // Keeps everything through Begin and everything from End onward, with the generated reference
    // in between.
    return Write(path, readme.substr(0, start) + generated + readme.substr(end)) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 3 && (first == "--check-readme" || first == "--update-readme"))
        return Readme(argv[2], first == "--update-readme");
    // Any other two-argument call is OUTDIR DATE, unless the first argument starts with '-'. Such
    // a call falls through to usage.
    if (argc == 3 && !first.starts_with("-"))
        return WriteManuals(argv[1], argv[2]);
    std::cerr << "usage: make_manuals OUTDIR DATE | --check-readme FILE | --update-readme FILE\n";
    // Exit code 2 means wrong usage, which keeps it apart from 1 for a failed check or write.
    return 2;
}
