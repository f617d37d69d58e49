/*
 * Starts desktop programs and reads facts about the process and the memory from /proc.
 * OpenWithDesktop and ComposeMail build a list of words and hand it to StartProgram. No shell
 * takes part, so spaces and quotes in a word need no escaping.
 */
#include "platform/process.h"

#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/qt/conversions.h"
#include "port/device_paths.h"

namespace platform {
namespace {

// Blank pieces are dropped: "one; ,two" gives "one" and "two".
std::vector<std::string> SplitAddresses(std::string_view list) {
    std::vector<std::string> addresses;
    for (const QString& address : ToQt(list).split(QRegularExpression{"[;,]"})) {
        // One that begins with a dash would be taken for an option.
        if (const QString bare = address.trimmed(); !bare.isEmpty() && !bare.startsWith('-'))
            addresses.push_back(FromQt(bare));
    }
    return addresses;
}

}  // namespace

// The first word is the program. True means that it was started, not that it succeeded, since
// nobody waits for it.
bool StartProgram(const std::vector<std::string>& arguments) {
    QStringList words;
    for (const std::string& argument : arguments)
        words << ToQt(argument);
    return !words.isEmpty() && QProcess::startDetached(words.front(), words.mid(1));
}

bool OpenWithDesktop(std::string_view path) {
    const auto host = device::HostPath(path, device::Access::Read);
    return host && StartProgram({"xdg-open", *host});
}

bool ComposeMail(const Mail& mail) {
    std::vector<std::string> arguments{"xdg-email", "--utf8"};
    for (const std::string& address : SplitAddresses(mail.cc))
        arguments.insert(arguments.end(), {"--cc", address});
    for (const std::string& address : SplitAddresses(mail.bcc))
        arguments.insert(arguments.end(), {"--bcc", address});
    if (!mail.subject.empty())
        arguments.insert(arguments.end(), {"--subject", mail.subject});
    if (!mail.body.empty())
        arguments.insert(arguments.end(), {"--body", mail.body});
    // As a URL of our own making, so that an address cannot bring fields such as "attach" along.
    QByteArrayList recipients;
    // Encodes "?" as %3F and "&" as %26, so that neither can begin another field of the URL.
    for (const std::string& address : SplitAddresses(mail.to))
        recipients << QByteArray::fromStdString(address).toPercentEncoding("@");
    arguments.push_back("mailto:" + recipients.join(',').toStdString());
    return StartProgram(arguments);
}

std::string ProgramPath() {
    // With an error code the call does not throw; a failure gives an empty path.
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

uint64_t AvailableMemory() {
    constexpr uint64_t kBytesPerUnit = 1024;
    std::ifstream table{"/proc/meminfo"};
    std::string name;
    uint64_t amount = 0;
    while (table >> name >> amount) {
        // The table counts in units of 1024 bytes.
        if (name == "MemAvailable:")
            return amount * kBytesPerUnit;
        // Skips the unit, so that the next read begins with a name.
        table.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    // Without the entry, memory counts as unlimited.
    return std::numeric_limits<uint64_t>::max();
}

}  // namespace platform
