// What chengqiong-cli says about itself. A new command adds its entry here;
// the usage, `help COMMAND`, the manual pages and the README follow.
#include "CliHelp.h"

namespace cq::cli {

using help::CommandHelp;
using help::OptionHelp;
using help::ProgramHelp;
using help::Section;
using help::Text;

namespace {

// A single --period text, Chinese first and English second like every pair here. It is shared by
// the entries of generate, shrink, check, export, log and unlikely.
const OptionHelp PeriodOption{
    "--period P",
    {"期：总期数（第一期为 1）。", "the draw, as its 总期数 (the first draw is 1)."}};

// Each entry holds the command name, its synopsis, a one-line summary pair, a longer description
// pair and its options. Empty braces stand for no description or no options, as for unlikely and
// help. The list is rebuilt on each call; CliHelp calls it once, to fill its static. Synopses and
// option names should match what each command reads through Arguments, since an option read but
// not listed here is still accepted.
std::vector<CommandHelp> Commands()
{
    // The backtest texts spell out the porcelain records that BacktestCommand prints. These are
    // the draw lines, the test, all, winners and total lines, and the efficiency line, whose
    // fields follow the order printEfficiency writes them. That text promises that earlier
    // efficiency fields keep their places, so a new field belongs at the end of both. Its synopsis
    // also shows --since-settings standing apart from --last, --from and --holdout, which the
    // command enforces by leaving those unread.
    return {
        {"current",
         "current",
         {"显示当前期：最后一期已开奖的总期数加 1。", "Print the current draw: the last complete 总期数 plus one."},
         {"这是一次启动：先写新备份并压缩存储。",
          "This is a start: the store is compacted first, with a fresh backup."},
         {}},
        {"import",
         "import SOURCE",
         {"从一个来源导入开奖历史。", "Import draws from a source."},
         {"SOURCE 是普通文件，或 file://、http://、https:// 地址；内容可以是镜像文本、官方开奖公告 JSON、开奖 XML、"
          "开奖文本表或每日 CSV，按内容识别。来源必须含有本地最后一期且号码相同，之后的期号须连续；与已存开奖不一致、"
          "缺期或超出开奖日程的都不存入。输出新存入的期数；冲突、缺期和跳过的记录写到标准错误。",
          "SOURCE is a regular file, or a file://, http:// or https:// address; it may hold the mirror text, the "
          "issuer's draw-notice JSON, the draw-list XML, the plain-text draw table or the daily CSV, recognised by "
          "content. The source must hold the last stored draw with the same numbers, and the labels after it must "
          "follow one another; nothing that differs from a stored draw, lies after a gap or beyond the draw schedule "
          "is stored. Prints how many new draws were stored; conflicts, gaps "
          "and skipped records go to standard error."},
         {}},
        {"update",
         "update [--timeout S] [--no-check]",
         {"按数据来源列表的顺序更新开奖历史。", "Update the draw history from the list of sources, in order."},
         {"依次询问各个来源，直到有一个来源可用。每个被询问的来源一行：序号、地址、结果（新增的期号范围或失败原因），"
          "其下是冲突、缺期和跳过的记录。全部失败时退出码为 1。",
          "Asks the sources in order until one serves. One line per source asked: position, address, outcome (the "
          "draws added, or why it failed), with conflicts, gaps and skipped records below it. Exit status 1 when "
          "all fail."},
         {{"--timeout S",
           {"整个更新最多用 S 秒（默认 120），所有来源共用。",
            "the whole update takes at most S seconds (default 120), all sources together."}},
          {"--no-check",
           {"不核对新开奖那几期的日志（默认核对并显示中奖，--porcelain 时不显示）。",
            "do not check the log of the draws that came in (by default they are checked and what "
            "they won is printed, except under --porcelain)."}}}},
        {"sources",
         "sources [list | add URL | remove N | move N M | reset]",
         {"显示或修改数据来源列表。", "Show or change the list of draw sources."},
         {"list 显示列表及每个来源上次的结果；add 在末尾加入一个 http、https 或 file 地址；remove 删除第 N 个；"
          "move 把第 N 个移到第 M 位；reset 恢复出厂列表。修改后显示新列表。",
          "list shows the list with each source's last outcome; add appends an http, https or file address; remove "
          "deletes entry N; move puts entry N at position M; reset restores the shipped list. After a change the "
          "new list is shown."},
         {}},
        {"mirrors",
         "mirrors [URL1 [URL2]]",
         {"显示或设置你自己的两个镜像地址（排在数据来源列表末尾）。",
          "Show or set your own two mirror addresses, last in the list of sources."},
         {"给出地址时先保存，并在数据来源列表中替换原来的镜像；然后显示两个地址，每行一个。更新询问的是整个列表（见 sources）。",
          "Given addresses are saved first and take the earlier mirrors' place in the list of sources; then "
          "both addresses are printed, one a line. An update asks the whole list (see sources)."},
         {}},
        {"history",
         "history [--from P]",
         {"列出开奖历史。", "List the draw history."},
         {"每行一期（不加 --porcelain 时在标题之下对齐）：总期数 期数 六个红球 蓝球 码和 码距 奇数 直落号码 数字斜线 温参I 温参II 已完成；"
          "大乐透为五个前区号码与两个后区号码，参数只按前区计算。",
          "One draw a line (aligned under headings without --porcelain): 总期数 期数, the six reds, the blue, 码和 码距 奇数 直落号码 数字斜线 温参I 温参II "
          "and 已完成; for 大乐透 the five fronts and two backs, the parameters measured on the fronts."},
         {{"--from P", {"从总期数 P 起（默认从第一期起）。", "start at 总期数 P (by default at the first draw)."}}}},
        {"generate",
         "generate --period P (--search | --reds LIST --blues LIST [--bankers LIST] | --fronts LIST --backs LIST "
         "[--bankers LIST]) [--keep]",
         {"为一期生成号码，写入日志表。", "Generate tickets for a draw into the log."},
         {"--search 按保存的过滤设置搜索，超过 50000 注时停止并提示；--reds 与 --blues 则把所选号码全部组合。"
          "大乐透用 --fronts 与 --backs：每五个前区号码（含全部胆码）配每两个后区号码。"
          "输出写入的注数。",
          "--search searches with the stored filter settings and stops with a notice past 50000 tickets; --reds "
          "and --blues combine every choice of the given numbers. 大乐透 takes --fronts and --backs: every five "
          "fronts (with all the bankers) with every pair of backs. Prints how many tickets were written."},
         {PeriodOption,
          {"--search", {"按保存的参数与区间设置搜索。", "search with the stored parameter and zone settings."}},
          {"--reds LIST", {"红球，逗号分隔，1–33，至少 6 个。", "the reds, comma-separated, 1–33, at least six."}},
          {"--blues LIST", {"蓝球，逗号分隔，1–16，至少 1 个。", "the blues, comma-separated, 1–16, at least one."}},
          {"--fronts LIST",
           {"大乐透的前区号码，逗号分隔，1–35，至少 5 个。", "大乐透's fronts, comma-separated, 1–35, at least five."}},
          {"--backs LIST",
           {"大乐透的后区号码，逗号分隔，1–12，至少 2 个。", "大乐透's backs, comma-separated, 1–12, at least two."}},
          {"--bankers LIST",
           {"胆码：每注都含的红球（大乐透为前区号码），须在 --reds（--fronts）之中，最多 6 个（大乐透 5 个）。",
            "bankers: reds (大乐透: fronts) in every ticket, among --reds (--fronts), at most six (大乐透: five)."}},
          {"--keep",
           {"保留该期已有的日志记录（默认先删除）。",
            "keep the draw's tickets already in the log (by default they are deleted first)."}}}},
        {"shrink",
         "shrink --period P --level 6|5|4|0 [--filters DIGITS] [--delete] [--least] [--verify]",
         {"缩水：过滤一期的号码，再按保证型压缩。", "Shrink a draw's tickets: filters, then a guarantee reduction."},
         {"每注被标记为保留（1）或去掉（-1）。输出保留与去掉的注数。一注的点数是它与开奖号码相同的号码个数"
          "（双色球红球加蓝球，大乐透前区加后区，都是 7 点）。",
          "Every ticket is marked kept (1) or removed (-1). Prints how many were kept and removed. A ticket's "
          "points are the numbers it shares with the draw (双色球: reds and the blue; 大乐透: fronts and backs; "
          "seven in either game)."},
         {PeriodOption,
          {"--level 6|5|4|0",
           {"保 6、5、4 型压缩；0 只过滤。", "reduce keeping 6, 5 or 4 points of any draw; 0 filters only."}},
          {"--filters DIGITS",
           {"打开的过滤项，数字 0–9（默认全部）。", "the filters to apply, digits 0–9 (by default all)."}},
          {"--delete", {"删除去掉的注，其余重新编号。", "delete the removed tickets and number the rest again."}},
          {"--least",
           {"最少注数：保证不变，尽量少保留号码（默认按顺序保留）。",
            "keep as few tickets as can be found for the same guarantee (by default in row order)."}},
          {"--verify",
           {"另起一行输出核验过的保证；未达到时给出反例，退出码 1。",
            "print on a further line the guarantee the check verified; when it falls short, a "
            "counter-example, and exit 1."}}}},
        {"check",
         "check --period P [--zhuijia]",
         {"开奖核对：按该期开奖号码为日志中的每注计算中奖。",
          "Check a draw: score the draw's tickets in the log against the real draw."},
         {"记下每注的红球中数与蓝球中否（大乐透为前区中数与后区中数）。输出核对的注数；其后每个中出的奖级一行：奖级"
          "（1–6，7 为临时奖级；大乐透按该期所属的奖级规则，现行为 1–7，2019–2026 年初为 1–9）、中奖注数、"
          "该奖级的奖金（浮动奖金未公布、或奖金取决于未知的上期奖池时为 -）；最后一行 total、投入（每注 2 元，追加 3 元）"
          "与已知的中奖金额。",
          "Each ticket gets its red hits and blue hit (大乐透: front hits and back hits). Prints how many tickets "
          "were checked; then one line per prize level reached: the level (1–6, 7 for a temporary level; 大乐透 "
          "by the version of its prize rule the draw falls in, 1–7 now, 1–9 from 2019 to early 2026), the winning "
          "tickets and the yuan won at that level (- when a floating amount is not published, or when the amount "
          "hangs on the previous draw's pool and that is unknown); last a line total with the cost (2 yuan a "
          "ticket, 3 with 追加) and the known winnings."},
         {PeriodOption,
          {"--zhuijia",
           {"大乐透：按追加投注核对，每注 3 元，各奖级加上该期公布的追加奖金，未公布时按该期规则（现行为一、二等奖的 "
            "80%）；日志记下这些注是追加投注，不加时清除这一记号。",
            "大乐透: check the tickets as bought with 追加, 3 yuan each, every level paying what the draw's "
            "published prize table gives for 追加, or else what its rule adds (80% more on levels 1 and 2 now); "
            "the log notes that these tickets were bought with 追加, and a check without it clears the note."}}}},
        {"export",
         "export --period P [--fields serial,period,numbers,separator,plus] [--out FILE]",
         {"把一期的号码导出为文本文件。", "Export a draw's tickets to a text file."},
         {"输出文件的路径。", "Prints the file's path."},
         {PeriodOption,
          {"--fields LIST",
           {"每行的内容：serial 序号，period 期数，numbers 号码，separator 分隔，plus 加号"
            "（默认 numbers,plus）。",
            "what each line holds: serial, period, numbers, separator, plus (by default "
            "numbers,plus)."}},
          {"--out FILE",
           {"导出到 FILE（默认在私有临时文件夹中）。",
            "write to FILE (by default into the private temporary folder)."}}}},
        {"log",
         "log --period P [--mark M] [--prizes]",
         {"列出日志表中一期的号码。", "List a draw's tickets in the log."},
         {"每行一注（不加 --porcelain 时在标题之下对齐）：序号 期数 七个号码 红球中 蓝球中 ID 缩水标记（未记为 -）。"
          "大乐透为五个前区号码、两个后区号码、前区中与后区中，最后加一列追加（按追加投注核对过为 1，否则为 0，"
          "未核对为 -；不加 --porcelain 时为 是/否）。P 为 0 时列出所有期。",
          "One ticket a line (aligned under headings without --porcelain): serial, draw, the seven numbers, red hits, blue hit, ID and shrink mark (- where "
          "unset); for 大乐透 the five fronts, the two backs, front hits and back hits, then 追加 (1 when the ticket "
          "was checked as bought with 追加, else 0, - while unchecked; 是/否 without --porcelain). P 0 lists every draw."},
         {PeriodOption,
          {"--mark M", {"只列缩水标记为 M 的注（M 为 1 时）。", "only tickets whose shrink mark is M (when M is 1)."}},
          {"--prizes",
           {"每行再加奖级（1–6，7 为临时奖级；大乐透按该期所属的奖级规则；未中或未核对为 -）与每注奖金"
            "（未中为 0，未核对、浮动奖金未公布或奖金取决于未知的上期奖池时为 -；大乐透按追加投注核对过的注含追加奖金）。",
            "add to each row the prize level (1–6, 7 for a temporary level; 大乐透 by the version of its rule "
            "the draw falls in; - for none or unchecked) and the yuan per ticket (0 for none, - while "
            "unchecked, when a floating amount is not published or when the amount hangs on an unknown "
            "pool; 大乐透 with 追加 where the ticket was checked with it)."}}}},
        {"backtest",
         "backtest --last N [--from P] [--holdout M] [--plot FILE] [--zhuijia] | backtest --since-settings "
         "[--plot FILE] [--zhuijia]",
         {"回测：把当前的过滤设置用于过去的开奖。", "Backtest: replay the current filter settings on past draws."},
         {"看它们会不会保留开奖号码，买下全部号码的得失。对每一期都像当时按 --search 生成那样（用该期的历史窗口与区间格）判断。每期一行（不加 --porcelain 时在标题之下对齐；"
          "加时行首为 draw）：总期数 期数 开奖号码 是否通过（1/0）淘汰它的过滤项（无为 -）全部空间的注数（不受 50000 注限制）"
          "投入 已知的中奖金额 一至六等奖与临时奖级的中奖注数（大乐透为一至九等奖，各期按其所属的奖级规则）"
          "是否有浮动奖金未计（1/0）。其后是汇总：每个过滤项保留开奖号码的期数、"
          "全部通过的期数、各奖级的中奖注数与总计（加 --porcelain 时为 test、all、winners 与 total 行）。"
          "过滤项：sum 码和、span 码距、odd 奇数、diagonals 数字斜线、repeats 直落号码、temperature1 温参I、temperature2 温参II、"
          "blue 蓝球、marks 号码标记、zones 区间。"
          "最后是过滤效果：每个过滤项与全部过滤一起（all）是否比随机删去同样多的注数更常保留开奖号码。"
          "只计历史窗口完整（前面有 10 期）、且该项每期保留的注数既非 0 也非全部的期，其余的期不计入并给出期数。"
          "列出：保留开奖号码的期数比例 a、每期保留注数占全部 17721088 注（大乐透 21425712 注）的比例的平均 t、比值 a/t"
          "（1 即与随机一样，大于 1 即更常保留开奖号码）、90% 区间（设该项每期以其保留比例的 r 倍保留开奖号码，"
          "反解下面两个单侧检验各留 5% 得到的 r 的范围；下限大于 1 恰好是单侧 p < 0.05 的时候）、"
          "以每期自己的保留比例做的精确检验（泊松二项分布）：单侧 p（保留期数至少这么多的机会）、"
          "用 Holm 法对同一次回测的各项一起校正后的 p，以及结论：校正后 p < 0.05 为“不太可能只是运气（校正后）”。"
          "平均保留超过 99% 注数（最大可能比值不到 1.01）的过滤项不下结论，写“保留几乎全部注数，无法显示更好”，也不参加校正。"
          "用来判断的期若在过滤设置最后一次更改之前已经开出，设置可能正是看着它们挑的，结论之后有一句警告"
          "（加 --porcelain 时写在标准错误上）。"
          "加 --porcelain 时每项一行：efficiency 过滤项 期数 保留期数 t a/t 区间下限 区间上限 p 校正后p 未计入期数 单侧p，"
          "其中 p 为双侧（两个单侧 p 中较小者的两倍，至多 1），期数、保留期数、t、a/t 与区间都只算计入的期；"
          "校正后p、未计入期数与单侧p 是后加在行尾的，以前的各项位置不变。"
          "数值为 C 的 %.6e 格式（如 1.234568e-01），无从计算时（没有计入的期，或不下结论时的校正后p）为 -。",
          "Would they have kept the real draw, and what would buying every ticket have cost and won? "
          "Each draw is judged as --search would have worked for it (its own history window and zone slots). One "
          "line per draw (aligned under headings without --porcelain; starting with draw with it): 总期数, 期数, "
          "the draw, whether it passed (1/0), the tests that rejected it (- for none), the tickets of the whole "
          "space (not stopped at 50000), their cost, the known winnings, the winning tickets of levels 1–6 and of "
          "a temporary level (大乐透: levels 1–9, each draw by its version of the rule), and whether a floating "
          "amount was left out (1/0). Then the summary: how many draws "
          "each test kept, how many all tests kept, the winning tickets per level and the totals (the lines test, "
          "all, winners and total with --porcelain). Tests: sum, span, odd, diagonals, repeats, temperature1, "
          "temperature2, blue, marks, zones. "
          "Last, whether each test, and all together (all), kept the real draw more often than throwing away as "
          "many tickets at random. Only draws with a full history window (ten draws before them) of which the test "
          "kept some tickets but not all count; the others are left out and counted. Shown: the share a of draws "
          "it kept, the mean t of the share of the 17721088 tickets (大乐透: 21425712) it kept each draw, the ratio a/t (1: no "
          "better than chance; above 1: it kept the real draw more often than its size explains), a 90% interval "
          "(the r for which keeping each draw with r times its own share leaves at least 5% to each one-sided test "
          "below; its low end is above 1 exactly when the one-sided p is below 0.05), the exact test against each "
          "draw's own share (Poisson-binomial): the one-sided p (the chance of keeping at least as many draws), "
          "the p corrected by Holm's method over the tests of the run, and the verdict: unlikely to be chance alone "
          "(corrected) when the corrected p is below 0.05. A test that keeps more than 99% of the tickets on "
          "average (its largest possible ratio below 1.01) gets no verdict (it keeps almost every ticket and cannot show "
          "that it is better) and "
          "stays out of the correction. When draws judged had come out before the filter settings were last "
          "changed, the settings may have been chosen by them, and a warning follows (on standard error with "
          "--porcelain). With --porcelain one line each: efficiency TEST DRAWS KEPT_DRAWS MEAN_TICKET_SHARE RATIO "
          "LOW HIGH P P_CORRECTED LEFT_OUT P_ONE_SIDED, where P is two-sided (twice the smaller one-sided p, at "
          "most 1) and DRAWS through HIGH count only the draws in the test; P_CORRECTED, LEFT_OUT and P_ONE_SIDED "
          "were added at the end, the fields before them keep their places. Numbers are in C's %.6e form (such as "
          "1.234568e-01), - where there is none (no draw in the test, or P_CORRECTED of a test without a verdict)."},
         {{"--last N", {"回测最近的 N 期已开奖的期。", "replay the last N complete draws."}},
          {"--from P",
           {"从总期数 P 往前数（默认从最后一期已开奖的期）。",
            "count back from 总期数 P (by default from the last complete draw)."}},
          {"--holdout M",
           {"只用 N 期中的最后 M 期计算过滤效果，前面的期留给看着它们挑选设置的人。",
            "compute the verdicts on the last M of the N draws only, for a player who chose the "
            "settings by looking at the earlier ones."}},
          {"--since-settings",
           {"只回测过滤设置最后一次更改之后开出的期：只有它们不可能被用来挑选设置。",
            "replay only the draws that came out after the filter settings were last changed: "
            "the only ones the settings cannot have been chosen by."}},
          {"--plot FILE",
           {"把累计盈亏画成 SVG 图片写到 FILE（须以 .svg 结尾）。",
            "write the running balance as an SVG picture to FILE (ending in .svg)."}},
          {"--zhuijia",
           {"大乐透：按追加投注计算投入与中奖（每注 3 元，各期加上该期公布的追加奖金，未公布时按其奖级规则）。",
            "大乐透: count the cost and the winnings as bought with 追加 (3 yuan a ticket, each draw "
            "adding what its published prize table gives for 追加, or else what its version of the rule pays)."}}}},
        {"settings",
         "settings show | slot KIND SLOT on|off | mark NUMBER √|×|- | zone NUMBER A…J|-",
         {"显示或修改过滤设置。", "Show or change the filter settings."},
         {"show 列出参数、区间与号码设置。slot 打开或关闭参数 KIND（1–8）或区间 KIND（A–J）的第 SLOT 格（1–20）。"
          "mark 把号码 NUMBER（1–49，34–49 为蓝球 1–16；大乐透 1–47，36–47 为后区 1–12）标为必选 √、排除 × 或不标 -。"
          "zone 把号码分入区间 A–J 或移出 -。",
          "show lists the parameter, zone and number settings. slot switches slot SLOT (1–20) of parameter kind "
          "KIND (1–8) or zone KIND (A–J) on or off. mark marks NUMBER (1–49; 34–49 are the blues 1–16; for 大乐透 "
          "1–47, 36–47 the backs 1–12) as required √, excluded × or unmarked -. zone puts NUMBER into zone A–J, or "
          "out of any zone with -."},
         {}},
        {"unlikely",
         "unlikely --period P",
         {"列出一期最不可能出现的号码，分三遍。", "List the numbers least likely in a draw, in three passes."},
         {},
         {PeriodOption}},
        {"help", "help [COMMAND]", {"显示帮助，或一条命令的说明。", "Show the help, or a command's."}, {}, {}},
    };
}

} // namespace

// The help is built once, on the first call, and shared by every caller after that.
const ProgramHelp& CliHelp()
{
    // The exit statuses 0, 1 and 2 listed here match ExitOk, ExitFailure and ExitUsage in Cli.h.
    // 130 and 143 follow the shell convention of 128 plus the signal number, for SIGINT and
    // SIGTERM. The texts stay in pairs like the command entries, and the ENVIRONMENT section
    // states how the locale variables choose between them.
    static const ProgramHelp help{
        "chengqiong-cli",
        {"澄穹双色球分析的命令行程序", "command-line jobs of the 澄穹 双色球 analysis tool"},
        {"[--data-dir DIR] [--game ssq|dlt] [--porcelain] COMMAND [ARGS]", "help [COMMAND]", "--help | --version"},
        {"chengqiong-cli 不开窗口完成澄穹的主要工作：开奖历史的导入与查看、号码生成、缩水、开奖核对与导出。"
         "它与桌面程序 chengqiong 使用同一个数据文件夹。\n\n"
         "结果默认以句子或带标题的表格输出；脚本应加 --porcelain。标准错误是终端时，generate、shrink 与 backtest 在上面显示进度。",
         "chengqiong-cli runs the main jobs of 澄穹 without windows: importing and listing the draw history, "
         "generating tickets, shrinking them, checking them against the draw and exporting them. It uses the "
         "same data folder as the desktop program chengqiong.\n\n"
         "Results are printed as sentences or tables with headings; scripts should pass --porcelain. generate, "
         "shrink and backtest show their progress on standard error when it is a terminal."},
        {{"--data-dir DIR",
          {"数据文件夹（默认 ~/.local/share/chengqiong/chengqiong）。新的或空的文件夹会放入随程序附带的存储。",
           "the data folder (by default ~/.local/share/chengqiong/chengqiong). A new or empty "
           "folder gets the shipped store."}},
         {"--game ssq|dlt",
          {"所用的游戏：ssq 双色球（默认），dlt 大乐透。每个游戏在数据文件夹中有自己的存储文件。"
           "每条命令都可用于两个游戏。",
           "the game: ssq for 双色球 (the default), dlt for 大乐透. Each game keeps its own store files in "
           "the data folder. Every command serves both games."}},
         {"--porcelain",
          {"给脚本读的稳定输出：裸数字、每行一条记录，不加说明与标题。",
           "print the stable form scripts read: bare numbers and one record a line, without "
           "sentences or headings."}},
         {"-h, --help", {"显示帮助后退出。", "show the help and exit."}},
         {"--version", {"显示版本后退出。", "show the version and exit."}}},
        Commands(),
        {Section{{"退出状态", "EXIT STATUS"},
                 {"0 成功；1 失败（标准错误上一行原因）；2 参数错误（标准错误上显示用法）；"
                  "130、143 被 SIGINT、SIGTERM 中断（数据保持命令之前的样子，或命令的工作已完整写入）。",
                  "0 success; 1 failure, with a one-line reason on standard error; 2 bad arguments, with the "
                  "usage on standard error; 130 or 143 stopped by SIGINT or SIGTERM (the store as it was before "
                  "the command, or with the command's work whole)."}},
         Section{{"环境", "ENVIRONMENT"},
                 {"HOME：默认数据文件夹在其中；没有可用的 HOME 时须给出 --data-dir。LC_ALL、LC_MESSAGES、LANG："
                  "第一个有值的以 zh 开头时，帮助为中文。",
                  "HOME: the default data folder lies in it; without a usable HOME, --data-dir must be given. "
                  "LC_ALL, LC_MESSAGES, LANG: when the first of them that is set begins with zh, the help is in "
                  "Chinese."}},
         Section{{"文件", "FILES"},
                 {"数据文件夹中：chengqiong.db 主存储；chengqiong.db.bak（及 .bak.1、.bak.2）每次启动时写的备份；"
                  "chengqiong.db.bak.年-月-日 最近八个有备份的日子每天最后一份备份，要恢复时先退出程序，"
                  "把它复制为 chengqiong.db；号码分布.mdb 号码分布表（可以删除，会按历史重建）；"
                  "chengqiong.lock 程序使用文件夹时持有的锁。大乐透的文件为 chengqiong-dlt.db（及其备份）与 号码分布-dlt.mdb。",
                  "In the data folder: chengqiong.db, the main store; chengqiong.db.bak (and .bak.1, .bak.2), the "
                  "backup written at every start; chengqiong.db.bak.YYYY-MM-DD, the last backup of each of the "
                  "eight most recent days that had one (to restore one, quit the program and copy it to "
                  "chengqiong.db); 号码分布.mdb, the number-distribution table (may be deleted: it is rebuilt from "
                  "the history); chengqiong.lock, held while a program uses the folder. 大乐透's files are "
                  "chengqiong-dlt.db (with its backups) and 号码分布-dlt.mdb."}}},
        "chengqiong(1)",
    };
    // A reference to the function-local static, valid for the rest of the program.
    return help;
}

} // namespace cq::cli
