#include "bench/bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::map<std::string, void (*)()>& Benchmarks() {
    static std::map<std::string, void (*)()> benchmarks;
    return benchmarks;
}

/// `BENCH_CASE="ROW"` runs one growth row alone, and nothing else; `BENCH_CASE="ROW:large"` (or
/// `:small`) runs only that side of it, `BENCH_CASE_RUNS` times (once unless it says more), so
/// that a profiler sees the one case alone.
constexpr const char* kCaseVariable = "BENCH_CASE";
constexpr const char* kCaseRunsVariable = "BENCH_CASE_RUNS";

enum class CaseSide { Both, Large, Small };

struct OneCase {
    std::string row;
    CaseSide side = CaseSide::Both;
    int runs = 1;
};

/// The case that `BENCH_CASE` names, or none when it is unset.
std::optional<OneCase> ChosenCase() {
    const char* value = std::getenv(kCaseVariable);
    if (!value)
        return std::nullopt;
    const char* runs = std::getenv(kCaseRunsVariable);
    OneCase chosen{value, CaseSide::Both, runs ? std::max(1, std::atoi(runs)) : 1};
    const struct {
        std::string_view suffix;
        CaseSide side;
    } sides[] = {{":large", CaseSide::Large}, {":small", CaseSide::Small}};
    for (auto [suffix, side] : sides) {
        if (chosen.row.ends_with(suffix)) {
            chosen.row.resize(chosen.row.size() - suffix.size());
            chosen.side = side;
        }
    }
    return chosen;
}

const std::optional<OneCase>& TheCase() {
    static const std::optional<OneCase> chosen = ChosenCase();
    return chosen;
}

/// Whether the row that was chosen is running; other work that rows measure is skipped.
bool g_caseRunning = false;

/// Whether a row's result is printed: when all run, or when this is the one chosen.
bool Shown() {
    return !TheCase() || g_caseRunning;
}

}  // namespace

double bench::Time(const std::function<void()>& work, int runs) {
    if (!Shown())
        return 0;
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        work();
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

double bench::TimeCommand(const std::string& command, int runs) {
    const std::string silenced = command + " >/dev/null 2>&1";
    bool failed = false;
    const double best = Time([&] { failed |= std::system(silenced.c_str()) != 0; }, runs);
    return failed ? -1 : best;
}

namespace {

/// For turns that all ran, whose times are positive.
bench::TurnTimes MedianTurn(std::vector<bench::TurnTimes> turns) {
    const auto middle = turns.begin() + static_cast<ptrdiff_t>(turns.size() / 2);
    std::nth_element(turns.begin(), middle, turns.end(), [](const auto& a, const auto& b) {
        return a.measured * b.baseline < b.measured * a.baseline;
    });
    return *middle;
}

bench::TurnTimes BestOfEach(const std::vector<bench::TurnTimes>& turns) {
    bench::TurnTimes best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const bench::TurnTimes& turn : turns) {
        best.measured = std::min(best.measured, turn.measured);
        best.baseline = std::min(best.baseline, turn.baseline);
    }
    return best;
}

}  // namespace

bench::TurnTimes bench::TimeByTurns(const std::function<double()>& measured,
                                    const std::function<double()>& baseline, int turns,
                                    TurnSummary summary) {
    if (!Shown())
        return {};
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto taken = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<TurnTimes> times;
    bool failed = false;
    while (std::ssize(times) < turns || taken() < kLeastMillisOfTurns) {
        const TurnTimes turn{measured(), baseline()};
        failed |= turn.measured < 0 || turn.baseline < 0;
        times.push_back(turn);
    }
    // A failed run's negative time is the least of its work's, so that the row reports it.
    if (failed || summary == TurnSummary::BestOfEach)
        return BestOfEach(times);
    return MedianTurn(std::move(times));
}

bench::TurnTimes bench::TimeCommandsByTurns(const std::string& measured,
                                            const std::string& baseline, int turns,
                                            TurnSummary summary) {
    return TimeByTurns([&] { return TimeCommand(measured, 1); },
                       [&] { return TimeCommand(baseline, 1); }, turns, summary);
}

namespace {

/// Asks this program to measure a command from a fresh process (see main).
constexpr std::string_view kPeakMemoryOption = "--peak-memory";

std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string{"'\\''"} : std::string(1, c);
    return quoted + "'";
}

/// The peak resident set of the command in kilobytes, or -1. A child starts out with the peak of
/// the process that made it, so this is asked of a small one.
long PeakKilobytesOf(const std::string& command) {
    const std::string replaced = "exec " + command + " >/dev/null 2>&1";
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", replaced.c_str(), static_cast<char*>(nullptr));
        _exit(EXIT_FAILURE);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != EXIT_SUCCESS)
        return -1;
    return usage.ru_maxrss;
}

}  // namespace

double bench::PeakMegabytes(const std::string& command) {
    if (TheCase())
        return 0;
    constexpr double kKilobytesPerMegabyte = 1024;
    const std::string asked = std::string{PROGRAM_DIR} + "/bench " +
                              std::string{kPeakMemoryOption} + " " + ShellQuoted(command);
    FILE* answer = popen(asked.c_str(), "r");
    if (!answer)
        return -1;
    long kilobytes = -1;
    if (std::fscanf(answer, "%ld", &kilobytes) != 1)
        kilobytes = -1;
    const bool ran = pclose(answer) == 0;
    return ran && kilobytes >= 0 ? static_cast<double>(kilobytes) / kKilobytesPerMegabyte : -1;
}

void bench::Ratio(const std::string& what, double measured, double baseline, double limit) {
    if (!Shown())
        return;
    const double ratio = measured / baseline;
    const bool ran = measured >= 0 && baseline > 0;
    const char* verdict = ratio <= limit ? "ok" : "MISSED";
    std::printf("  %-56s %9.2f %9.2f %6.2f %6.2f  %s\n", what.c_str(), measured, baseline, ratio,
                limit, ran ? verdict : "FAILED");
}

void bench::Growth(const std::string& what, const std::function<void()>& large,
                   const std::function<void()>& small, double limit, int runs) {
    const std::optional<OneCase>& chosen = TheCase();
    if (chosen && chosen->row != what)
        return;
    g_caseRunning = chosen.has_value();
    if (chosen && chosen->side != CaseSide::Both) {
        for (int run = 0; run < chosen->runs; ++run)
            (chosen->side == CaseSide::Large ? large : small)();
        g_caseRunning = false;
        return;
    }
    const TurnTimes median =
        TimeByTurns([&] { return Time(large, 1); }, [&] { return Time(small, 1); }, runs,
                    TurnSummary::MedianTurn);
    Ratio(what, median.measured, median.baseline, limit);
    g_caseRunning = false;
}

void bench::Excess(const std::string& what, double measured, double baseline, double limit) {
    if (!Shown())
        return;
    const double excess = measured - baseline;
    const bool ran = measured >= 0 && baseline >= 0;
    const char* verdict = excess <= limit ? "ok" : "MISSED";
    std::printf("  %-56s %9.2f %9.2f %+6.2f %+6.2f  %s\n", what.c_str(), measured, baseline, excess,
                limit, ran ? verdict : "FAILED");
}

void bench::Value(const std::string& what, double value, const std::string& unit) {
    if (!Shown())
        return;
    std::printf("  %-56s %9.2f %s\n", what.c_str(), value, unit.c_str());
}

bool bench::Register(const char* name, void (*run)()) {
    return Benchmarks().emplace(name, run).second;
}

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == kPeakMemoryOption) {
        std::printf("%ld\n", PeakKilobytesOf(argv[2]));
        return EXIT_SUCCESS;
    }
    const std::set<std::string> wanted(argv + 1, argv + argc);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A row with a sign in the last two columns compares differences, not ratios. Times are in
    // milliseconds unless the row says otherwise.
    std::printf("%-58s %9s %9s %6s %6s\n", "", "measured", "baseline", "ratio", "limit");
    for (const auto& [name, run] : Benchmarks()) {
        if (wanted.empty() || wanted.contains(name)) {
            std::printf("%s\n", name.c_str());
            run();
        }
    }
}
