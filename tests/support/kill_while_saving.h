// Saving while the process may be killed at any moment, as when the battery gives out or the user
// ends the program from the task list.
//
//     const std::vector<std::string> faults = KillWhileSaving(
//         [](int version) { Save(Settings(version)); },
//         []() -> std::optional<int> { return VersionIn(Load()); });
//     EXPECT_THAT(faults, IsEmpty());
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct KillPlan {
    int kills = 48;
    /// Each kill lands this much later into a save than the one before, as a fraction of the time
    /// that one save takes; the fractions start again after a whole save.
    int stepsPerSave = 16;
};

/// Forks children that save versions 0, 1, 2 and on without end, and kills each with SIGKILL
/// part-way into a save. After each kill, `load` reads the files as the next start would and
/// tells which version it found. Answers a line for every start that found neither the last version
/// saved whole nor the one under way.
std::vector<std::string> KillWhileSaving(const std::function<void(int version)>& save,
                                         const std::function<std::optional<int>()>& load,
                                         KillPlan plan = {});
