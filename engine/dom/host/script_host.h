// What the script engine keeps for the whole browser, and for each document that runs scripts.
#pragma once

#include "dom/host/members.h"
#include "dom/host/script_dialog.h"
#include "dom/host/script_engine.h"
#include "dom/host/timers.h"
#include "dom/host/wrapper.h"
#include "script/vm/function.h"

/// The owner of a document's environment.
struct TScriptDocState : TJsHostData {
    TScriptHost* host = nullptr;
    TJsEnvironment* environment = nullptr;
    TDomFrame* frame = nullptr;
    TList<TDomBinding> bindings{};  ///< the first is that of its own frame
    /// The function objects of methods, by their data; locked.
    THashMap<const TJsHostData*, TJsObject*> functions{};

    /// A document asks the user one thing at a time, and only the script that asked is answered.
    TScriptDialog dialog{};
    TJsContext* dialogAsker = nullptr;

    TDomBinding& ownBinding() const { return *TList_First(bindings); }
};

struct TScriptHost {
    TBrowser* browser = nullptr;
    TJsRuntime runtime;  ///< shared by the documents of all windows
    TDomMembers members;
    TList<TScriptDocState> states;
    TDomTimerList timers;

    TNavigatorInfo navigator;
    ScopedStr userAgent;
    ScopedStr language;
    ScopedStr platform;
};

/// The state of the document whose script, handler or timer the context runs.
inline TScriptDocState& TScriptDocState_Of(const TJsContext& context) {
    return static_cast<TScriptDocState&>(*context.environment.owner);
}

/// The running document's one function object for `desc.data`. Undefined after an abort.
TJsValue TScriptDocState_NativeFunction(TJsContext& context, const TJsNativeDesc& desc);

/// Withdraws the state's question to the user, if any, and forgets the answer.
void TScriptDocState_EndDialog(TScriptDocState& state);

/// An idle context with that name, which must be a constant. Null when out of memory.
TJsContext* TScriptHost_NewContext(TJsEnvironment& environment, std::string_view name);
/// Frees a context, running or not. If it failed, one line of debug output says why.
void TScriptHost_EndContext(TJsContext* context);
using ScopedHostContext = Scoped<TJsContext, TScriptHost_EndContext>;

/// Marks, in every state, the collections of a frame whose tree has lost or gained an option as
/// having to be found again.
void TScriptHost_ResetCollections(TScriptHost& host, const TDomFrame& frame);
