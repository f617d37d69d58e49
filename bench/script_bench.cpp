// The script engine: ordinary programs run by jsrun, beside another interpreter of the language
// where one is installed, statements that must take the short paths of their kin, and how the
// work of common operations grows.
#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/bench.h"

namespace {

const std::string kScripts = std::string{BENCH_SOURCE_DIR} + "/scripts/";
const std::string kJsrun = std::string{PROGRAM_DIR} + "/jsrun ";

/// Written in the part of the language that both interpreters accept, and printing with `print`,
/// so that each runs the same files unchanged.
constexpr const char* kPrograms[] = {
    "calls",   "objects",  "arrays",  "bits",  "floats",
    "strings", "patterns", "sorting", "dates", "mixed",
};

/// The other interpreter, timed as a whole process like jsrun. The comparison is left out when it
/// is not installed.
constexpr const char* kOtherInterpreter = "mujs";
constexpr double kLimitPerProgram = 3;
constexpr double kLimitOfGeometricMean = 1;

/// Each does N steps of one operation; four times the steps must cost about four times the time.
constexpr const char* kScaling[] = {
    "assign_index", "push_pop", "append_char", "char_at", "new_objects",
};

/// Each does the same number of one kind of statement; the first of a pair takes as short a path as
/// the second and may cost at most a fifth more.
constexpr struct {
    const char* what;
    const char* program;
    const char* baseline;
} kShortPaths[] = {
    {"x += 3 to a local, vs x = x + 3", "compound", "plain"},
    {"a[j] = x, an element in place, vs x = a[j]", "element_store", "element_read"},
};
constexpr double kShortPathLimit = 1.2;
/// Each program of a pair takes about 40 ms while the machine runs fast, and twice that for
/// stretches when it runs slow, so the pair runs by turns, enough of them that the median turn is
/// one whose two runs met the same machine.
constexpr int kShortPathTurns = 15;

double TimeProgram(const std::string& files) {
    return bench::TimeCommand(kJsrun + files);
}

bool IsInstalled(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// The sums of the logarithms of both times, for their geometric means.
struct LogSums {
    double ours = 0;
    double other = 0;
    int count = 0;
};

}  // namespace

BENCH(scripts) {
    const std::string other = kOtherInterpreter;
    const bool compare = IsInstalled(other);
    LogSums sums;
    for (const char* program : kPrograms) {
        const std::string file = kScripts + program + ".js";
        const double ours = TimeProgram(file);
        if (!compare) {
            bench::Value(std::string{"jsrun "} + program, ours);
            continue;
        }
        const double theirs = bench::TimeCommand(other + " " + file);
        bench::Ratio(std::string{"jsrun "} + program + ", vs " + other, ours, theirs,
                     kLimitPerProgram);
        sums.ours += std::log(ours);
        sums.other += std::log(theirs);
        ++sums.count;
    }
    if (sums.count > 0)
        bench::Ratio("jsrun, geometric mean of the programs, vs " + other,
                     std::exp(sums.ours / sums.count), std::exp(sums.other / sums.count),
                     kLimitOfGeometricMean);

    for (const auto& row : kShortPaths) {
        const std::string folder = kScripts + "assignments/";
        const bench::TurnTimes median = bench::TimeCommandsByTurns(
            kJsrun + folder + row.program + ".js", kJsrun + folder + row.baseline + ".js",
            kShortPathTurns, bench::TurnSummary::MedianTurn);
        bench::Ratio(row.what, median.measured, median.baseline, kShortPathLimit);
    }

    for (const char* operation : kScaling) {
        const std::string script = kScripts + "scaling/" + operation + ".js";
        const std::string small = kJsrun + kScripts + "scaling/small.js " + script;
        const std::string large = kJsrun + kScripts + "scaling/large.js " + script;
        bench::Growth(
            std::string{"4x the steps of "} + operation, [&] { bench::TimeCommand(large, 1); },
            [&] { bench::TimeCommand(small, 1); });
    }
}
