// What reading, writing, calling and listing do on a wrapper. Every way in checks the origin.
#include "dom/bindings/access.h"
#include "dom/bindings/named_access.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"

namespace {

// Reads the kind from the object and not from its wrapper, so it also works once the object has
// been severed.
HostKind KindOf(const TJsObject& object) {
    return static_cast<HostKind>(object.hostKind);
}

/// One operation's view of a live wrapper.
struct Target {
    TJsContext& context;
    TJsDomWrapper& wrapper;
    // The initialiser uses the two members above, so it must stay declared after them. The origin
    // is compared once, and the answer holds for the whole operation.
    const bool sameOrigin = TJsDomWrapper_SameOrigin(context, wrapper);

    /// Where the properties that scripts add live. For a window that is its page's global object.
    TJsObject& propertyObject() const {
        // For a page of another origin Home gives back the wrapper's own binding, not the page's
        // global object. Callers therefore test `sameOrigin` before they use the result.
        return wrapper.kind() == HostKind::Window
                   ? *TDomBinding_Home(context, *wrapper.binding).window->object
                   : *wrapper.object;
    }
    bool hasAdded(TJsName name) const {
        return sameOrigin && TJsObject_HasOwn(context, propertyObject(), name);
    }
    bool allows(const TDomMember& member, CrossOrigin use) const {
        return sameOrigin || member.crossOrigin().has(use);
    }
    const TDomMember* member(TJsName name, CrossOrigin use) const {
        const TDomMember* found =
            TDomMembers_Find(wrapper.binding->state->host->members, wrapper.kind(), name.atom);
        // A member that the origin rules forbid looks just like one that does not exist; callers
        // cannot tell the two apart.
        return found && allows(*found, use) ? found : nullptr;
    }
};

// Methods.

int ArgumentsNeeded(const TDomMethodEntry& method) {
    // Two are needed whatever `tooFew` says, because ConvertArguments reads arguments 0 and 1
    // without looking at the count.
    constexpr int kCodeAndDelay = 2;
    if (method.takes == Takes::CodeAndDelay)
        return kCodeAndDelay;
    // With DoesNothing and a length of 2, a call with one argument returns undefined and does
    // nothing. Otherwise the method is called with however many arguments there are.
    return method.tooFew == TooFew::DoesNothing ? method.length : 0;
}

bool ConvertArguments(TJsContext& context, TJsArgs args, Takes takes) {
    switch (takes) {
    case Takes::Anything: return true;
    case Takes::Strings: return TJsArgs_ConvertAll(context, args, JsHint::String);
    case Takes::Numbers: return TJsArgs_ConvertAll(context, args, JsHint::Number);
    case Takes::CodeAndDelay:
        // A function is left as it is, and anything else has to become a string before the delay
        // is turned into a number. When either answers false, CallMethod leaves without setting a
        // result.
        return (TJsValue_GetCallable(args[0]) || TJsArgs_GetString(context, args, 0)) &&
               TJsArgs_GetNumber(context, args, 1);
    }
    return true;
}

/// Whether the method may run on `self`. A page writes through any of its objects.
bool TJsDomWrapper_KindTest(const TDomMethodEntry& method, const TJsDomWrapper& self) {
    return method.name == "write" || method.name == "writeln" || method.kinds.has(self.kind());
}

// The receiver is checked at every step: its page can be replaced while the call waits.
void CallMethod(TJsContext& context, TJsArgs args) {
    // This is the address that TJsDomWrapper_MethodFunction stored, so the member table has to
    // outlive every function made from it.
    const auto& member =
        *static_cast<const TDomMember*>(TJsFunction_GetNativeData(args.function()));
    const TDomMethodEntry& method = *member.method;
    TJsDomWrapper* self = TJsDomWrapper_Of(&args.self());
    if (!self || !TJsDomWrapper_KindTest(method, *self) ||
        !Target{context, *self}.allows(member, CrossOrigin::Read)) {
        TJsContext_ThrowError(context, TJsErrorType::TypeError);
        return;
    }
    // Comes after the receiver check, so a call on the wrong object throws even when it also has
    // too few arguments. Conversion comes later still: a call that does nothing converts nothing.
    if (!method.call || args.count() < ArgumentsNeeded(method)) {
        TJsContext_ReturnUndefined(context);
        return;
    }
    if (!ConvertArguments(context, args, method.takes))
        return;
    TJsValue result = method.call({{context, *self}, args});
    // The method may itself have interrupted the context, and then its result is dropped.
    if (!TJsContext_IsInterrupted(context))
        TJsContext_ReturnValue(context, std::move(result));
}

TJsValue TJsDomWrapper_MethodFunction(TJsContext& context, const TDomMember& member) {
    return TScriptDocState_NativeFunction(context, {.name = member.method->name,
                                                    .step = CallMethod,
                                                    .length = member.method->length,
                                                    .data = &member});
}

// The class operations.

std::string_view TJsDomWrapper_ClassName(const TJsObject& object) {
    return HostKind_ClassName(KindOf(object));
}

// A severed object still has the properties stored on it, and these come first. Beyond them only a
// window answers, and only to `closed`, which is then true; the same name on a severed document is
// not found.
bool GetFromSevered(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    if (TJsObject_Get(context, object, name, out))
        return true;
    if (KindOf(object) != HostKind::Window || name.text() != "closed")
        return false;
    out = TJsValue::Boolean(true);
    return true;
}

// Three sources are asked in turn: what scripts have added, the members of the kind, and then
// names and indexes. An added property therefore hides a member of the same name, and a member
// hides a named element. A page of another origin skips the first source.
bool TJsDomWrapper_Get(TJsContext& context, TJsObject& object, TJsName name, TJsValue& out) {
    TJsDomWrapper* wrapper = TJsDomWrapper_ForName(context, TJsDomWrapper_Of(&object), name);
    if (!wrapper)
        return GetFromSevered(context, object, name, out);
    const Target target{context, *wrapper};
    if (target.sameOrigin && TJsObject_Get(context, target.propertyObject(), name, out))
        return true;

    if (const TDomMember* member = target.member(name, CrossOrigin::Read)) {
        const TDomPropertyEntry* property = member->property;
        // A member without a property entry is a method. A property without a getter reads as
        // undefined but still counts as found, so the search by name below is not reached.
        if (!property)
            out = TJsDomWrapper_MethodFunction(context, *member);
        else
            out = property->get ? property->get({{context, *wrapper}, *property}) : TJsValue{};
        return true;
    }
    TJsValue found = TJsDomWrapper_GetNamedOrIndexed({context, *wrapper}, name, target.sameOrigin);
    if (found.isUndefined())
        return false;
    out = std::move(found);
    return true;
}

// A global object dies with its page. What is handed to another page is that page's wrapper for the
// same window, which lasts as long as the frame does.
TJsValue AsSeenFrom(TJsContext& context, const TJsObject& holder, const TJsValue& value) {
    const TJsDomWrapper* window = TJsDomWrapper_Of(value.asObject());
    if (!window || window->kind() != HostKind::Window)
        return value;
    // The binding is sought in the state that owns `holder`, not in that of the running script,
    // and is made if there is none yet. `holder` must be a live wrapper, since its binding is
    // followed unchecked. If memory runs out the value is passed on as it is, with the context
    // already aborted.
    const TDomBinding* binding = TScriptDocState_BindNode(
        context, *TJsDomWrapper_Of(&holder)->binding->state, *window->binding->frame);
    return binding ? TJsValue::Object(*binding->window->object) : value;
}

bool AddProperty(const Target& target, TJsName name, const TJsValue& value,
                 JsAttributes attributes) {
    TJsContext& context = target.context;
    if (target.wrapper.kind() == HostKind::Window) {
        const TDomScope scope{context, target.wrapper};
        if (TJsDomWrapper_Of(value.asObject()) && scope.waitsForDocument())
            return true;
        if (scope.document().isActive())
            TDom_FrameCalls().scriptSlot(scope.document(), true);
    }
    // Looked up only now, since for a window the answer depends on the script state that its
    // document's slot has at this moment.
    TJsObject& holder = target.propertyObject();
    return TJsObject_Put(context, holder, name, AsSeenFrom(context, holder, value), attributes);
}

// Unlike reading, writing to an object without a wrapper throws. A member property with the right
// to write takes the value first, unless a script has already added a property of that name, which
// then gets it.
bool TJsDomWrapper_Put(TJsContext& context, TJsObject& object, TJsName name, const TJsValue& value,
                       JsAttributes attributes) {
    TJsDomWrapper* wrapper = TJsDomWrapper_ForName(context, TJsDomWrapper_Of(&object), name);
    if (!wrapper)
        return TJsContext_ThrowError(context, TJsErrorType::TypeError);
    const Target target{context, *wrapper};
    const TDomMember* member = target.member(name, CrossOrigin::Write);
    // A method has no property entry, so assigning to its name goes on to AddProperty; from then
    // on Get finds the added value before the method. A property without a setter swallows the
    // write silently.
    if (member && member->property && !target.hasAdded(name)) {
        if (member->property->set)
            member->property->set({{context, *wrapper}, *member->property}, value);
        // The setter has no result of its own, so its failure is read from the context.
        return !TJsContext_HasFailed(context);
    }
    // A write from another origin that no member accepts is ignored and reported as done, without
    // an error.
    return !target.sameOrigin || AddProperty(target, name, value, attributes);
}

// Looks in the same order as Put, so that the answer describes the place where a write would land.
JsAttributes TJsDomWrapper_ReadOnly(TJsContext& context, TJsObject& object, TJsName name) {
    TJsDomWrapper* wrapper = TJsDomWrapper_Of(&object);
    if (!wrapper)
        return TJsObject_ReadOnly(context, object, name);
    const Target target{context, *wrapper};
    if (target.hasAdded(name))
        return TJsObject_ReadOnly(context, target.propertyObject(), name);
    // The right to write is asked for here, so a member that another origin may only read is
    // reported as absent.
    const TDomMember* member = target.member(name, CrossOrigin::Write);
    if (!member)
        return JsAttribute::Absent;
    const TDomPropertyEntry* property = member->property;
    if (property && !property->set)
        return JsAttribute::ReadOnly;
    if (!property || property->takes == Takes::Anything)
        return {};
    return property->takes == Takes::Numbers ? JsAttribute::WantsNumber : JsAttribute::WantsString;
}

// Asks the same three sources as Get, so members and named elements count as the object's own. The
// last source is searched for the value itself, which is then thrown away.
bool TJsDomWrapper_GetOwn(TJsContext& context, TJsObject& object, TJsName name) {
    TJsDomWrapper* wrapper = TJsDomWrapper_Of(&object);
    if (!wrapper)
        return TJsObject_HasOwn(context, object, name);
    const Target target{context, *wrapper};
    return target.hasAdded(name) || target.member(name, CrossOrigin::Read) ||
           !TJsDomWrapper_GetNamedOrIndexed({context, *wrapper}, name, target.sameOrigin)
                .isUndefined();
}

// Only added properties can be deleted. Deleting one that hid a member brings the member back into
// view, and for another origin the answer is false.
bool TJsDomWrapper_Delete(TJsContext& context, TJsObject& object, TJsName name) {
    TJsDomWrapper* wrapper = TJsDomWrapper_Of(&object);
    if (!wrapper)
        return TJsObject_Delete(context, object, name);
    const Target target{context, *wrapper};
    return target.sameOrigin && TJsObject_Delete(context, target.propertyObject(), name);
}

bool TJsDomWrapper_DefaultValue(TJsContext& context, TJsObject& object, JsHint hint, int attempt) {
    return TJsObject_DefaultValue(context, object, hint, attempt) || TJsDomWrapper_Of(&object);
}

// Lists added properties first and then the members. `cursor.host` stays 0 during the first part;
// afterwards it is the index of the next member to look at. After the member at index 0 it is 1,
// so later calls go straight to the members.
JsStringRef TJsDomWrapper_NextProperty(TJsContext& context, TJsObject& object,
                                       TJsPropertyCursor& cursor) {
    TJsDomWrapper* wrapper = TJsDomWrapper_Of(&object);
    if (!wrapper)
        return TJsObject_NextProperty(context, object, cursor);
    const Target target{context, *wrapper};
    if (!target.sameOrigin)
        return {};
    if (cursor.host == 0) {
        if (JsStringRef added = TJsObject_NextProperty(context, target.propertyObject(), cursor))
            return added;
    }
    const TVector<TDomMember>& members = wrapper->binding->state->host->members.all;
    while (cursor.host < members.size()) {
        const TDomMember& member = members[cursor.host++];
        // The table holds the members of all kinds, hence the first test. A name that was also
        // added has been listed in the first part and would otherwise appear twice.
        if (!member.kinds().has(wrapper->kind()) ||
            target.hasAdded(TJsName::Word(member.name.get())))
            continue;
        JsStringRef name = TJsString_NewFromAtom(member.name.get());
        // An empty name also marks the end of the list, so running out of memory has to be told
        // through the context.
        if (!name)
            TJsContext_Abort(context);
        return name;
    }
    return {};
}

}  // namespace

// Objects keep this class after they are severed, so none of these operations may count on a
// wrapper being there.
const TJsClass TJsDomWrapperClass{.className = TJsDomWrapper_ClassName,
                                  .get = TJsDomWrapper_Get,
                                  .put = TJsDomWrapper_Put,
                                  .readOnly = TJsDomWrapper_ReadOnly,
                                  .hasOwn = TJsDomWrapper_GetOwn,
                                  .remove = TJsDomWrapper_Delete,
                                  .defaultValue = TJsDomWrapper_DefaultValue,
                                  .nextProperty = TJsDomWrapper_NextProperty};
