// The instructions of literals: function expressions and the properties of object literals.
#include "script/vm/function.h"
#include "script/vm/interpreter_stack.h"

namespace {

using enum JsSym;

/// An object literal's object, a name and a value.
constexpr uint32_t kStoreOperands = 3;

}  // namespace

void JsInterp_Function(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    TJsCode& code = *instr.function;
    JsScopeRef scope = frame.scope;
    JsLocked holder;
    if (code.name) {
        // A named function expression sees its own name, which nothing else does.
        holder = TJsObject_NewPlain(context);
        if (!holder)
            return;
        scope = TJsScopeNode_New(*holder, std::move(scope));
        if (!scope) {
            TJsContext_Abort(context);
            return;
        }
    }
    const JsLocked function = TJsFunction_NewFromCode(context, code, scope);
    if (!function)
        return;
    if (holder &&
        !TJsObject_Put(context, *holder, TJsName_FromAtom(code.name), TJsValue::Object(*function),
                       JsAttribute::ReadOnly | JsAttribute::DontDelete))
        return;
    if (JsInterp_Push(context, TJsValue::Object(*function)))
        JsInterp_Advance(frame);
}

void JsInterp_StoreProperty(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    const uint32_t objectSlot = JsInterp_Top(context, kStoreOperands - 1);
    const std::optional<TJsName> name = JsInterp_NameAt(context, frame, objectSlot + 1);
    if (!name)
        return;
    if (TJsObject* object = context.stack[objectSlot].asObject()) {
        if (!JsInterp_Assign(context, frame, *object, *name, JsInterp_Top(context), instr.hint))
            return;
    }
    JsInterp_DropFrom(context, &context.stack[objectSlot + 1]);
    JsInterp_Advance(frame);
}
