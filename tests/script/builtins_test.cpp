#include <gtest/gtest.h>

#include <string>

#include "script/script.h"

namespace {

struct Printed : TJsHostData {
    mutable std::string text;
};

void Print(TJsContext& context, TJsArgs args) {
    if (!TJsArgs_ConvertAll(context, args, JsHint::String))
        return;
    JsStringRef line = TJsArgs_Join(args, 0, args.count(), " ");
    const auto& printed = static_cast<const Printed&>(*TJsFunction_GetNativeData(args.function()));
    if (!printed.text.empty())
        printed.text += '\n';
    printed.text += line ? line->text() : "?";
    TJsContext_ReturnUndefined(context);
}

std::string RunScript(std::string_view text, Charset charset = Charset::Latin1) {
    TJsRuntime runtime;
    if (!TJsRuntime_Init(runtime))
        return "runtime failed";
    TJsEnvironment* environment = TJsEnvironment_New(runtime, charset);
    TJsContext* idle = environment ? TJsContext_New(*environment) : nullptr;
    Printed printed;
    std::string out;
    if (!idle || !TJsEnvironment_InitGlobals(*environment, *idle)) {
        out = "environment failed";
    } else {
        const JsLocked print = TJsFunction_NewNative(
            *idle, JsLevel::Environment, {.name = "print", .step = Print, .data = &printed});
        (void)TJsObject_PutByName(*idle, *environment->global, "print", TJsValue::Object(*print));
        ScopedJsContext context{TJsContext_New(*environment)};
        if (TJsContext_Load(*context, TJsSourceText{.text = text})) {
            while (TJsContext_IsRunning(*context))
                TJsContext_Run(*context, kTickIdle);
        }
        out = printed.text;
        if (context->completion == JsCompletion::Aborted) {
            out += (out.empty() ? "" : "\n") + std::string{"aborted: "} +
                   std::string{TJsAbortCause_Text(context->abortCause)};
        } else if (context->completion == JsCompletion::Uncaught) {
            TJsObject* error = context->result.asObject();
            JsStringRef message = error && TJsError_IsError(*error)
                                      ? TJsError_ToText(*context, *error)
                                      : TJsValue_ToString(context->result);
            out += (out.empty() ? "" : "\n") + std::string{message ? message->text() : "?"};
        }
    }
    if (environment)
        TJsEnvironment_Destroy(environment);
    TJsRuntime_Fin(runtime);
    return out;
}

TEST(Builtins, Smoke) {
    EXPECT_EQ(RunScript("print(1+2, 'x'.length, [1,2,3].join('-'))"), "3 1 1-2-3");
}

}  // namespace
