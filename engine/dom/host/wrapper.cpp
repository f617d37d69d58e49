/*
 * Makes, finds and severs the script objects that stand for a frame's window and its nodes. A
 * binding gets its window wrapper as soon as it is made; other wrappers join its map on first
 * request and are found there by key afterwards. Object and record are made separately and joined
 * only once the record has its place, so running out of memory leaves no object pointing at a lost
 * record. Severing parts them again before the record is freed.
 */
#include "dom/host/wrapper.h"

#include <bit>

#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/host/script_host.h"
#include "dom/items/navigation.h"
#include "markup/doc_tree.h"
#include "script/script.h"

namespace {

// The prototype is that of the state's own environment, whichever script is running.
JsLocked NewObject(TJsContext& context, const TScriptDocState& state) {
    return TJsObject_New(context, JsLevel::Environment, TJsDomWrapperClass,
                         state.environment->prototype(JsBuiltin::Object));
}

// The key holds `name` as a bare pointer and is compared by address, so the record keeps a
// reference of its own. Without it a freed atom's address could come back as another name and
// match this key.
Owned<TJsDomWrapper> NewRecord(TDomBinding& binding, const TDomWrapperKey& key) {
    Owned<TJsDomWrapper> wrapper{TMem_New<TJsDomWrapper>()};
    if (wrapper) {
        wrapper->key = key;
        wrapper->binding = &binding;
        wrapper->keptName.reset(TAtom_Retain(key.name));
    }
    return wrapper;
}

// The object's lock passes to the record, and Sever gives it back. The kind is copied to the
// object because it is still asked for when `host` is null.
void Attach(TJsDomWrapper& wrapper, JsLocked object) {
    object->objectClass = &TJsDomWrapperClass;
    object->host = &wrapper;
    object->hostKind = static_cast<uint16_t>(wrapper.kind());
    wrapper.object = object.release();
}

void Sever(TJsDomWrapper& wrapper) {
    wrapper.object->host = nullptr;
    TJsObject_Unlock(wrapper.object);
}

}  // namespace

// Collection type, tag and plugin fields are left out, so two collections of one root that differ
// only in tag share a hash and are told apart by Equal.
uint64_t TDomWrapperKeyTraits::Hash(const TDomWrapperKey& key) {
    return std::bit_cast<uintptr_t>(key.node) + std::bit_cast<uintptr_t>(key.name) +
           std::bit_cast<uintptr_t>(key.attr) + static_cast<uint64_t>(key.kind);
}

TDomBinding* TScriptDocState_BindNode(TJsContext& context, TScriptDocState& state, TDomFrame& frame,
                                      TJsObject* global) {
    for (TDomBinding& binding : state.bindings) {
        if (binding.frame == &frame)
            return &binding;
    }
    JsLocked object = global ? TJsObject_Hold(global) : NewObject(context, state);
    TDomBinding* binding = object ? TList_Append(state.bindings, {&state, &frame}) : nullptr;
    if (binding && (binding->window = NewRecord(*binding, {.kind = HostKind::Window}))) {
        Attach(*binding->window, std::move(object));
        return binding;
    }
    // A binding without a window must not stay in the list: the next call would find it, and its
    // users follow `window` unchecked.
    if (binding)
        TList_Remove(state.bindings, binding);
    TJsContext_Abort(context);
    return nullptr;
}

TJsDomWrapper* TScriptDocState_FindOrMake(TJsContext& context, TDomBinding& binding,
                                          const TDomWrapperKey& key) {
    if (const auto* known = binding.wrappers.find(key))
        return known->get();
    JsLocked object = NewObject(context, *binding.state);
    Owned<TJsDomWrapper> record = NewRecord(binding, key);
    TJsDomWrapper* wrapper = record.get();
    if (!object || !wrapper || !binding.wrappers.set(key, std::move(record))) {
        TJsContext_Abort(context);
        return nullptr;
    }
    Attach(*wrapper, std::move(object));
    return wrapper;
}

TJsDomWrapper* TScriptDocState_NodeWrapper(TJsContext& context, TDomBinding& binding,
                                           TDocNode& node) {
    const HostKind kind = HostKind_OfNode(node);
    return TScriptDocState_FindOrMake(
        context, binding, {.kind = kind, .node = kind == HostKind::Document ? nullptr : &node});
}

TDomBinding& TDomBinding_Home(TJsContext& context, TDomBinding& binding) {
    TScriptDocState* home = binding.frame->domDocument->scriptSlot.state;
    return home && TJsDomWrapper_SameOrigin(context, *binding.window) ? home->ownBinding()
                                                                      : binding;
}

bool TJsDomWrapper_SameOrigin(const TJsContext& context, const TJsDomWrapper& wrapper) {
    const TDomFrame& accessor = *TScriptDocState_Of(context).frame;
    return &accessor == wrapper.binding->frame ||
           TDomOrigin_MayAccess(*accessor.self, *wrapper.binding->frame->self);
}

void TDomBinding_Sever(TDomBinding& binding, bool window) {
    // Sever reaches the object through the record, so this has to come before the map frees its
    // records.
    binding.wrappers.forEach([](const auto&, Owned<TJsDomWrapper>& wrapper) { Sever(*wrapper); });
    binding.wrappers.clear();
    binding.names = {};
    if (window) {
        Sever(*binding.window);
        binding.window.reset();
    }
}
