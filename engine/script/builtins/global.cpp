// The global object: the Object and Function constructors, the global values and functions, and
// every built-in constructor.
#include "script/builtins/global.h"

#include "script/builtins/array.h"
#include "script/builtins/builtin_setup.h"
#include "script/builtins/uri_coding.h"
#include "script/compiler/code.h"
#include "script/value/number_text.h"
#include "script/vm/function.h"
#include "script/vm/interpreter.h"

namespace {

// Builds the global object of an environment and implements the functions that live on it.
// TJsEnvironment_InitGlobals makes the object and its scope, then the Object and Function
// prototypes, then the global values and functions, and last the remaining constructors, which
// build on those prototypes. The functions convert their arguments first, leave at once when a
// conversion gives nothing, and hand their outcome to the context. Only eval runs in two passes:
// the first pushes a frame for the compiled code, the second picks up the value which that code
// left.
void TJsGlobal_parseInt(TJsContext& context, TJsArgs args) {
    // One conversion at a time: the string's must have ended before the radix's may start.
    const TJsString* text = TJsArgs_GetString(context, args, 0);
    if (!text)
        return;
    const std::optional<double> radix = TJsArgs_GetNumberOrIfUndefined(context, args, 1, 0);
    if (!radix)
        return;
    const int32_t base = TJsNumber_ToInt32(*radix);
    // Base 0, which an undefined radix becomes, goes on to the parser. Any other base outside the
    // limits gives NaN without the text being parsed.
    if (base != 0 && (base < kJsMinRadix || base > kJsMaxRadix)) {
        TJsContext_ReturnNumber(context, kJsNaN);
        return;
    }
    TJsContext_ReturnNumber(context, TJsNumConv_ParseInt(text->text(), base).value);
}

void TJsGlobal_parseFloat(TJsContext& context, TJsArgs args) {
    if (const TJsString* text = TJsArgs_GetString(context, args, 0))
        TJsContext_ReturnNumber(context, TJsNumConv_ParseDecimal(text->text()).value);
}

// The argument is converted before the test, so isNaN("abc") is true although a string is not the
// number NaN.
void TJsGlobal_isNaN(TJsContext& context, TJsArgs args) {
    if (const std::optional<double> number = TJsArgs_GetNumber(context, args, 0))
        TJsContext_ReturnBoolean(context, std::isnan(*number));
}

// False for NaN as well as for both infinities, again after conversion to a number.
void TJsGlobal_isFinite(TJsContext& context, TJsArgs args) {
    if (const std::optional<double> number = TJsArgs_GetNumber(context, args, 0))
        TJsContext_ReturnBoolean(context, std::isfinite(*number));
}

// The text is bytes in the context's charset, so the charset has to go along for two-byte
// characters to be told from single ones.
void TJsGlobal_escape(TJsContext& context, TJsArgs args) {
    if (const TJsString* text = TJsArgs_GetString(context, args, 0))
        TJsContext_ReturnString(context, TJsText_Escape(text->text(), context.charset));
}

void TJsGlobal_unescape(TJsContext& context, TJsArgs args) {
    if (const TJsString* text = TJsArgs_GetString(context, args, 0))
        TJsContext_ReturnString(context, TJsText_Unescape(text->text(), context.charset));
}

// The shared body of the four URI functions. Encode picks the direction at compile time, and Set
// is the character test given to the coder: a test for unreserved characters when encoding, for
// reserved ones when decoding.
template <bool Encode, JsUriPredicate Set>
void UriCoding(TJsContext& context, TJsArgs args) {
    const TJsString* text = TJsArgs_GetString(context, args, 0);
    if (!text)
        return;
    JsStringRef result;
    const JsUriStatus status = Encode
                                   ? TJsText_EncodeUri(text->text(), context.charset, Set, result)
                                   : TJsText_DecodeUri(text->text(), context.charset, Set, result);
    // Each status gives the context exactly one outcome: a string, an error to throw, or an abort
    // when memory is out.
    switch (status) {
    case JsUriStatus::Done: TJsContext_ReturnString(context, std::move(result)); break;
    case JsUriStatus::Malformed:
        // Both directions raise an error, but decoding has its own call for a bad sequence, while
        // encoding throws the plain URIError.
        if (Encode)
            TJsContext_ThrowError(context, TJsErrorType::UriError);
        else
            TJsContext_ErrUriSequence(context);
        break;
    case JsUriStatus::OutOfMemory: TJsContext_Abort(context); break;
    }
}

void TJsGlobal_encodeURI(TJsContext& context, TJsArgs args) {
    UriCoding<true, TJsUri_IsUnreserved>(context, args);
}

// Differs from encodeURI only in the set: the separators of a URI are escaped too, so "a/b"
// becomes "a%2Fb" here and stays as it is there.
void TJsGlobal_encodeURIComponent(TJsContext& context, TJsArgs args) {
    UriCoding<true, TJsUri_IsUnreservedComponent>(context, args);
}

void TJsGlobal_decodeURI(TJsContext& context, TJsArgs args) {
    UriCoding<false, TJsUri_IsReserved>(context, args);
}

// With no reserved characters to spare, "%2F" becomes "/", where decodeURI leaves it escaped.
void TJsGlobal_decodeURIComponent(TJsContext& context, TJsArgs args) {
    UriCoding<false, TJsUri_IsReservedNone>(context, args);
}

constexpr TJsMethodDesc TJsGlobalMethods[] = {
    {"eval", TJsGlobal_eval, 1},
    {"parseInt", TJsGlobal_parseInt, 2},
    {"parseFloat", TJsGlobal_parseFloat, 1},
    {"isNaN", TJsGlobal_isNaN, 1},
    {"isFinite", TJsGlobal_isFinite, 1},
    {"escape", TJsGlobal_escape, 1},
    {"unescape", TJsGlobal_unescape, 1},
    {"encodeURI", TJsGlobal_encodeURI, 1},
    {"encodeURIComponent", TJsGlobal_encodeURIComponent, 1},
    {"decodeURI", TJsGlobal_decodeURI, 1},
    {"decodeURIComponent", TJsGlobal_decodeURIComponent, 1},
};

/// What Function.prototype does when called.
void ReturnUndefined(TJsContext& context, TJsArgs) {
    TJsContext_ReturnUndefined(context);
}

/// Object.prototype and Function.prototype, which every other object needs, and their
/// constructors.
bool DefineObjectAndFunction(TJsContext& context, TJsObject& global) {
    TJsEnvironment& environment = context.environment;
    JsLocked objectPrototype =
        TJsObject_New(context, JsLevel::Environment, TJsObjectClass, nullptr);
    if (!objectPrototype)
        return false;
    // The environment takes the prototype over here. It must be in its slot before the next line
    // reads it back, and before later constructors name Object as their parent.
    environment.prototypes[static_cast<size_t>(JsBuiltin::Object)] = objectPrototype.release();
    TJsObject& object = *environment.prototype(JsBuiltin::Object);
    // The global object was made without a prototype, as Object.prototype did not exist yet; the
    // link is made up for here.
    TJsObject_SetPrototype(global, &object);

    JsLocked functionPrototype =
        TJsFunction_NewNative(context, JsLevel::Environment, {.name = "", .step = ReturnUndefined});
    if (!functionPrototype)
        return false;
    // Function.prototype is a function itself, and its own prototype is Object.prototype, so a
    // lookup on a function ends there.
    TJsObject_SetPrototype(*functionPrototype, &object);
    environment.prototypes[static_cast<size_t>(JsBuiltin::Function)] = functionPrototype.release();
    TJsObject& function = *environment.prototype(JsBuiltin::Function);

    const TJsRuntime& runtime = context.runtime;
    // Both answer an object of their own.
    const auto defineConstructor = [&](std::string_view name, TJsNative native,
                                       TJsObject& prototype) {
        JsLocked constructor = TJsFunction_NewNative(context, JsLevel::Environment,
                                                     {.name = name,
                                                      .step = native,
                                                      .length = 1,
                                                      .constructs = true,
                                                      .makesItsObject = true});
        // Constructor and prototype must point to each other before the global name makes the pair
        // reachable. The lock holds the constructor until that is done.
        return constructor &&
               TJsObject_Put(context, *constructor, runtime.name(JsWord::Prototype),
                             TJsValue::Object(prototype), kJsConstant) &&
               TJsObject_Put(context, prototype, runtime.name(JsWord::Constructor),
                             TJsValue::Object(*constructor), JsAttribute::DontEnum) &&
               TJsObject_PutByName(context, global, name, TJsValue::Object(*constructor),
                                   JsAttribute::DontEnum);
    };
    return TJsObject_DefineObjectMethods(context, object) &&
           TJsFunction_DefineProtoMethods(context, function) &&
           defineConstructor("Object", TJsObject_Constructor, object) &&
           defineConstructor("Function", TJsFunction_Constructor, function);
}

// window is the global object itself, so window.window is window again, and a global property can
// be read through it.
bool DefineGlobalValues(TJsContext& context, TJsObject& global) {
    return TJsObject_PutByName(context, global, "NaN", TJsValue::Number(kJsNaN), kJsHidden) &&
           TJsObject_PutByName(context, global, "Infinity", TJsValue::Number(kJsInfinity),
                               kJsHidden) &&
           TJsObject_PutByName(context, global, "undefined", TJsValue{}, kJsHidden) &&
           TJsObject_PutByName(context, global, "window", TJsValue::Object(global)) &&
           TJsObject_DefineMethods(context, global, TJsGlobalMethods);
}

}  // namespace

void TJsGlobal_eval(TJsContext& context, TJsArgs args) {
    // This state belongs to the call and outlasts a single pass: it is 0 when eval is entered and
    // 1 when control returns after the eval code.
    uint32_t& running = args.state(0);
    if (running) {
        // The eval code has ended, and left its value in the place of its call.
        TJsContext_ReturnTop(context);
        return;
    }
    const TJsValue& text = args[0];
    // Anything but a string is answered unconverted: eval(5) is 5, and a String object comes back
    // as the same object.
    if (!text.isString()) {
        TJsContext_ReturnValue(context, text);
        return;
    }
    const JsCodeRef code =
        TJsCode_Compile(context, {.text = text.string().text(), .kind = JsCodeKind::Eval});
    // Nothing has been pushed and the state is still 0, so a failed compilation can simply leave.
    if (!code)
        return;
    // Eval code runs in the variables, scope and this value of the code that called eval. Reached
    // another way, through call, apply, a timer, sort or replace, it runs as global code.
    TJsEnvironment& environment = context.environment;
    TJsFrame* caller = args.caller();
    // A frame without code belongs to a native function and offers no variables or scope to run
    // in, so it counts as no caller.
    if (caller && !caller->code)
        caller = nullptr;
    // Must come before the caller's scope and variables are read below, where the variables
    // pointer is followed without a test.
    if (caller && !TJsFunction_VariablesForEval(context, *caller))
        return;
    // A reference of its own: it is moved into the new frame later, and the caller keeps its
    // scope.
    JsScopeRef scope = caller ? caller->scope : environment.globalScope;
    TJsObject& variables = caller ? *caller->variables : *environment.global;
    TJsValue self =
        caller ? TJsFrame_This(context, *caller) : TJsValue::Object(*environment.global);
    // Declarations are bound before the code runs, in the chosen variables: eval("var a = 1")
    // within a function makes a variable of that function. The this value is then pushed, and its
    // slot is reused below.
    if (!TJsFunction_BindDeclarations(context, *code, variables, scope) ||
        !TJsValueStack_Push(context, std::move(self)))
        return;
    // Set only once all steps that can fail are past, and before the frame is pushed, so that the
    // next entry takes the branch at the top.
    running = 1;
    // The result goes to the slot of the this value just pushed: with 8 values on the stack that
    // is slot 7. The second pass returns it from the top.
    const TJsCallSite site{.argumentCount = 0, .resultSlot = context.stack.size() - 1};
    TJsContext_PushCodeFrame(context, nullptr, *code, std::move(scope), &variables, site, false);
}

// Looks the name up as it stands now, so a constructor replaced by script counts. Null when there
// is no global object yet, when the name holds no object, or when its prototype is not one; the
// caller needs a fallback.
TJsObject* TJsEnvironment_GetPrototype(TJsContext& context, std::string_view name) {
    TJsObject* global = context.environment.global;
    TJsValue constructor;
    TJsValue prototype;
    if (global && TJsObject_GetChainByName(context, *global, name, constructor) &&
        constructor.isObject())
        TJsObject_GetChain(context, constructor.object(), context.runtime.name(JsWord::Prototype),
                           prototype);
    return prototype.asObject();
}

TJsObject* TJsEnvironment_InitGlobals(TJsEnvironment& environment, TJsContext& context) {
    JsLocked global = TJsObject_New(context, JsLevel::Environment, TJsObjectClass, nullptr);
    if (!global)
        return nullptr;
    // Stored before anything is defined on it, because TJsEnvironment_GetPrototype and eval reach
    // the global object through the environment.
    environment.global = global.release();
    TJsObject& object = *environment.global;
    environment.globalScope = TJsScopeNode_New(object, {});
    // The order matters: the scope and the Object and Function prototypes come first, as the
    // constructors after them refer to those slots. The chain ends at the first failure.
    const bool built = environment.globalScope && DefineObjectAndFunction(context, object) &&
                       DefineGlobalValues(context, object) && TJsMath_Register(context, object) &&
                       TJsNumber_Register(context, object) &&
                       TJsBoolean_Register(context, object) && TJsArray_Register(context, object) &&
                       TJsString_Register(context, object) && TJsDate_Register(context, object) &&
                       TJsRegExp_Register(context, object) && TJsError_Register(context, object);
    // On null the environment still holds the global object with whatever was defined so far, so
    // the caller has to go by the answer and not by environment.global.
    return built ? &object : nullptr;
}
