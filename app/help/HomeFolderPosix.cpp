/*
 * Checks HOME in a fixed order (unset, empty, not starting with '/', missing, not a folder) and
 * turns the first failure into the reason inside a one-line message that starts with the program's
 * name. A HOME that passes every check gives the empty string, which callers take to mean the
 * default data folder can be used.
 */
#include "HomeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace cq::help {

std::string NoHomeMessage(std::string_view program, Language language)
{
    const bool zh = language == Language::Chinese;
    const char* value = std::getenv("HOME");
    const std::string home = value ? value : "";
    std::string why;
    std::error_code error;
    if (!value)
        why = zh ? "HOME 未设置" : "HOME is not set";
    else if (home.empty())
        why = zh ? "HOME 为空" : "HOME is empty";
    else if (home.front() != '/')
        why = zh ? "HOME（" + home + "）不是绝对路径" : "HOME (" + home + ") is not an absolute path";
    else if (!std::filesystem::exists(home, error))
        why = zh ? "HOME（" + home + "）不存在" : "HOME (" + home + ") does not exist";
    else if (!std::filesystem::is_directory(home, error))
        why = zh ? "HOME（" + home + "）不是文件夹" : "HOME (" + home + ") is not a folder";
    else
        return {};
    std::string line(program);
    if (zh)
        line += "：" + why + "，没有默认的数据文件夹；请用 --data-dir 指定一个。\n";
    else
        line += ": " + why + ", so there is no default data folder; name one with --data-dir DIR.\n";
    return line;
}

} // namespace cq::help
