# Independent reference figures for the efficiency tests: exact rational
# Poisson-binomial tails (fractions), interval ends by bisection in 60-digit
# decimal arithmetic, Holm's correction written out by hand.
from fractions import Fraction as F
from decimal import Decimal as D, getcontext
getcontext().prec = 60
S = 17721088

def tails_exact(tickets, k):
    dist = [F(1)]
    for t in tickets:
        s = F(t, S); q = 1 - s
        new = [F(0)] * (len(dist) + 1)
        for j, c in enumerate(dist):
            new[j] += c * q; new[j + 1] += c * s
        dist = new
    return sum(dist[:k + 1]), sum(dist[k:])

def tails_dec(shares, k, r):
    dist = [D(1)]
    for s in shares:
        p = min(D(1), r * s); q = 1 - p
        new = [D(0)] * (len(dist) + 1)
        for j, c in enumerate(dist):
            new[j] += c * q; new[j + 1] += c * p
        dist = new
    return sum(dist[:k + 1]), sum(dist[k:])

def interval(tickets, k, tail=D('0.05')):
    shares = [D(t) / D(S) for t in tickets]
    n = len(shares); top = 1 / min(shares)
    def solve(f):  # f rising in r
        lo, hi = D(0), top
        for _ in range(220):
            mid = (lo + hi) / 2
            if f(mid) < 0: lo = mid
            else: hi = mid
        return (lo + hi) / 2
    low = D(0) if k == 0 else solve(lambda r: tails_dec(shares, k, r)[1] - tail)
    high = top if k == n else solve(lambda r: tail - tails_dec(shares, k, r)[0])
    return low, high

def figures(name, tickets, kept):
    k = sum(kept)
    atMost, atLeast = tails_exact(tickets, k)
    p2 = min(F(1), 2 * min(atMost, atLeast))
    low, high = interval(tickets, k)
    print(f"{name}: n={len(tickets)} k={k} pBetter={float(atLeast)!r} p={float(p2)!r} low={float(low)!r} high={float(high)!r} atMost={float(atMost)!r}")
    return atLeast

def holm(ps):
    m = len(ps); order = sorted(range(m), key=lambda i: ps[i]); out = [0] * m; run = 0
    for rank, i in enumerate(order):
        run = max(run, min(1, (m - rank) * ps[i])); out[i] = run
    return out

# A replay with varying shares, as a 温参II band gives (0.18-0.32).
t1 = [3200000 + 137777 * ((i * 7) % 19) for i in range(60)]
k1 = [i % 3 != 1 for i in range(60)]
figures("varying", t1, k1)
# Small shares, as a 温参I band gives (0.0004-0.045).
t2 = [7100 + 9973 * ((i * 11) % 79) for i in range(80)]
k2 = [i in (3, 17, 40, 41, 66) for i in range(80)]
figures("small", t2, k2)
# A test next to 1: one to five tickets thrown away of each draw.
t3 = [S - 1 - (i % 5) for i in range(200)]
k3 = [i != 77 for i in range(200)]
figures("nearly-all", t3, k3)

# Holm over eleven tests of one run: 30 draws, test t keeping a share that
# varies with the draw, the real draw kept in a pattern of its own.
n = 30
tests = []
for t in range(10):
    tickets = [S * (30 + 4 * t) * (48 + 4 * ((i * (t + 2)) % 7)) // 6000 for i in range(n)]
    kept = [((i * (t + 3)) % 10) < 3 + (t % 6) for i in range(n)]
    tests.append((tickets, kept))
all_tickets = [S * (1 + i % 4) // 1000 for i in range(n)]
all_kept = [all(tests[t][1][i] for t in range(10)) for i in range(n)]
tests.append((all_tickets, all_kept))
ps = []
for t, (tickets, kept) in enumerate(tests):
    ps.append(figures(f"test{t}", tickets, kept))
print("holm", [float(x) for x in holm(ps)])
print("raw ", [float(x) for x in ps])

# 998 of 1,000 kept at t = 0.9997 (the same share every draw).
from math import comb
s = F(17715772, S); kk = 998; N = 1000
pmf = lambda j: comb(N, j) * s**j * (1 - s)**(N - j)
atLeast = pmf(998) + pmf(999) + pmf(1000); atMost = 1 - pmf(999) - pmf(1000)
sd = D(17715772) / D(S)
def bt(r):
    p = min(D(1), r * sd); q = 1 - p
    f = lambda j: D(comb(N, j)) * p**j * q**(N - j)
    return 1 - f(999) - f(1000), f(998) + f(999) + f(1000)
def solve(f, top):
    lo, hi = D(0), top
    for _ in range(220):
        mid = (lo + hi) / 2
        if f(mid) < 0: lo = mid
        else: hi = mid
    return (lo + hi) / 2
top = 1 / sd
low = solve(lambda r: bt(r)[1] - D('0.05'), top); high = solve(lambda r: D('0.05') - bt(r)[0], top)
print(f"998of1000: share={float(s)!r} pBetter={float(atLeast)!r} p={float(min(1, 2*min(atLeast, atMost)))!r} low={float(low)!r} high={float(high)!r} largest={float(1/s)!r} atMost={float(atMost)!r}")
