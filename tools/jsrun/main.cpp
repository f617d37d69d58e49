// jsrun [--charset NAME] FILE...: runs script files one after another in one environment, which has
// a `print` that writes its arguments as a line. The exit status is 0, or 1 after a syntax error or
// an uncaught exception, or 2 when a script was aborted.
#include <cstdio>
#include <string>
#include <string_view>

#include "script/script.h"

namespace {

enum ExitStatus : int {
    kExitOk = 0,
    kExitScriptFailed = 1,
    kExitAborted = 2,
    kExitUsage = 64,
};

// The time handed to each TJsContext_Run call. It does not limit a script, because RunFile keeps
// calling until the context stops running.
constexpr Millis kSlice = 100;

void Print(TJsContext& context, TJsArgs args) {
    // Nothing is written unless all arguments have been converted. On false the function leaves at
    // once and sets no result.
    if (!TJsArgs_ConvertAll(context, args, JsHint::String))
        return;
    JsStringRef line = TJsArgs_Join(args, 0, args.count(), " ");
    if (!line) {
        TJsContext_Abort(context);
        return;
    }
    // Written by length, since a script's string may contain a NUL. The bytes go out as they are,
    // without conversion to another charset.
    std::fwrite(line->chars, 1, line->length, stdout);
    std::fputc('\n', stdout);
    TJsContext_ReturnUndefined(context);
}

// An error object supplies its own text, and other values are shown after a prefix: `throw 5`
// gives `uncaught exception: 5`. When no string can be made, a bare `Error` or an empty value
// takes its place.
std::string ExceptionText(TJsContext& context, const TJsValue& exception) {
    if (TJsObject* object = exception.asObject(); object && TJsError_IsError(*object)) {
        JsStringRef text = TJsError_ToText(context, *object);
        return text ? std::string{text->text()} : "Error";
    }
    JsStringRef text = TJsValue_ToString(exception);
    return "uncaught exception: " + std::string{text ? text->text() : ""};
}

// Appends to `text`, which may hold a part of the file when the result is false. An empty file
// counts as read.
bool ReadFile(const char* path, std::string& text) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char chunk[4096];
    for (size_t count; (count = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, count);
    // Has to be asked before fclose, after which the stream may not be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

/// Runs one file to its end; the exit status that it asks for.
int RunFile(TJsEnvironment& environment, const char* path) {
    // Declared before the context and therefore destroyed after it, so the source text outlives
    // the run.
    std::string text;
    if (!ReadFile(path, text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", path);
        return kExitScriptFailed;
    }
    // Each file gets a context of its own, while the environment is shared. What one script leaves
    // in the globals is there for the next.
    ScopedJsContext context{TJsContext_New(environment)};
    if (!context) {
        std::fprintf(stderr, "%s: out of memory\n", path);
        return kExitAborted;
    }
    // When loading fails the loop is skipped, and the checks of `completion` below pick the
    // message and the exit status.
    if (TJsContext_Load(*context, TJsSourceText{.text = text})) {
        while (TJsContext_IsRunning(*context))
            TJsContext_Run(*context, kSlice);
    }
    // Script output goes out before any message to stderr, so the two appear in order when they
    // share a terminal.
    std::fflush(stdout);
    if (context->completion == JsCompletion::Aborted) {
        // The cause is printed with an explicit length, so it need not end in a NUL.
        std::fprintf(stderr, "%s: aborted: %.*s\n", path,
                     static_cast<int>(TJsAbortCause_Text(context->abortCause).size()),
                     TJsAbortCause_Text(context->abortCause).data());
        return kExitAborted;
    }
    if (context->completion == JsCompletion::Uncaught) {
        const std::string message = ExceptionText(*context, context->result);
        std::fprintf(stderr, "%s:%d: %s\n", path, context->errorLine, message.c_str());
        return kExitScriptFailed;
    }
    return kExitOk;
}

bool DefinePrint(TJsContext& context, TJsObject& global) {
    const TJsNativeDesc print{.name = "print", .step = Print, .length = 1};
    const JsLocked function = TJsFunction_NewNative(context, JsLevel::Environment, print);
    return function && TJsObject_PutByName(context, global, "print", TJsValue::Object(*function));
}

int RunFiles(Charset charset, int count, char** paths) {
    TJsRuntime runtime;
    if (!TJsRuntime_Init(runtime)) {
        std::fprintf(stderr, "jsrun: out of memory\n");
        return kExitAborted;
    }
    int status = kExitOk;
    TJsEnvironment* environment = TJsEnvironment_New(runtime, charset);
    {
        // The block ends the set-up context before the first file runs, and before the environment
        // is destroyed. Without an environment the context is null too, and the check of `setup`
        // then stops before either is dereferenced.
        ScopedJsContext setup{environment ? TJsContext_New(*environment) : nullptr};
        if (!setup || !TJsEnvironment_InitGlobals(*environment, *setup) ||
            !DefinePrint(*setup, *environment->global)) {
            std::fprintf(stderr, "jsrun: out of memory\n");
            status = kExitAborted;
        }
    }
    // The first file that fails ends the run, and its status becomes that of the program. The same
    // test keeps a failed set-up from reaching the environment.
    for (int i = 0; i < count && status == kExitOk; ++i)
        status = RunFile(*environment, paths[i]);
    TJsEnvironment_Destroy(environment);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Charset charset = Charset::Latin1;
    int first = 1;
    // The count makes sure that a name follows the option.
    if (argc > 2 && std::string_view{argv[1]} == "--charset") {
        charset = TCharsetInfo_GetId(TCharset_FindByName(argv[2]));
        if (charset == Charset::Unknown) {
            std::fprintf(stderr, "jsrun: unknown charset %s\n", argv[2]);
            return kExitUsage;
        }
        first = 3;
    }
    // Also catches a charset without files: `jsrun --charset NAME` has argc 3 and first 3.
    if (first >= argc) {
        std::fprintf(stderr, "usage: jsrun [--charset NAME] FILE...\n");
        return kExitUsage;
    }
    return RunFiles(charset, argc - first, argv + first);
}
