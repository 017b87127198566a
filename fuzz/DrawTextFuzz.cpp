// libFuzzer target: the history-text parser must never crash, and what it
// accepts must be a well-formed draw.
#include "core/DrawText.h"

#include <cstdlib>
#include <string>

using namespace cq;

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Bytes become characters; a byte above 0xF0 stands for one of the CJK
    // characters that matter to the parser, so they are reached often.
    std::u32string text;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        text.push_back(b == 0xF1 ? U'\u65E5' : b == 0xF2 ? U'\u6708' : b == 0xF3 ? U'\u53F7' : char32_t(b));
    }
    const std::u32string normalised = NormaliseDrawText(text);
    for (std::size_t i = 0; i < normalised.size(); ++i) {
        check(normalised[i] == U'#' || IsDrawTextChar(normalised[i]));
        check(i == 0 || normalised[i] != U'#' || normalised[i - 1] != U'#');
    }
    const auto year = LatestYear(normalised, 2030, 2000);
    const int first = year ? *year - 1 : 2008;
    const auto draws = ReadDrawsByYear(normalised, first, first + 1);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        for (int k = 0; k < 6; ++k)
            check(draws[i].numbers[k] >= 1 && draws[i].numbers[k] <= 33);
        check(draws[i].numbers[6] >= 1 && draws[i].numbers[6] <= 16);
        if (i > 0 && draws[i].label / 1000 == draws[i - 1].label / 1000)
            check(draws[i].label == draws[i - 1].label + 1);
    }
    return 0;
}
