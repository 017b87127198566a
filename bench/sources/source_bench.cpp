// Peak memory and time of `chengqiong-cli import FILE` on hostile bodies of
// every source format, 16 MB and 64 MB each: the body is written to a file,
// the program is run on it as a user would, and its peak resident size and
// wall time are read from the kernel (wait4). Not part of the tests. The
// game's store (--game, 双色球 by default) takes the imports.
//
//   source_bench CLI DATA_DIR [--game ssq|dlt] [MB …]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Appends pieces until the body holds `bytes` bytes (a piece may be cut).
std::string fill(std::string head, const std::function<std::string(std::size_t)>& piece, const std::string& tail,
                 std::size_t bytes)
{
    // The body grows in place from the head; reserving the full size up front avoids repeated
    // reallocation while pieces are appended.
    std::string body = std::move(head);
    body.reserve(bytes);
    // Each piece gets its index, so a generator can vary its text; appending stops once body and
    // tail together reach `bytes`.
    for (std::size_t i = 0; body.size() + tail.size() < bytes; ++i)
        body += piece(i);
    // Cuts the last piece so that body plus tail is exactly `bytes` long. Example: bytes 9, head
    // "ab", piece ",0", tail "]}": body grows 2→4→6→8, is cut to 7 ("ab,0,0,"), and the result is
    // "ab,0,0,]}" at 9 bytes.
    body.resize(bytes - tail.size());
    return body + tail;
}

// A labelled generator: `name` is printed in the table, and `make(n)` returns a body of exactly n
// bytes.
struct Body {
    const char* name;
    std::function<std::string(std::size_t)> make;
};

const std::vector<Body>& bodies()
{
    // Built once, on the first call, and reused for every size.
    static const std::vector<Body> list = {
        {"issuer JSON {\"state\":0,\"result\":[0,0,…]}",
         [](std::size_t n) {
             return fill(R"({"state":0,"result":[0)", [](std::size_t) { return std::string(",0"); }, "]}", n);
         }},
        {"daily CSV ending in one line of commas",
         [](std::size_t n) {
             return fill(
                 "term,draw_time,draw_result,front_numbers,back_numbers\n"
                 "26096,2026-08-20 21:15:00,\"01,04,16,22,26,31|04\",\"['01', '04', '16', '22', '26', '31']\",['04']\n",
                 [](std::size_t) { return std::string(4096, ','); }, "\n", n);
         }},
        {"draw-list XML, one row with a huge value",
         [](std::size_t n) {
             return fill(
                 "<?xml version=\"1.0\"?>\n<xml>\n<row expect=\"26096\" opencode=\"",
                 [](std::size_t) { return std::string("01,&#44;"); }, "\"/>\n</xml>\n", n);
         }},
        {"plain-text table, one line of fields",
         [](std::size_t n) {
             return fill(
                 "2026096 2026-08-20 01 04 16 22 26 31 04", [](std::size_t) { return std::string(" 1"); }, "\n", n);
         }},
        {"plain-text table, bad lines",
         [](std::size_t n) {
             return fill(
                 "", [](std::size_t) { return std::string("2026096 2026-08-20 01 04 16 22 26 31 04 1\n"); }, "", n);
         }},
        {"mirror text, every label of a century",
         [](std::size_t n) {
             return fill(
                 "期号 红球 蓝球\n",
                 [](std::size_t i) {
                     // The century comes from i / 999 % 100 and the number within it from i % 999
                     // + 1 (1…999). Example: i = 1000 gives 2001 * 1000 + 2 = 2001002; labels
                     // repeat after 99,900 pieces.
                     const std::size_t label = (2000 + i / 999 % 100) * 1000 + i % 999 + 1;
                     return std::to_string(label) + " 01 02 03 04 05 06 07\n";
                 },
                 "", n);
         }},
    };
    return list;
}

struct Run {
    double seconds = 0;
    long peakKb = 0;
    int status = 0;
};

// Times and measures one child process; the clock starts before fork, so the time includes process
// start-up.
Run run(const std::vector<std::string>& args)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    // In the child, stdout and stderr go to /dev/null so the table stays readable. execv takes
    // argv[0] as a path with no PATH search, and 127 reports an exec failure.
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // Blocks until this child ends; `usage` covers that child alone, and ru_maxrss is its peak
    // resident size in kilobytes on Linux.
    wait4(child, &status, 0, &usage);
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = usage.ru_maxrss;
    // A normal exit gives its code; a death by signal gives 128 plus the signal number.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: source_bench CLI DATA_DIR [--game ssq|dlt] [MB …]\n");
        return 2;
    }
    const std::string cli = argv[1];
    const std::string dataDir = argv[2];
    std::string game = "ssq";
    std::vector<std::size_t> sizes;
    // Any argument other than `--game` and its value is read as a size in MB.
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--game" && i + 1 < argc)
            game = argv[++i];
        else
            sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    }
    if (sizes.empty())
        sizes = {16, 64};

    // The store laid down first, so that every import finds it in place.
    const Run base = run({cli, "--game", game, "--data-dir", dataDir, "current"});
    std::printf("%-46s %6s %9s %10s %5s\n", "body", "MB", "seconds", "peak MB", "exit");
    std::printf("%-46s %6s %9.2f %10.1f %5d\n", "(no body: `current`)", "-", base.seconds, base.peakKb / 1024.0,
                base.status);
    // The body file sits beside the data folder, not inside it.
    const std::string file = dataDir + "/../hostile-body";
    for (const Body& b : bodies()) {
        for (const std::size_t mb : sizes) {
            {
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                // mb << 20 turns megabytes into bytes; for example, 16 gives 16,777,216.
                const std::string body = b.make(mb << 20);
                out.write(body.data(), static_cast<std::streamsize>(body.size()));
            }
            const Run r = run({cli, "--game", game, "--data-dir", dataDir, "import", file});
            std::printf("%-46s %6zu %9.2f %10.1f %5d\n", b.name, mb, r.seconds, r.peakKb / 1024.0, r.status);
            // Flushed after every row, so each result shows as soon as it is measured.
            std::fflush(stdout);
        }
    }
    std::remove(file.c_str());
    return 0;
}
