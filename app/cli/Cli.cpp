/*
 * Gives the shared stdout and stderr text streams and the Arguments reader. Each option or flag
 * that is read removes its tokens from the list. A command therefore reads every option it knows
 * first and calls positional last: any token still starting with -- is then an unknown option, and
 * the rest are counted against min and max.
 */
#include "Cli.h"

namespace cq::cli {

QTextStream& out()
{
    // The stream is created on the first call and shared by every caller. Its buffer is written
    // out only on flush or Qt::endl.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

std::optional<QString> Arguments::option(const QString& name)
{
    const qsizetype i = args_.indexOf(name);
    if (i < 0)
        return std::nullopt;
    // A name given as the last token has no value. That is a usage error, not an absent option.
    if (i + 1 >= args_.size())
        throw UsageError{QStringLiteral("%1 后面缺少它的值").arg(name), QStringLiteral("%1 needs a value").arg(name)};
    const QString value = args_[i + 1];
    args_.remove(i, 2);
    return value;
}

bool Arguments::flag(const QString& name)
{
    return args_.removeAll(name) > 0;
}

int Arguments::intOption(const QString& name, int min, int max, std::optional<int> fallback)
{
    const auto text = option(name);
    if (!text) {
        if (fallback)
            return *fallback;
        throw UsageError{QStringLiteral("缺少 %1").arg(name), QStringLiteral("%1 is required").arg(name)};
    }
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < min || value > max)
        throw UsageError{QStringLiteral("%1 必须是 %2 到 %3 之间的整数").arg(name).arg(min).arg(max),
                         QStringLiteral("%1 must be a number from %2 to %3").arg(name).arg(min).arg(max)};
    return value;
}

QStringList Arguments::positional(int min, int max)
{
    for (const QString& a : args_) {
        if (a.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("没有选项 %1").arg(a), QStringLiteral("unknown option %1").arg(a)};
    }
    if (args_.size() < min || args_.size() > max)
        throw UsageError{QStringLiteral("参数的个数不对"), QStringLiteral("wrong number of arguments")};
    return args_;
}

} // namespace cq::cli
