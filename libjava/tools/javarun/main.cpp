// javarun [--heap BYTES] [--stack WORDS] [-cp FOLDER...] CLASS [ARG...]: runs a Java program on
// the plug-in's virtual machine, as the plug-in does at its first applet but on the console. The
// standard streams are the process's own, and the program ends when only daemon threads are left.
// The exit status is 0 when the program ran to its end, 1 when the virtual machine could not be
// made or an exception was not caught, the program's own from System.exit, 64 for a bad command.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/plugin/java_image.h"
#include "engine/core/plugin/java_services.h"
#include "libjava/host/bridge/host_services.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/lang/daemon_threads.h"
#include "libjava/host/vm/vm_driver.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/exec/exit_status.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/tools/javarun/awt_loading.h"

namespace {

enum ExitStatus : int {
    kExitFailed = 1,
    kExitUsage = 64,
};

constexpr char kUsage[] =
    "usage: javarun [--heap BYTES] [--stack WORDS] [-cp FOLDER...] CLASS [ARG...]\n";
/// Separates the folders of the class path that the loader reads, as on the handheld.
constexpr char kPathSeparator = ';';

struct Command {
    uint32_t heapBytes = 0;
    uint32_t stackWords = 0;
    std::string classPath;
    std::string mainClass;
    /// The class name and the arguments in the virtual machine's modified UTF-8.
    std::vector<std::string> argumentTexts;
    std::vector<const char*> arguments;
};

bool ParseNumber(const char* text, uint32_t& value) {
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, value);
    return error == std::errc{} && rest == end && rest != text;
}

bool IsOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-';
}

bool ParseCommand(int argc, char** argv, Command& command) {
    int i = 1;
    for (; i < argc && IsOption(argv[i]); i++) {
        const std::string_view option = argv[i];
        if (option == "-cp" || option == "--classpath") {
            // Every folder up to the next option or the class name.
            if (i + 1 >= argc)
                return false;
            if (!command.classPath.empty())
                command.classPath += kPathSeparator;
            // The virtual machine completes relative paths with its own user folder; a console
            // user means the current one.
            std::error_code error;
            const std::filesystem::path folder = std::filesystem::absolute(argv[++i], error);
            command.classPath += error ? argv[i] : folder.string();
        } else if (option == "--heap" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], command.heapBytes))
                return false;
        } else if (option == "--stack" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], command.stackWords))
                return false;
        } else {
            return false;
        }
    }
    if (i >= argc)
        return false;
    // The shell hands over UTF-8; whatever the virtual machine cannot hold as it stands (a char
    // beyond 0xFFFF, a byte of another encoding) would stop it from booting.
    command.mainClass = cvModifiedUtf8FromUtf8(argv[i++]);
    for (; i < argc; i++)
        command.argumentTexts.push_back(cvModifiedUtf8FromUtf8(argv[i]));
    for (const std::string& text : command.argumentTexts)
        command.arguments.push_back(text.c_str());
    return true;
}

int32_t WriteAll(FILE* stream, const char* bytes, int32_t length) {
    const size_t written = std::fwrite(bytes, 1, static_cast<size_t>(length), stream);
    std::fflush(stream);
    return static_cast<int32_t>(written);
}

const CvHostStreamCallbacks kConsoleStreams{
    [](const char* bytes, int32_t length) { return WriteAll(stdout, bytes, length); },
    [](const char* bytes, int32_t length) { return WriteAll(stderr, bytes, length); },
    [](char* buffer, int32_t count) {
        return static_cast<int32_t>(::read(STDIN_FILENO, buffer, static_cast<size_t>(count)));
    },
    nullptr,
};

/// Slices until no Java thread is left but daemons, as a Java program ends; a program whose
/// threads all wait for ever ends too.
void RunToEnd() {
    for (;;) {
        const int32_t state = cvRunVmSlice();
        if (state <= 0 || cvOnlyDaemonThreadsLeft())
            return;
        if (state > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(state));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Command command;
    if (!ParseCommand(argc, argv, command)) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    CvVmOptions options = cvEmptyVmOptions();
    options.heapBytes = command.heapBytes;
    options.stackWords = command.stackWords;
    options.classPath = command.classPath.c_str();
    options.mainClassName = command.mainClass.c_str();
    options.argumentCount = static_cast<int32_t>(command.arguments.size());
    options.arguments = command.arguments.data();
    // The AWT, and the offscreen display that its fonts and pictures need, come at its first
    // native.
    cvSetNativeBinder(BindAwtNative);
    cvSetHostCallbacks(&kConsoleStreams);
    // Images decode with the browser's own decoders, as in the plug-in.
    TJavaImage_InitDecoders();
    cvSetHostImageFuncs(TJavaHost_GetImageFuncs());
    CvVmHostState state;
    const CvCreateResult created = cvCreateVm(options, state);
    if (created == CvCreateResult::Booted)
        RunToEnd();
    else
        std::fprintf(stderr, "javarun: the virtual machine could not be %s\n",
                     created == CvCreateResult::SetupFailed ? "set up" : "booted");
    cvStopVmHost(state);
    cvSetHostImageFuncs(nullptr);
    TJavaImage_FreeStore();
    CloseAwtModule();
    cvSetNativeBinder(nullptr);
    cvSetHostCallbacks(nullptr);
    return created == CvCreateResult::Booted ? cvVmExitStatus() : kExitFailed;
}
