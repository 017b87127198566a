#include "ReferenceGeneration.h"

#include <algorithm>

namespace cq::reference {

SearchRun Search(const FilterSettings& settings, const HistoryWindow& loaded)
{
    SearchRun run;
    HistoryWindow window = loaded;
    const ParamRangeTable& t = settings.params;
    const int f = RangeMax(t, KindSpan);
    const int g = RangeMin(t, KindSpan);
    auto crossed = [&](int n) { return n >= 1 && n <= NumberCount && settings.marks.number[n].option == MarkExclude; };
    std::int32_t accepted = 0;
    Combination candidate{};
    for (int i = 1; i <= 33 - g; ++i) {
        const int top = std::min(i + f, 33);
        if (crossed(i))
            continue;
        for (int j = i + 1; j <= top - 4; ++j) {
            if (crossed(j))
                continue;
            for (int k = j + 1; k <= top - 3; ++k) {
                if (crossed(k))
                    continue;
                for (int l = k + 1; l <= top - 2; ++l) {
                    if (!crossed(l)) {
                        for (int m = l + 1; m <= top - 1; ++m) {
                            if (crossed(m))
                                continue;
                            for (int v = std::max(m + 1, i + g); v <= top; ++v) {
                                if (crossed(v))
                                    continue;
                                const int reds[6] = {i, j, k, l, m, v};
                                for (int c = 0; c < 6; ++c) {
                                    candidate[c + 1] = static_cast<std::int16_t>(reds[c]);
                                    window.at(0, c + 1) = static_cast<std::int16_t>(reds[c]);
                                }
                                if (!PassParameters(t, window))
                                    continue;
                                for (int b = 1; b <= 16; ++b) {
                                    if (BlueInRange(t, b) && !crossed(b + 33)) {
                                        candidate[7] = static_cast<std::int16_t>(b);
                                        if (PassMarksAndZones(settings.marks, settings.zones, candidate)) {
                                            run.tickets.push_back(candidate);
                                            ++accepted;
                                        }
                                    }
                                }
                            }
                        }
                    }
                    run.shownCount = accepted;
                    if (accepted > SearchTicketLimit) {
                        run.outcome = SearchOutcome::LimitReached;
                        return run;
                    }
                }
            }
        }
    }
    return run;
}

std::vector<Combination> Combine(const NumberSelection& s)
{
    std::vector<Combination> out;
    auto ticked = [&](int n) { return (s.reds >> n) & 1; };
    int bankerCount = 0;
    for (int n = 0; n < 64; ++n)
        bankerCount += (s.bankers >> n) & 1;
    for (int a = 1; a <= 28; ++a) {
        if (!ticked(a)) continue;
        for (int b = a + 1; b <= 29; ++b) {
            if (!ticked(b)) continue;
            for (int c = b + 1; c <= 30; ++c) {
                if (!ticked(c)) continue;
                for (int d = c + 1; d <= 31; ++d) {
                    if (!ticked(d)) continue;
                    for (int e = d + 1; e <= 32; ++e) {
                        if (!ticked(e)) continue;
                        for (int f = e + 1; f <= 33; ++f) {
                            if (!ticked(f)) continue;
                            const int reds[6] = {a, b, c, d, e, f};
                            int contained = 0;
                            for (int r : reds)
                                contained += (s.bankers >> r) & 1;
                            if (contained != bankerCount)
                                continue;
                            for (int m = 1; m <= 16; ++m) {
                                if ((s.blues >> m) & 1)
                                    out.push_back({0, static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                                                   static_cast<std::int16_t>(c), static_cast<std::int16_t>(d),
                                                   static_cast<std::int16_t>(e), static_cast<std::int16_t>(f),
                                                   static_cast<std::int16_t>(m)});
                            }
                        }
                    }
                }
            }
        }
    }
    return out;
}

} // namespace cq::reference
