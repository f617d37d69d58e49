/*
 * Turns the program's arguments into one line and reads such a line back as a command. Joining
 * replaces the names of existing files by forms that do not depend on the current folder, and
 * parsing tells the kinds apart by the first characters.
 */
#include "shell/app/command_line.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "shell/app/file_url.h"

namespace {

bool IsHostFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

constexpr std::string_view kShortcutOption = "-u";
constexpr std::string_view kArchiveOption = "-m";

std::string_view AfterOption(std::string_view line, std::string_view option) {
    line.remove_prefix(option.size());
    // If only blanks follow the option, the search gives npos and min cuts it to the length, so
    // the result is empty.
    return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

}  // namespace

std::string Shell_JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments)
        line += (line.empty() ? "" : " ") + argument;
    // The whole line is tried first, so a file name split at its blanks, such as my page.html, is
    // found without quotes.
    if (IsHostFile(line))
        return Shell_FileUrlOf(platform::DevicePathOf(line));
    for (const std::string_view option : {kShortcutOption, kArchiveOption}) {
        if (!line.starts_with(option))
            continue;
        if (const std::string path{AfterOption(line, option)}; IsHostFile(path))
            return std::string{option} + platform::DevicePathOf(path);
    }
    return line;
}

CommandLine Shell_ParseCommandLine(std::string_view line) {
    using enum CommandLine::Kind;
    if (line.starts_with(kShortcutOption))
        return {Shortcut, std::string{AfterOption(line, kShortcutOption)}};
    if (line.starts_with(kArchiveOption))
        return {Archive, std::string{AfterOption(line, kArchiveOption)}};
    if (line.empty() || line.starts_with('-'))
        return {};
    std::string url{line};
    // This covers the whole text, so dir\page becomes dir/page.
    std::replace(url.begin(), url.end(), '\\', '/');
    return {Url, url};
}
