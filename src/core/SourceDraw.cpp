#include "SourceDraw.h"

#include "SourceFields.h"

namespace cq {

std::optional<std::string> CheckSourceDraw(const SourceDraw& draw, const CivilDate& today)
{
    const int year = draw.label / 1000;
    const int number = draw.label % 1000;
    if (year < 2003 || year > today.year)
        return "期号年份不在 2003–" + std::to_string(today.year) + " 之内";
    if (number < 1 || number > 200)
        return "期号中的期数不在 1–200 之内";
    for (int k = 0; k < 6; ++k) {
        if (draw.numbers[k] < 1 || draw.numbers[k] > 33)
            return "红球 " + std::to_string(draw.numbers[k]) + " 不在 1–33 之内";
        if (k > 0 && draw.numbers[k] == draw.numbers[k - 1])
            return "红球 " + std::to_string(draw.numbers[k]) + " 重复";
        if (k > 0 && draw.numbers[k] < draw.numbers[k - 1])
            return std::string("红球未按升序排列");
    }
    if (draw.numbers[6] < 1 || draw.numbers[6] > 16)
        return "蓝球 " + std::to_string(draw.numbers[6]) + " 不在 1–16 之内";
    if (!draw.date.empty()) {
        const auto date = ParseIsoDate(draw.date);
        if (!date)
            return "开奖日期 " + source::OneLine(draw.date, 30) + " 无效";
        if (*date > today)
            return "开奖日期 " + draw.date + " 晚于今天";
        if (date->year != year)
            return "开奖日期 " + draw.date + " 不在期号的年份";
    }
    return std::nullopt;
}

} // namespace cq
