// The script engine as documents see it: one table of entry points, a record in the engine and a
// slot in each document.
#pragma once

#include <string_view>

#include "base/status.h"

struct TBrowser;
struct TContentEngine;
struct TDocNode;
struct TDomEvent;
struct TDomFrame;
struct TJsContext;
struct TJsEnvironment;
struct TJsObject;
struct TScriptDocState;
struct TScriptHost;

/// What `navigator` and `screen` tell scripts.
struct TNavigatorInfo {
    std::string_view appCodeName = "Mozilla";
    std::string_view appName = "Ombrel Brimlark";
    std::string_view appVersion = "3.0";
    int width = 240;
    int height = 320;
    int availTop = 0;
    int availLeft = 0;
    int availWidth = 240;
    int availHeight = 320;
    int colorDepth = 32;
    int pixelDepth = 32;
};

/// In TDomDocument.
struct TScriptSlot {
    TContentEngine* engine = nullptr;
    TJsEnvironment* environment = nullptr;  ///< null until a script needs it
    TJsContext* pendingContext = nullptr;   ///< of the SCRIPT that the parser waits for
    TScriptDocState* state = nullptr;       ///< lives as long as the environment
};

/// An event handler that is about to run: a function, or else the text of an attribute.
struct TScriptHandlerCall {
    TJsObject* function = nullptr;
    std::string_view text{};
    int line = 1;
    TDocNode* node = nullptr;  ///< whose handler it is
    const TDomEvent* event = nullptr;
    TJsObject* eventObject = nullptr;
};

/// False and null mean that memory ran out, and then nothing has changed.
struct TScriptEngineFuncs {
    bool (*init)(TContentEngine& engine, const TNavigatorInfo& navigator);
    bool (*setUserAgent)(TContentEngine& engine, std::string_view text);
    bool (*setLanguage)(TContentEngine& engine, std::string_view text);
    bool (*setPlatform)(TContentEngine& engine, std::string_view text);
    void (*fin)(TContentEngine& engine);
    /// The frame's document has gone; with `destroyed`, the frame too.
    void (*frameGone)(TContentEngine& engine, TDomFrame& frame, bool destroyed);

    bool (*createEnvironment)(TScriptSlot& slot, TDomFrame& frame);
    /// A context that runs the text in the coming ticks. Null also after a syntax error.
    TJsContext* (*compile)(TScriptSlot& slot, std::string_view text, int line);
    /// One time slice for all scripts and, unless the parser is waiting, for the timers.
    Millis (*tick)(TScriptSlot& slot, bool parserWaits);
    /// Frees a context, running or not, and reports how it failed if it did. Null is ignored.
    void (*endContext)(TScriptSlot& slot, TJsContext* context);
    /// Leaves the slot without an environment.
    void (*destroyEnvironment)(TScriptSlot& slot);
    /// The object is locked once.
    TJsObject* (*newEventObject)(TScriptSlot& slot, const TDomEvent& event);
    /// Makes a host object a plain one and drops a lock.
    void (*detachObject)(TScriptSlot& slot, TJsObject* object);
    TJsContext* (*startHandler)(TScriptSlot& slot, const TScriptHandlerCall& call);
    /// Ends a handler's context. True when it returned the boolean false.
    bool (*finishHandler)(TScriptSlot& slot, TJsContext* context);
    bool (*isRunning)(TScriptSlot& slot, TJsContext* context);
    void (*unlockObject)(TScriptSlot& slot, TJsObject* object);
};

/// In TBrowser.
struct TContentEngine {
    TBrowser* browser = nullptr;
    const TScriptEngineFuncs* funcs = nullptr;
    TScriptHost* host = nullptr;  ///< from `init` to `fin`
};

/// Binds the record to the browser and to the script engine's table; `init` comes next.
void TScriptEngine_Register(TContentEngine& engine, TBrowser& browser);
