// Every reason chengqiong-cli gives for refusing its arguments, in the
// language of the locale: Chinese under zh_CN, English in the C locale.
#include "CliRunner.h"
#include "TestSupport.h"

#include "cli/CliHelp.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {

// Latin words of two letters or more, leaving out address schemes ("file://")
// and file name endings (".svg").
QSet<QString> latinWords(QString text)
{
    // The literal pattern removes a lowercase scheme with "://" and a lowercase ending after a
    // dot. So "x.png" becomes "x", which is too short to count as a word.
    static const QRegularExpression literal(QStringLiteral("[a-z]+://|\\.[a-z]+\\b"));
    // Two letters is the minimum, so single-letter arguments such as "a", "x" or "Z" and
    // one-letter placeholders never count.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    text.remove(literal);
    QSet<QString> words;
    // `globalMatch` walks the matches left to right without overlap. The set drops repeats, so
    // each word is counted once.
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.insert(it.next().captured());
    return words;
}

// What a message may repeat in either language: the program's name and
// syntax, the synopsis of the command named (its words, options and
// placeholders) and what the user typed.
QSet<QString> syntaxWords(const QStringList& args)
{
    // The program's name and every usage line are joined into one text, so their words count as
    // syntax in every case.
    const help::ProgramHelp& program = cli::CliHelp();
    QString syntax = QString::fromUtf8(program.name.data(), static_cast<qsizetype>(program.name.size()));
    for (std::string_view usage : program.usages)
        syntax += QLatin1Char(' ') + QString::fromUtf8(usage.data(), static_cast<qsizetype>(usage.size()));
    // Any argument that names a command adds that command's synopsis. For "help log shrink", both
    // the log and the shrink synopses are added.
    for (const QString& arg : args) {
        if (const help::CommandHelp* c = help::FindCommand(program, arg.toStdString()))
            syntax +=
                QLatin1Char(' ') + QString::fromUtf8(c->synopsis.data(), static_cast<qsizetype>(c->synopsis.size()));
    }
    // The typed arguments are added too, so a Chinese message that echoes "nonsense" or "bogus" is
    // not counted as English.
    return latinWords(syntax + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
}

// Only the first line of stderr holds the reason, so the usage lines after it don't affect the Han
// check. The program-name prefix is removed first.
QString reasonOf(const QString& err)
{
    return err.section(QLatin1Char('\n'), 0, 0).remove(QStringLiteral("chengqiong-cli: "));
}

} // namespace

// Each case runs twice through the CLI binary, once with no extra environment and once under
// zh_CN, and both runs must refuse the arguments and explain why in the locale's language.
TEST(UsageErrors, EachReasonIsChineseUnderZhCnAndEnglishInTheCLocale)
{
    // Every case gets the scratch store's data directory, passed as a leading `--data-dir` pair
    // before the case's own arguments.
    ScratchStore scratch;
    const QStringList dir{QStringLiteral("--data-dir"), scratch.dataDir()};
    // Each row provokes a different refusal: unknown options and commands, a missing option value,
    // extra or missing arguments, numbers out of range or unreadable, and bad lists. `--data-dir`
    // alone ends up as a second `--data-dir` with no value after it.
    const QStringList cases[] = {
        {QStringLiteral("--bogus"), QStringLiteral("current")},
        {QStringLiteral("nonsense")},
        {QStringLiteral("help"), QStringLiteral("log"), QStringLiteral("shrink")},
        {QStringLiteral("help"), QStringLiteral("nonsense")},
        {QStringLiteral("--data-dir")},
        {QStringLiteral("current"), QStringLiteral("extra")},
        {QStringLiteral("current"), QStringLiteral("--bogus")},
        {QStringLiteral("update"), QStringLiteral("--timeout"), QStringLiteral("0")},
        {QStringLiteral("update"), QStringLiteral("--timeout"), QStringLiteral("soon")},
        {QStringLiteral("update"), QStringLiteral("--timeout")},
        {QStringLiteral("sources"), QStringLiteral("remove"), QStringLiteral("first")},
        {QStringLiteral("sources"), QStringLiteral("frob")},
        {QStringLiteral("mirrors"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {QStringLiteral("import")},
        {QStringLiteral("history"), QStringLiteral("--from"), QStringLiteral("-1")},
        {QStringLiteral("generate")},
        {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("5"), QStringLiteral("--search"),
         QStringLiteral("--reds"), QStringLiteral("1")},
        {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("5")},
        {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("5"), QStringLiteral("--reds"),
         QStringLiteral("1,2,3,4,5,6"), QStringLiteral("--blues"), QStringLiteral("1"), QStringLiteral("--bankers"),
         QStringLiteral("7")},
        {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("5"), QStringLiteral("--reds"),
         QStringLiteral("1,2,3,4,5,6,7,8"), QStringLiteral("--blues"), QStringLiteral("1"), QStringLiteral("--bankers"),
         QStringLiteral("1,2,3,4,5,6,7")},
        {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("5"), QStringLiteral("--reds"),
         QStringLiteral("1,1"), QStringLiteral("--blues"), QStringLiteral("1")},
        {QStringLiteral("shrink"), QStringLiteral("--period"), QStringLiteral("5"), QStringLiteral("--level"),
         QStringLiteral("2")},
        {QStringLiteral("shrink"), QStringLiteral("--period"), QStringLiteral("5"), QStringLiteral("--level"),
         QStringLiteral("6"), QStringLiteral("--filters"), QStringLiteral("x")},
        {QStringLiteral("check"), QStringLiteral("--period"), QStringLiteral("soon")},
        {QStringLiteral("export"), QStringLiteral("--period"), QStringLiteral("5"), QStringLiteral("--fields"),
         QStringLiteral("bogus")},
        {QStringLiteral("log")},
        {QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("5"), QStringLiteral("--plot"),
         QStringLiteral("x.png")},
        {QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("6"), QStringLiteral("--holdout"),
         QStringLiteral("7")},
        {QStringLiteral("settings")},
        {QStringLiteral("settings"), QStringLiteral("frob"), QStringLiteral("x")},
        {QStringLiteral("settings"), QStringLiteral("slot"), QStringLiteral("9"), QStringLiteral("1"),
         QStringLiteral("on")},
        {QStringLiteral("settings"), QStringLiteral("slot"), QStringLiteral("1"), QStringLiteral("99"),
         QStringLiteral("on")},
        {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("50"), QStringLiteral("√")},
        {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("1"), QStringLiteral("x")},
        {QStringLiteral("settings"), QStringLiteral("zone"), QStringLiteral("1"), QStringLiteral("Z")},
        {QStringLiteral("settings"), QStringLiteral("frob"), QStringLiteral("1"), QStringLiteral("x")},
        {QStringLiteral("unlikely"), QStringLiteral("--period"), QStringLiteral("0")},
    };
    // `\p{Han}` matches any Chinese ideograph, and one match in the reason is enough to count it
    // as Chinese.
    static const QRegularExpression cjk(QStringLiteral("\\p{Han}"));
    // `LC_ALL` and `LC_MESSAGES` are set empty because, when set, they take precedence over `LANG`
    // in POSIX locale lookup and could hide zh_CN.
    const QStringList chinese{QStringLiteral("LC_ALL="), QStringLiteral("LC_MESSAGES="),
                              QStringLiteral("LANG=zh_CN.UTF-8")};
    for (const QStringList& args : cases) {
        const std::string name = args.join(QLatin1Char(' ')).toStdString();
        // The run without extra environment entries is the one the C-locale checks below apply to.
        const CliRun c = RunProgram(QStringLiteral(CQ_CLI_PATH), dir + args);
        const CliRun zh = RunProgram(QStringLiteral(CQ_CLI_PATH), dir + args, chinese);
        // Exit code 2 is the usage-error code here. `ASSERT` stops at the first case that is not
        // refused, because the message checks would then mean nothing.
        ASSERT_EQ(c.exitCode, 2) << name << c.err.toStdString();
        ASSERT_EQ(zh.exitCode, 2) << name << zh.err.toStdString();
        const QSet<QString> syntax = syntaxWords(args);

        // In the C locale the reason stays English.
        EXPECT_FALSE(cjk.match(reasonOf(c.err)).hasMatch()) << name << ": " << c.err.toStdString();
        // Even in the C locale, the message must still end with the English usage synopsis.
        EXPECT_TRUE(c.err.contains(QStringLiteral("usage: chengqiong-cli"))) << name;

        // Under zh_CN every line says it in Chinese; only the syntax stays.
        EXPECT_TRUE(cjk.match(reasonOf(zh.err)).hasMatch()) << name << ": " << zh.err.toStdString();
        // Whatever Latin words are left after taking away the syntax words are English that leaked
        // into the Chinese output. For example, "option" in a Chinese reason would stay in the set
        // unless a synopsis spells it.
        const QSet<QString> english = latinWords(zh.err) - syntax;
        EXPECT_TRUE(english.isEmpty()) << name << ": " << QStringList(english.values()).join(' ').toStdString()
                                       << " in " << zh.err.toStdString();
        // The Chinese usage heading uses a full-width colon and no space before the program name.
        EXPECT_TRUE(zh.err.contains(QStringLiteral("用法：chengqiong-cli"))) << name;
    }
}
