/*
 * Helpers the engine commands share: a comma list read into checked numbers, game names and prize
 * amounts turned into text, and the abandon test that hands a run the stop signal.
 */
#include "EngineCommandParts.h"

#include "StopSignals.h"

namespace cq::cli {

std::vector<int> NumberList(const QString& option, const QString& text, int max)
{
    std::vector<int> numbers;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        // Parts are trimmed and empty parts skipped, so "3, 7,,12" gives {3,7,12}; a part that is
        // not an integer, lies outside 1..max or repeats an earlier number throws a UsageError in
        // both languages.
        if (!ok || n < 1 || n > max || std::find(numbers.begin(), numbers.end(), n) != numbers.end())
            throw UsageError{QStringLiteral("%1：号码须在 1 到 %2 之间，每个号码只能出现一次").arg(option).arg(max),
                             QStringLiteral("%1: numbers from 1 to %2, each once").arg(option).arg(max)};
        numbers.push_back(n);
    }
    return numbers;
}

QString GameText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool AbandonOnStop()
{
    return StopWanted();
}

QString YuanText(const std::optional<std::int64_t>& yuan, bool porcelain)
{
    return yuan ? QString::number(*yuan) : porcelain ? QStringLiteral("-") : QStringLiteral("浮动");
}

} // namespace cq::cli
