// Event objects, and running a handler with one. These are entries of TScriptEngineFuncs.
#pragma once

#include "dom/host/script_engine.h"

TJsObject* TScriptEngine_NewEventObject(TScriptSlot& slot, const TDomEvent& event);
TJsContext* TScriptEngine_StartHandler(TScriptSlot& slot, const TScriptHandlerCall& call);
bool TScriptEngine_FinishHandler(TScriptSlot& slot, TJsContext* context);
