// Function objects, compiled and native, and how a call begins.
#pragma once

#include <optional>
#include <string_view>

#include "script/vm/context.h"

void JsRef_Destroy(TJsCode* code);
using JsCodeRef = JsRef<TJsCode>;

struct TJsNativeDesc {
    std::string_view name = "anonymous";
    TJsNative step = nullptr;
    int32_t length = 0;
    /// Runs before the first step, and may refuse the call by throwing.
    TJsNative start = nullptr;
    const TJsHostData* data = nullptr;
    /// Whether `new` applies to it. It then has a "prototype", and this is a new object under that.
    bool constructs = false;
    bool takesPrimitive = false;  ///< See `TJsMethodDesc`.
    /// Of a constructor that answers an object it makes itself, for which `new` makes no this.
    bool makesItsObject = false;
};

/// A function made by a script: its code and the scope chain that it was made in.
struct TJsFunction : TJsObject {
    /// Whether a call makes its arguments object at once, or only when f.arguments asks.
    enum class Arguments : uint8_t { Unexamined, AtOnce, OnDemand };

    JsCodeRef code;
    JsScopeRef scope;
    Arguments arguments = Arguments::Unexamined;
};

/// A function of the engine or of the host.
struct TJsNativeFunction : TJsObject {
    TAtom* name = nullptr;  ///< One reference.
    TJsNative step = nullptr;
    TJsNative start = nullptr;
    const TJsHostData* data = nullptr;
    bool constructs = false;
    bool takesPrimitive = false;
    bool makesItsObject = false;
};

extern const TJsClass TJsFunctionClass;
extern const TJsClass TJsNativeFunctionClass;
/// Of the objects that hold a call's variables, which are never a this value.
extern const TJsClass TJsActivationClass;
/// Of the arguments objects, whose elements stand for the formal parameters they match.
extern const TJsClass TJsArgumentsClass;

inline bool TJsFunction_IsCompiled(const TJsObject& object) {
    return object.objectClass == &TJsFunctionClass;
}

inline bool TJsFunction_IsNative(const TJsObject& object) {
    return object.objectClass == &TJsNativeFunctionClass;
}

[[nodiscard]] JsLocked TJsFunction_NewNative(TJsContext& context, JsLevel level,
                                             const TJsNativeDesc& desc);
/// Null for any other object.
const TJsHostData* TJsFunction_GetNativeData(const TJsObject& function);

/// Null when a SyntaxError has been thrown or the context aborted. A null scope is the global one.
[[nodiscard]] JsLocked TJsFunction_Compile(TJsContext& context, const TJsSourceText& source,
                                           JsScopeRef scope = {});
[[nodiscard]] JsLocked TJsFunction_NewFromCode(TJsContext& context, TJsCode& code,
                                               JsScopeRef scope);
/// Null for any object but a compiled function.
TJsCode* TJsFunction_GetCode(const TJsObject& function);
/// Nothing for any object but a compiled function.
std::optional<JsCodeKind> TJsFunction_CodeKind(const TJsObject& function);
/// The arguments object of a call whose arguments are the top of the stack.
[[nodiscard]] JsLocked TJsArguments_New(TJsContext& context, TJsFunction& function,
                                        TJsObject& activation, TJsCallSite site);

/// The activation of a call that is ending, when nothing but its frame can reach it: no function,
/// eval code or with block kept the frame's scope chain, and no arguments object was made. Null
/// for any other frame.
TJsObject* TJsFunction_LoneActivation(const TJsFrame& frame);

/// Where the frame's variables can be found by name: for a call that keeps them in slots, an
/// activation that they move into now. Null after aborting when memory runs out.
TJsObject* TJsFunction_FrameVariables(TJsContext& context, TJsFrame& frame);
/// The same for eval code that the frame runs, which may name the variables of any call on its
/// scope chain: those of the calls around it that still keep them in slots move too, and the
/// frame's call gets its arguments object if it had none.
TJsObject* TJsFunction_VariablesForEval(TJsContext& context, TJsFrame& frame);
/// Of a call that is ending and gave the functions that it made a node for its slots: while one of
/// them may live on, the node keeps the variables, for eval code that it may run.
void TJsFunction_EndFrameNode(TJsContext& context, TJsFrame& frame);

/// Declares the code's variables that `variables` lacks, as undefined, and makes the functions that
/// it declares, with `scope` as theirs. For calls, and for eval code in its caller's variables.
bool TJsFunction_BindDeclarations(TJsContext& context, const TJsCode& code, TJsObject& variables,
                                  const JsScopeRef& scope);

/// The text that toString answers for a function; null when memory runs out.
[[nodiscard]] JsStringRef TJsFunction_ToSource(const TJsObject& function);

/// Calls with the this value and the arguments that are on top of the stack; the result takes their
/// place. Undefined or null as this means the global object. The step that pushed the call must
/// end, and the next one finds the result.
bool TJsContext_PushCall(TJsContext& context, TJsObject& function, uint32_t argumentCount);
/// The same for `new`; the this value only holds the place. False when the function cannot
/// construct, after throwing.
bool TJsContext_PushConstruct(TJsContext& context, TJsObject& function, uint32_t argumentCount);

/// Whether a call of `function` with `self` as this is under way in the context.
bool TJsContext_FindFrame(const TJsContext& context, const TJsObject& self,
                          const TJsObject& function);

// The Object and Function constructors, and the methods of their prototypes, which the global
// object is made with.
void TJsObject_Constructor(TJsContext& context, TJsArgs args);
void TJsFunction_Constructor(TJsContext& context, TJsArgs args);
/// toString, toLocaleString, valueOf, hasOwnProperty, isPrototypeOf, propertyIsEnumerable.
[[nodiscard]] bool TJsObject_DefineObjectMethods(TJsContext& context, TJsObject& prototype);
/// toString, call, apply.
[[nodiscard]] bool TJsFunction_DefineProtoMethods(TJsContext& context, TJsObject& prototype);
