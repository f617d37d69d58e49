// The script engine: ordinary programs run by jsrun, and how the work of common operations grows.
#include <string>

#include "bench/bench.h"

namespace {

const std::string kScripts = std::string{BENCH_SOURCE_DIR} + "/scripts/";
const std::string kJsrun = std::string{PROGRAM_DIR} + "/jsrun ";

constexpr const char* kPrograms[] = {
    "calls",   "objects",  "arrays",  "bits",  "floats",
    "strings", "patterns", "sorting", "dates", "mixed",
};

/// Each does N steps of one operation; four times the steps may cost at most five times the time.
constexpr const char* kScaling[] = {
    "assign_index", "push_pop", "append_char", "char_at", "new_objects",
};
constexpr double kScalingLimit = 5;

double TimeProgram(const std::string& files) {
    return bench::TimeCommand(kJsrun + files);
}

}  // namespace

BENCH(Scripts) {
    for (const char* program : kPrograms)
        bench::Value(std::string{"jsrun "} + program, TimeProgram(kScripts + program + ".js"));

    for (const char* operation : kScaling) {
        const std::string script = kScripts + "scaling/" + operation + ".js";
        const double small = TimeProgram(kScripts + "scaling/small.js " + script);
        const double large = TimeProgram(kScripts + "scaling/large.js " + script);
        bench::Ratio(std::string{"4x the steps of "} + operation, large, small, kScalingLimit);
    }
}
