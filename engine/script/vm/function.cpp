#include "script/vm/function.h"

#include "script/compiler/code.h"
#include "script/heap/heap.h"
#include "script/value/string_builder.h"
#include "script/vm/errors.h"
#include "script/vm/interpreter.h"
#include "script/vm/native.h"

namespace {

/// The variables of a call, with room in the same block for as many as most functions have.
struct TJsActivation : TJsObject {
    static constexpr size_t kRoomForVariables = 4;
    alignas(TJsProperty) std::byte room[kRoomForVariables * sizeof(TJsProperty)];
    bool heldByArguments = false;  ///< An arguments object of the call refers to it.
    /// Of a call that kept its variables in slots and has ended: they lie in `elements` in the
    /// order of the slots, and the value is the function, whose code names them.
    bool slotsInElements = false;
};

std::string_view FunctionClassName(const TJsObject&) {
    return "Function";
}

std::string_view ActivationClassName(const TJsObject&) {
    return "Activation";
}

std::string_view ArgumentsClassName(const TJsObject&) {
    return "Object";
}

bool IsWord(TJsContext& context, TJsName name, JsWord word) {
    return name == context.runtime.name(word);
}

// The arguments object of a call that is under way, made now when the call did not need it.
bool ArgumentsOfFrame(TJsContext& context, const TJsFrame& frame, TJsValue& out) {
    TJsObject& activation = *frame.variables;
    const TJsName name = context.runtime.name(JsWord::Arguments);
    if (TJsObject_Get(context, activation, name, out))
        return true;
    // The call's arguments still lie where it began.
    const uint32_t top = context.stack.size();
    const TJsCallSite site{frame.argumentCount, frame.base - 1};
    if (!context.stack.reserve(frame.argumentCount))
        return TJsContext_Abort(context);
    for (uint32_t i = 0; i < frame.argumentCount; ++i)
        context.stack.push(context.stack[frame.base + i]);
    const JsLocked arguments =
        TJsArguments_New(context, static_cast<TJsFunction&>(*frame.function), activation, site);
    context.stack.truncate(top);
    if (!arguments || !TJsObject_Put(context, activation, name, TJsValue::Object(*arguments),
                                     JsAttribute::DontDelete))
        return false;
    out = TJsValue::Object(*arguments);
    return true;
}

// f.arguments: the arguments object of the newest call of f, and null outside any.
bool GetFunctionProperty(TJsContext& context, TJsObject& function, TJsName name, TJsValue& out) {
    if (!IsWord(context, name, JsWord::Arguments))
        return TJsObject_Get(context, function, name, out);
    out = TJsValue::Null();
    for (size_t i = context.frames.size(); i-- > 0;) {
        const TJsFrame& frame = context.frames[i];
        if (frame.function != &function)
            continue;
        TJsObject* variables = TJsFunction_FrameVariables(context, context.frames[i]);
        if (variables && variables->objectClass == &TJsActivationClass)
            return ArgumentsOfFrame(context, frame, out) || !TJsContext_HasFailed(context);
        break;
    }
    return true;
}

// Code that never names "arguments" nor calls eval cannot reach its arguments object but through
// f.arguments, which makes it then.
bool NeedsArgumentsAtOnce(TJsContext& context, TJsFunction& function) {
    if (function.arguments == TJsFunction::Arguments::Unexamined) {
        const TAtom* arguments = context.runtime.string(JsWord::Arguments).atom;
        const TAtom* eval = TAtom_Find("eval");
        bool named = false;
        for (const TJsInstr& instr : function.code->instructions)
            named |= instr.name && (instr.name == arguments || instr.name == eval);
        function.arguments =
            named ? TJsFunction::Arguments::AtOnce : TJsFunction::Arguments::OnDemand;
    }
    return function.arguments == TJsFunction::Arguments::AtOnce;
}

bool HasFunctionProperty(TJsContext& context, TJsObject& function, TJsName name) {
    return IsWord(context, name, JsWord::Arguments) || TJsObject_HasOwn(context, function, name);
}

void FinalizeFunction(TJsObject& object) {
    auto& function = static_cast<TJsFunction&>(object);
    function.code = nullptr;
    function.scope = nullptr;
}

void TraceFunction(TJsHeap& heap, TJsObject& object) {
    TJsHeap_MarkScope(heap, static_cast<TJsFunction&>(object).scope.get());
}

void FinalizeNative(TJsObject& object) {
    auto& function = static_cast<TJsNativeFunction&>(object);
    TAtom_Release(std::exchange(function.name, nullptr));
}

// The slot of the this value of a call whose arguments are the top of the stack.
uint32_t ThisSlot(const TJsContext& context, TJsCallSite site) {
    return context.stack.size() - site.argumentCount - 1;
}

bool FramesFull(TJsContext& context) {
    if (context.frames.size() + context.blocks.size() < kJsMaxFrames)
        return false;
    return !TJsContext_Abort(context, JsAbortCause::FrameLimit);
}

// The object that `new` makes for a function: under its "prototype", or Object.prototype when
// that is no object.
bool MakeConstructedThis(TJsContext& context, TJsObject& function, TJsCallSite site) {
    TJsValue prototype;
    TJsObject_GetChain(context, function, context.runtime.name(JsWord::Prototype), prototype);
    if (TJsContext_IsInterrupted(context))
        return false;
    TJsObject* parent = prototype.asObject();
    const JsLocked self =
        TJsObject_New(context, JsLevel::Ordinary, TJsObjectClass,
                      parent ? parent : context.environment.prototype(JsBuiltin::Object));
    if (!self)
        return false;
    context.stack[ThisSlot(context, site)] = TJsValue::Object(*self);
    return true;
}

// Formal parameters, the arguments object, then the declarations: the order in which each may
// hide the one before.
bool BindCall(TJsContext& context, TJsFunction& function, TJsObject& activation, TJsCallSite site,
              const JsScopeRef& scope) {
    const TJsCode& code = *function.code;
    const uint32_t first = context.stack.size() - site.argumentCount;
    bool argumentsIsFormal = false;
    for (size_t i = 0; i < code.parameters.size(); ++i) {
        const TJsName name = TJsName::Word(code.parameters[i]);
        argumentsIsFormal |= IsWord(context, name, JsWord::Arguments);
        const TJsValue value = i < site.argumentCount ? context.stack[first + i] : TJsValue{};
        if (!TJsObject_Put(context, activation, TJsName_FromAtom(code.parameters[i]), value,
                           JsAttribute::DontDelete))
            return false;
    }
    if (!argumentsIsFormal && NeedsArgumentsAtOnce(context, function)) {
        const JsLocked arguments = TJsArguments_New(context, function, activation, site);
        if (!arguments ||
            !TJsObject_Put(context, activation, context.runtime.name(JsWord::Arguments),
                           TJsValue::Object(*arguments), JsAttribute::DontDelete))
            return false;
    }
    return TJsFunction_BindDeclarations(context, code, activation, scope);
}

/// A call of code that keeps its variables in slots: the parameters, where the arguments are when
/// there are no more of them than parameters, and above them else; then the locals.
bool CallInSlots(TJsContext& context, TJsFunction& function, TJsCallSite site, bool constructing) {
    TJsCode& code = *function.code;
    const auto formals = static_cast<uint32_t>(code.parameters.size());
    const uint32_t moved = site.argumentCount > formals ? formals : 0;
    const uint32_t missing = site.argumentCount < formals ? formals - site.argumentCount : 0;
    if (!context.stack.reserve(moved + missing + code.locals.size()))
        return TJsContext_Abort(context);
    if (!TJsContext_PushCodeFrame(context, &function, code, function.scope, nullptr, site,
                                  constructing))
        return false;
    TJsFrame& frame = context.frames.back();
    // The arguments beyond the parameters stay in place for an arguments object to copy.
    frame.slots = moved ? context.stack.size() : frame.base;
    for (uint32_t i = 0; i < moved; ++i)
        context.stack.push(context.stack[frame.base + i]);
    for (size_t i = missing + code.locals.size(); i > 0; --i)
        context.stack.push(TJsValue{});
    frame.operands = context.stack.size();
    // The functions that the call makes reach its variables through this node, for eval code.
    if (TJsCode_HasFrameNode(code)) {
        const auto index = static_cast<uint32_t>(context.frames.size() - 1);
        frame.scope = TJsScopeNode_NewForFrame(context, index, std::move(frame.scope));
        if (!frame.scope)
            return TJsContext_Abort(context);
    }
    for (TJsCode* nested : code.functions) {
        if (nested->kind != JsCodeKind::Function || !nested->name)
            continue;
        const JsLocked declared = TJsFunction_NewFromCode(context, *nested, frame.scope);
        if (!declared)
            return false;
        context.stack[frame.slots + nested->slot] = TJsValue::Object(*declared);
    }
    return true;
}

bool CallCompiled(TJsContext& context, TJsObject& object, TJsCallSite site, bool constructing) {
    auto& function = static_cast<TJsFunction&>(object);
    if (FramesFull(context))
        return false;
    TJsValue& self = context.stack[ThisSlot(context, site)];
    if (self.isNullish())
        self = TJsValue::Object(*context.environment.global);
    TJsCode& code = *function.code;
    if (code.inSlots)
        return CallInSlots(context, function, site, constructing);
    if (code.kind == JsCodeKind::Program || code.kind == JsCodeKind::Eval) {
        TJsObject& global = *context.environment.global;
        if (!TJsFunction_BindDeclarations(context, code, global, function.scope))
            return false;
        return TJsContext_PushCodeFrame(context, &function, code, function.scope, &global, site,
                                        constructing);
    }
    auto* record =
        TJsHeap_AllocObject<TJsActivation>(context, JsLevel::Ordinary, TJsActivationClass, nullptr);
    const JsLocked activation{record};
    if (!record)
        return false;
    record->properties.useRoom(record->room);
    JsScopeRef scope = TJsScopeNode_New(*activation, function.scope);
    if (!scope)
        return TJsContext_Abort(context);
    if (!BindCall(context, function, *activation, site, scope))
        return false;
    return TJsContext_PushCodeFrame(context, &function, code, std::move(scope), activation.get(),
                                    site, constructing);
}

bool TJsFunction_Call(TJsContext& context, TJsObject& function, TJsCallSite site) {
    return CallCompiled(context, function, site, false);
}

bool TJsFunction_Construct(TJsContext& context, TJsObject& function, TJsCallSite site) {
    return MakeConstructedThis(context, function, site) &&
           CallCompiled(context, function, site, true);
}

bool TJsNativeFunction_Call(TJsContext& context, TJsObject& function, TJsCallSite site) {
    return TJsContext_PushNativeFrame(context, static_cast<TJsNativeFunction&>(function), site,
                                      false);
}

bool TJsNativeFunction_Construct(TJsContext& context, TJsObject& object, TJsCallSite site) {
    auto& function = static_cast<TJsNativeFunction&>(object);
    if (!function.constructs)
        return TJsContext_ErrNotConstructor(context, TAtom_View(function.name));
    // Array and object literals are such constructions, and need no this besides their object.
    if (!function.makesItsObject && !MakeConstructedThis(context, function, site))
        return false;
    return TJsContext_PushNativeFrame(context, function, site, true);
}

// A primitive is no instance of anything, whatever the function's "prototype" is.
bool HasInstance(TJsContext& context, TJsObject& function, const TJsValue& value) {
    if (!value.isObject())
        return false;
    TJsValue prototype;
    TJsObject_GetChain(context, function, context.runtime.name(JsWord::Prototype), prototype);
    if (TJsContext_IsInterrupted(context))
        return false;
    if (!prototype.isObject())
        return TJsContext_ErrPropertyNotObject(context, "prototype");
    for (const TJsObject* object = value.object().prototype; object; object = object->prototype) {
        if (object == &prototype.object())
            return true;
    }
    return false;
}

// The arguments object: its elements below the count of formals stand for those variables.
struct TJsArguments : TJsObject {
    JsCodeRef code;
};

void FinalizeArguments(TJsObject& object) {
    static_cast<TJsArguments&>(object).code = nullptr;
}

// The formal parameter that an element stands for, or null.
TAtom* ParameterOf(const TJsObject& object, const TJsValue& value) {
    if (value.tag() != JsTag::Parameter)
        return nullptr;
    return static_cast<const TJsArguments&>(object).code->parameters[value.integer()];
}

bool GetArgument(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    if (!TJsObject_Get(context, object, name, out))
        return false;
    if (TAtom* parameter = ParameterOf(object, out))
        return TJsObject_Get(context, object.value.object(), TJsName_FromAtom(parameter), out);
    return true;
}

bool PutArgument(TJsContext& context, TJsObject& object, TJsName name, const TJsValue& value,
                 JsAttributes attributes) {
    TJsValue current;
    if (TJsObject_Get(context, object, name, current)) {
        if (TAtom* parameter = ParameterOf(object, current))
            return TJsObject_Put(context, object.value.object(), TJsName_FromAtom(parameter),
                                 value);
    }
    return TJsObject_Put(context, object, name, value, attributes);
}

}  // namespace

const TJsClass TJsFunctionClass{
    .className = FunctionClassName,
    .typeofName = "function",
    .get = GetFunctionProperty,
    .hasOwn = HasFunctionProperty,
    .finalize = FinalizeFunction,
    .construct = TJsFunction_Construct,
    .call = TJsFunction_Call,
    .hasInstance = HasInstance,
    .trace = TraceFunction,
};

const TJsClass TJsNativeFunctionClass{
    .className = FunctionClassName,
    .typeofName = "function",
    .finalize = FinalizeNative,
    .construct = TJsNativeFunction_Construct,
    .call = TJsNativeFunction_Call,
    .hasInstance = HasInstance,
};

const TJsClass TJsActivationClass{.className = ActivationClassName, .ordinaryWords = true};

const TJsClass TJsArgumentsClass{
    .className = ArgumentsClassName,
    .get = GetArgument,
    .put = PutArgument,
    .finalize = FinalizeArguments,
};

JsLocked TJsArguments_New(TJsContext& context, TJsFunction& function, TJsObject& activation,
                          TJsCallSite site) {
    auto* arguments =
        TJsHeap_AllocObject<TJsArguments>(context, JsLevel::Ordinary, TJsArgumentsClass,
                                          context.environment.prototype(JsBuiltin::Object));
    JsLocked locked{arguments};
    if (!arguments)
        return locked;
    arguments->code = function.code;
    TJsObject_SetValue(*arguments, TJsValue::Object(activation));
    static_cast<TJsActivation&>(activation).heldByArguments = true;
    TJsRuntime& runtime = context.runtime;
    if (!TJsObject_Put(context, *arguments, runtime.name(JsWord::Length),
                       TJsValue::Integer(site.argumentCount), JsAttribute::DontEnum) ||
        !TJsObject_Put(context, *arguments, runtime.name(JsWord::Callee),
                       TJsValue::Object(function), JsAttribute::DontEnum))
        return JsLocked{};
    const uint32_t first = context.stack.size() - site.argumentCount;
    const size_t formals = function.code->parameters.size();
    for (uint32_t i = 0; i < site.argumentCount; ++i) {
        const TJsValue value = i < formals
                                   ? TJsValue::Marker(JsTag::Parameter, static_cast<int32_t>(i))
                                   : context.stack[first + i];
        if (!TJsObject_Put(context, *arguments, TJsName::Index(i), value, JsAttribute::DontEnum))
            return JsLocked{};
    }
    return locked;
}

TJsObject* TJsFunction_LoneActivation(const TJsFrame& frame) {
    TJsObject* variables = frame.variables;
    if (!variables || variables->objectClass != &TJsActivationClass || !frame.code ||
        frame.code->kind == JsCodeKind::Program || frame.code->kind == JsCodeKind::Eval)
        return nullptr;
    // Scripts never see an activation as a value: only scope chains and arguments objects lead to
    // it, and a chain that only the frame holds ends with the frame.
    const TJsScopeNode* scope = frame.scope.get();
    const bool lone = scope && scope->refCount == 1 && scope->object == variables &&
                      variables->lockCount == 0 &&
                      !static_cast<const TJsActivation&>(*variables).heldByArguments;
    return lone ? variables : nullptr;
}

namespace {

/// The chain with the activation put in front of `base`, which the chain ends with.
JsScopeRef InsertBefore(const JsScopeRef& chain, const TJsScopeNode* base, TJsObject& activation) {
    if (!chain || chain.get() == base)
        return TJsScopeNode_New(activation, chain);
    JsScopeRef rest = InsertBefore(chain->next, base, activation);
    return rest ? TJsScopeNode_New(*chain->object, std::move(rest)) : JsScopeRef{};
}

/// The frame's scope chains lead through the activation from now on: the current one, and those
/// that its catch clauses will give back.
bool InsertActivation(TJsContext& context, TJsFrame& frame, TJsObject& activation) {
    const TJsScopeNode* base = static_cast<TJsFunction&>(*frame.function).scope.get();
    const size_t index = static_cast<size_t>(&frame - context.frames.data());
    const size_t endBlock = index + 1 < context.frames.size() ? context.frames[index + 1].firstBlock
                                                              : context.blocks.size();
    for (size_t i = frame.firstBlock; i < endBlock; ++i) {
        JsScopeRef& outer = context.blocks[i].outerScope;
        if (!outer)
            continue;
        JsScopeRef inserted = InsertBefore(outer, base, activation);
        if (!inserted)
            return false;
        outer = std::move(inserted);
    }
    JsScopeRef scope = InsertBefore(frame.scope, base, activation);
    if (!scope)
        return false;
    frame.scope = std::move(scope);
    return true;
}

/// The name of a slot of the code: a formal parameter's, or a local's.
TAtom* SlotName(const TJsCode& code, uint32_t slot) {
    const auto formals = static_cast<uint32_t>(code.parameters.size());
    return slot < formals ? code.parameters[slot] : code.locals[slot - formals];
}

/// The node that a call of code in slots gives the functions that it makes; null for other calls.
TJsScopeNode* FrameNode(const TJsContext& context, const TJsFrame& frame) {
    if (!frame.code || !TJsCode_HasFrameNode(*frame.code))
        return nullptr;
    const auto index = static_cast<uint32_t>(&frame - context.frames.data());
    for (TJsScopeNode* node = frame.scope.get(); node; node = node->next.get()) {
        if (node->context == &context && node->frame == index)
            return node;
    }
    return nullptr;
}

}  // namespace

TJsObject* TJsFunction_FrameVariables(TJsContext& context, TJsFrame& frame) {
    if (frame.variables || !frame.code || !frame.code->inSlots)
        return frame.variables;
    const TJsCode& code = *frame.code;
    auto* record =
        TJsHeap_AllocObject<TJsActivation>(context, JsLevel::Ordinary, TJsActivationClass, nullptr);
    const JsLocked activation{record};
    if (!record)
        return nullptr;
    record->properties.useRoom(record->room);
    for (uint32_t slot = 0; slot < TJsCode_SlotCount(code); ++slot) {
        if (!TJsObject_Put(context, *activation, TJsName_FromAtom(SlotName(code, slot)),
                           context.stack[frame.slots + slot], JsAttribute::DontDelete))
            return nullptr;
    }
    // The functions of the call have the node in their chains already; the frame's own chains
    // lead through it too.
    if (TJsScopeNode* node = FrameNode(context, frame)) {
        node->object = activation.get();
    } else if (!InsertActivation(context, frame, *activation)) {
        TJsContext_Abort(context);
        return nullptr;
    }
    frame.variables = activation.get();
    return frame.variables;
}

namespace {

/// Keeps the variables of a call that is ending for the functions that it made, as they lie:
/// most such functions never run eval code, and only eval code reads them by name.
bool KeepSlots(TJsContext& context, TJsFrame& frame, TJsScopeNode& node) {
    const uint32_t count = TJsCode_SlotCount(*frame.code);
    if (count == 0)
        return true;
    auto* record =
        TJsHeap_AllocObject<TJsActivation>(context, JsLevel::Ordinary, TJsActivationClass, nullptr);
    const JsLocked activation{record};
    if (!record)
        return false;
    record->properties.useRoom(record->room);
    if (!record->elements.reserve(count))
        return TJsContext_Abort(context);
    // The frame's values are dropped next.
    for (uint32_t slot = 0; slot < count; ++slot)
        record->elements.append(std::move(context.stack[frame.slots + slot]));
    TJsObject_SetValue(*record, TJsValue::Object(*frame.function));
    record->slotsInElements = true;
    node.object = record;
    return true;
}

/// Makes the variables that `KeepSlots` kept properties of their activation, where names find them.
bool NameKeptSlots(TJsContext& context, TJsActivation& activation) {
    const TJsCode& code = *static_cast<TJsFunction&>(activation.value.object()).code;
    for (uint32_t slot = 0; slot < activation.elements.size(); ++slot) {
        if (!TJsObject_Put(context, activation, TJsName_FromAtom(SlotName(code, slot)),
                           activation.elements[slot], JsAttribute::DontDelete))
            return false;
    }
    activation.elements.truncate(0);
    activation.slotsInElements = false;
    TJsObject_SetValue(activation, TJsValue{});
    return true;
}

/// Whether names miss the variables that the node stands for: they are still in the slots of a
/// call that runs, or kept in the order of its slots.
bool HidesVariables(const TJsScopeNode& node) {
    const TJsObject* object = node.object;
    if (!object)
        return node.context != nullptr;
    return object->objectClass == &TJsActivationClass &&
           static_cast<const TJsActivation*>(object)->slotsInElements;
}

}  // namespace

TJsObject* TJsFunction_VariablesForEval(TJsContext& context, TJsFrame& frame) {
    TJsObject* variables = TJsFunction_FrameVariables(context, frame);
    if (!variables)
        return nullptr;
    // A call that did not need its arguments object makes it now: eval code may name it.
    TJsValue arguments;
    if (frame.function && variables->objectClass == &TJsActivationClass &&
        !ArgumentsOfFrame(context, frame, arguments))
        return nullptr;
    // The calls around the frame may still run, in this context or another one, or have ended.
    for (const TJsScopeNode* node = frame.scope.get(); node; node = node->next.get()) {
        if (!HidesVariables(*node))
            continue;
        if (node->object) {
            if (!NameKeptSlots(context, static_cast<TJsActivation&>(*node->object)))
                return nullptr;
        } else if (!TJsFunction_FrameVariables(*node->context,
                                               node->context->frames[node->frame])) {
            TJsContext_Abort(context);
            return nullptr;
        }
    }
    return variables;
}

void TJsFunction_EndFrameNode(TJsContext& context, TJsFrame& frame) {
    TJsScopeNode* node = FrameNode(context, frame);
    if (!node)
        return;
    // A function that the call made lives on, and eval code that it runs may name the variables.
    if (node->refCount > 1 && !node->object) {
        // The result of the call is held where the collector does not look.
        const JsCollectorPause pause{context.runtime.heap};
        (void)KeepSlots(context, frame, *node);
    }
    node->context = nullptr;
}

namespace {

// An activation has no prototype and keeps its variables as ordinary properties, where a search of
// its table answers as the chain would.
bool HasVariable(TJsContext& context, TJsObject& variables, TJsName name) {
    if (variables.objectClass != &TJsActivationClass || name.isIndex())
        return TJsObject_HasChain(context, variables, name);
    const TJsProperty* property = TJsPropertyTable_Find(variables.properties, name);
    return property && !property->value.isAbsent();
}

}  // namespace

bool TJsFunction_BindDeclarations(TJsContext& context, const TJsCode& code, TJsObject& variables,
                                  const JsScopeRef& scope) {
    // What eval code declares can be deleted again.
    const JsAttributes attributes =
        code.kind == JsCodeKind::Eval ? JsAttributes{} : JsAttributes{JsAttribute::DontDelete};
    for (TAtom* variable : code.variables) {
        const TJsName name = TJsName_FromAtom(variable);
        if (HasVariable(context, variables, name))
            continue;
        if (!variables.objectClass->put(context, variables, name, {}, attributes))
            return false;
    }
    for (TJsCode* nested : code.functions) {
        if (nested->kind != JsCodeKind::Function || !nested->name)
            continue;
        const JsLocked function = TJsFunction_NewFromCode(context, *nested, scope);
        if (!function ||
            !variables.objectClass->put(context, variables, TJsName_FromAtom(nested->name),
                                        TJsValue::Object(*function), attributes))
            return false;
    }
    return true;
}

namespace {

// The function holds every object of the chain, so each passes the write barrier.
void TJsObject_SetScope(TJsFunction& function, JsScopeRef scope) {
    for (const TJsScopeNode* node = scope.get(); node; node = node->next.get())
        TJsObject_WriteBarrier(function, node->object);
    function.scope = std::move(scope);
}

}  // namespace

JsLocked TJsFunction_NewFromCode(TJsContext& context, TJsCode& code, JsScopeRef scope) {
    if (!scope)
        scope = context.environment.globalScope;
    auto* function =
        TJsHeap_AllocObject<TJsFunction>(context, JsLevel::Ordinary, TJsFunctionClass,
                                         context.environment.prototype(JsBuiltin::Function));
    JsLocked locked{function};
    if (!function)
        return locked;
    function->code = JsCodeRef{&code};
    TJsObject_SetScope(*function, std::move(scope));
    TJsRuntime& runtime = context.runtime;
    if (!TJsObject_Put(context, *function, runtime.name(JsWord::Length),
                       TJsValue::Integer(static_cast<int64_t>(code.parameters.size())),
                       kJsConstant) ||
        !TJsObject_Put(context, *function, runtime.name(JsWord::Prototype),
                       TJsValue::Marker(JsTag::DelayedPrototype), JsAttribute::DontDelete))
        return JsLocked{};
    return locked;
}

JsLocked TJsFunction_Compile(TJsContext& context, const TJsSourceText& source, JsScopeRef scope) {
    const JsCodeRef code = TJsCode_Compile(context, source);
    if (!code)
        return JsLocked{};
    return TJsFunction_NewFromCode(context, *code, std::move(scope));
}

JsLocked TJsFunction_NewNative(TJsContext& context, JsLevel level, const TJsNativeDesc& desc) {
    auto* function = TJsHeap_AllocObject<TJsNativeFunction>(
        context, level, TJsNativeFunctionClass, context.environment.prototype(JsBuiltin::Function));
    JsLocked locked{function};
    if (!function)
        return locked;
    function->step = desc.step;
    function->start = desc.start;
    function->data = desc.data;
    function->constructs = desc.constructs;
    function->takesPrimitive = desc.takesPrimitive;
    function->makesItsObject = desc.makesItsObject;
    function->name = TAtom_Intern(desc.name.empty() ? std::string_view{"anonymous"} : desc.name);
    if (!function->name) {
        TJsContext_Abort(context);
        return JsLocked{};
    }
    TJsRuntime& runtime = context.runtime;
    if (!TJsObject_Put(context, *function, runtime.name(JsWord::Length), TJsValue::Int(desc.length),
                       kJsConstant))
        return JsLocked{};
    if (desc.constructs && !TJsObject_Put(context, *function, runtime.name(JsWord::Prototype),
                                          TJsValue::Marker(JsTag::DelayedPrototype), kJsConstant))
        return JsLocked{};
    return locked;
}

const TJsHostData* TJsFunction_GetNativeData(const TJsObject& function) {
    return TJsFunction_IsNative(function) ? static_cast<const TJsNativeFunction&>(function).data
                                          : nullptr;
}

TJsCode* TJsFunction_GetCode(const TJsObject& function) {
    return TJsFunction_IsCompiled(function) ? static_cast<const TJsFunction&>(function).code.get()
                                            : nullptr;
}

JsStringRef TJsFunction_ToSource(const TJsObject& function) {
    if (const TJsCode* code = TJsFunction_GetCode(function))
        return TJsCode_ToSource(*code);
    TJsStringBuilder builder;
    TJsStringBuilder_AppendBytes(builder, "function ");
    if (TJsFunction_IsNative(function))
        TJsStringBuilder_AppendBytes(
            builder, TAtom_View(static_cast<const TJsNativeFunction&>(function).name));
    TJsStringBuilder_AppendBytes(builder, "() { [native code] }");
    return TJsStringBuilder_End(builder);
}

namespace {

bool PushWith(TJsContext& context, TJsObject& function, uint32_t argumentCount,
              decltype(TJsClass::call) operation) {
    if (!TJsContext_SettleFrames(context))
        return false;
    const TJsCallSite site{argumentCount, context.stack.size() - argumentCount - 1};
    TJsValue& self = context.stack[site.resultSlot];
    if (self.isNullish())
        self = TJsValue::Object(*context.environment.global);
    if (!operation)
        return TJsContext_ThrowError(context, TJsErrorType::TypeError);
    return operation(context, function, site);
}

}  // namespace

bool TJsContext_PushCall(TJsContext& context, TJsObject& function, uint32_t argumentCount) {
    return PushWith(context, function, argumentCount, function.objectClass->call);
}

bool TJsContext_PushConstruct(TJsContext& context, TJsObject& function, uint32_t argumentCount) {
    return PushWith(context, function, argumentCount, function.objectClass->construct);
}

std::optional<JsCodeKind> TJsFunction_CodeKind(const TJsObject& function) {
    const TJsCode* code = TJsFunction_GetCode(function);
    return code ? std::optional{code->kind} : std::nullopt;
}
