// What chengqiong says about itself: --help, and its manual pages.
#include "DesktopHelp.h"

namespace cq::desktop {

// Builds the help table once, on the first call, as a function-local static, and returns a
// reference that stays valid for the rest of the program.
const help::ProgramHelp& DesktopHelp()
{
    // Each text shown to the user is a pair, Chinese first and English second. The entries follow
    // in this order: the program's name, its one-line description, the synopsis lines, the long
    // description, the options with their explanations, an empty entry, the extra sections for
    // exit status, environment and files, and the page it refers to.
    static const help::ProgramHelp help{
        "chengqiong",
        {"澄穹双色球分析（桌面程序）", "the 澄穹 双色球 analysis tool (desktop program)"},
        {"[--data-dir DIR] [--game ssq|dlt] [--offline]", "--help | --version"},
        {"澄穹是双色球（六个红球 1–33，一个蓝球 1–16）的分析工具：保存开奖历史，计算每期的七个参数，"
         "生成并缩水号码，按开奖核对。它同样用于大乐透（前区五个号码 1–35，后区两个号码 1–12）。\n\n"
         "第一次启动时在数据文件夹中放入随程序附带的存储；每次启动按顺序询问数据来源列表中的来源获取新开奖"
         "（见 chengqiong-cli sources），打开最后一期已开奖之后的一期，窗口出现后写新备份；程序结束时压缩存储。\n\n"
         "游戏开关：选项菜单中的“切换到大乐透”（或“切换到双色球”），或按 Ctrl+G，不重启程序就换到另一个游戏；"
         "正在进行的操作先停止（会先询问）。程序记住最后打开的游戏，下次启动时打开它。",
         "澄穹 is an analysis tool for 双色球 (six reds from 1–33, one blue from 1–16): it keeps the draw "
         "history, derives seven parameters per draw, generates and shrinks tickets, and scores them against "
         "the real draw. It serves 大乐透 as well (five fronts from 1–35, two backs from 1–12).\n\n"
         "The first start lays the shipped store down in the data folder; every start asks the sources of the "
         "list of draw sources in order for new draws (see chengqiong-cli sources), opens on the draw after the "
         "last complete one and writes a fresh backup once the window is up; the store is compacted when the "
         "program ends.\n\n"
         "The game switch: 切换到大乐透 (or 切换到双色球) in the options menu, or Ctrl+G, opens the other game "
         "without restarting the program; a job that runs is stopped first (after asking). The program "
         "remembers the game it had open last and opens it at the next start."},
        {{"--data-dir DIR", {"数据文件夹（默认 ~/.local/share/chengqiong/chengqiong）。",
                             "the data folder (by default ~/.local/share/chengqiong/chengqiong)."}},
         {"--game ssq|dlt",
          {"打开的游戏：ssq 双色球，dlt 大乐透（默认：上次打开的游戏，第一次为双色球）。每个游戏在数据文件夹中有自己的存储文件。",
           "the game to open: ssq for 双色球, dlt for 大乐透 (by default the game open last, 双色球 the first "
           "time). Each game keeps its own store files in the data folder."}},
         {"--offline", {"启动时不连接网络。", "do not fetch new draws at start."}},
         {"-h, --help", {"显示帮助后退出，不打开窗口。", "show the help and exit, without opening a window."}},
         {"--version", {"显示版本后退出，不打开窗口。", "show the version and exit, without opening a window."}}},
        {},
        {help::Section{{"退出状态", "EXIT STATUS"},
                       {"0 程序正常结束；1 无法启动：--game 不是 ssq 或 dlt、连不上图形显示、没有可用的 HOME 又未给出 --data-dir（标准错误上一行原因），"
                        "或数据文件夹不能使用（消息框说明原因）。",
                        "0 when the program is ended; 1 when it cannot start: --game is neither ssq nor dlt, no display can be reached, or there is "
                        "no usable HOME and no --data-dir (a one-line reason on standard error), or the data folder "
                        "cannot be used (a message box says why)."}},
         help::Section{{"环境", "ENVIRONMENT"},
                       {"DISPLAY、WAYLAND_DISPLAY：图形显示。优先使用 X（包括 XWayland），因为程序自己摆放窗口；"
                        "只有 Wayland 时需要 Qt 的 Wayland 支持（软件包 qt6-wayland）。QT_QPA_PLATFORM 或 -platform "
                        "指定的平台按指定使用。HOME：默认数据文件夹在其中。LC_ALL、LC_MESSAGES、LANG：第一个有值的以 zh "
                        "开头时，帮助与启动失败的说明为中文。",
                        "DISPLAY, WAYLAND_DISPLAY: the display. X (XWayland included) is preferred, since the "
                        "program places its windows itself; a Wayland display alone needs Qt's Wayland support "
                        "(package qt6-wayland). A platform named by QT_QPA_PLATFORM or -platform is used as named. "
                        "HOME: the default data folder lies in it. LC_ALL, LC_MESSAGES, LANG: when the first of them "
                        "that is set begins with zh, the help and the reasons a start fails are in Chinese."}},
         help::Section{{"文件", "FILES"},
                       {"数据文件夹中：chengqiong.db 主存储；chengqiong.db.bak 每次启动时写的备份；"
                        "chengqiong.db.bak.年-月-日 最近八个有备份的日子每天最后一份备份（恢复：退出程序，把它复制为 "
                        "chengqiong.db）；号码分布.mdb 号码分布表；chengqiong.lock 程序使用文件夹时持有的锁。"
                        "丢失了存储和备份的文件夹会被拒绝，不会悄悄换成新存储。",
                        "In the data folder: chengqiong.db, the main store; chengqiong.db.bak, the backup written "
                        "at every start; chengqiong.db.bak.YYYY-MM-DD, the last backup of each of the eight most "
                        "recent days that had one (to restore one, quit the program and copy it to chengqiong.db); "
                        "号码分布.mdb, the number-distribution table; chengqiong-dlt.db, 号码分布-dlt.mdb and so on, "
                        "大乐透's files of the same kinds; chengqiong.game, the game open last; chengqiong.lock, "
                        "held while a program uses "
                        "the folder. A folder that held a store and lost both it and its backups is refused, never "
                        "silently given a new store."}}},
        "chengqiong-cli(1)",
    };
    return help;
}

} // namespace cq::desktop
