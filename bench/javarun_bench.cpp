// The Java virtual machine running programs: the same class files under javarun and under
// OpenJDK's interpreter (`java -Xint`, no compiler), each as a whole process. Each program does one
// kind of work for about a second, so that starting the process does not decide its row; a last
// row times boot alone, to the first line that main prints.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "bench/bench.h"

namespace {

const std::string kJavarun = std::string{PROGRAM_DIR} + "/javarun -cp " + BENCH_JAVA_CLASSES + " ";
/// The other virtual machine, its compiler off; the rows are left out when it is not installed.
const std::string kOtherVm = std::string{"java -Xint -cp "} + BENCH_JAVA_CLASSES + " ";

constexpr struct {
    const char* program;
    const char* what;
} kPrograms[] = {
    {"Calls", "method calls"},        {"Fields", "field and array access"},
    {"Longs", "long arithmetic"},     {"Strings", "string building"},
    {"Allocation", "allocation"},     {"Exceptions", "exceptions"},
    {"Monitors", "monitors"},         {"Collections", "Hashtable and Vector work"},
    {"Numbers", "number formatting"}, {"Serialization", "serialization of 10,000 objects"},
};
/// Prints one line and ends.
constexpr const char* kBootProgram = "Boot";

constexpr double kMostInterpreterVsOther = 2;
constexpr double kMostBootVsOther = 1;
/// Runs of each program under each machine, by turns, so that a change in the machine's load falls
/// on both; the best of each is compared.
constexpr int kProgramRounds = 3;
constexpr int kBootRounds = 10;

bool IsInstalled(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// The best times of the two commands, run by turns; negative for one that failed.
struct Best {
    double ours = std::numeric_limits<double>::max();
    double theirs = std::numeric_limits<double>::max();
};

Best RunByTurns(const std::string& ours, const std::string& theirs, int rounds) {
    Best best;
    bool oursFailed = false;
    bool theirsFailed = false;
    for (int round = 0; round < rounds; ++round) {
        const double a = bench::TimeCommand(ours, 1);
        const double b = bench::TimeCommand(theirs, 1);
        oursFailed |= a < 0;
        theirsFailed |= b < 0;
        best.ours = std::min(best.ours, a);
        best.theirs = std::min(best.theirs, b);
    }
    if (oursFailed)
        best.ours = -1;
    if (theirsFailed)
        best.theirs = -1;
    return best;
}

}  // namespace

BENCH(javarun) {
    if (!IsInstalled("java")) {
        for (const auto& row : kPrograms)
            bench::Value(std::string{"javarun, "} + row.what,
                         bench::TimeCommand(kJavarun + row.program, kProgramRounds));
        bench::Value("javarun, boot to the first line of main",
                     bench::TimeCommand(kJavarun + kBootProgram, kBootRounds));
        return;
    }
    for (const auto& row : kPrograms) {
        const Best best =
            RunByTurns(kJavarun + row.program, kOtherVm + row.program, kProgramRounds);
        bench::Ratio(std::string{"javarun, "} + row.what + ", vs java -Xint", best.ours,
                     best.theirs, kMostInterpreterVsOther);
    }
    const Best boot = RunByTurns(kJavarun + kBootProgram, kOtherVm + kBootProgram, kBootRounds);
    bench::Ratio("javarun, boot to the first line of main, vs java -Xint", boot.ours, boot.theirs,
                 kMostBootVsOther);
}
