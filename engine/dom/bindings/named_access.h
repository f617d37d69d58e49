// The names and indexes that no table holds: a form's controls, a window's frames, and so on.
#pragma once

#include "dom/bindings/access.h"

/// Undefined when the name means nothing here. Of another origin, only frames are found.
TJsValue TJsDomWrapper_GetNamedOrIndexed(const TDomScope& scope, TJsName name, bool sameOrigin);

/// The wrapper that serves a name: a list of options lends "selectedIndex" from its select.
TJsDomWrapper* TJsDomWrapper_ForName(TJsContext& context, TJsDomWrapper* wrapper, TJsName name);

/// An entry of navigator.plugins, of navigator.mimeTypes or of a plug-in; undefined for none.
TJsValue TJsPlugins_Item(const TDomScope& scope, TJsName name);

/// A method that the plug-in of an EMBED, OBJECT or APPLET publishes; undefined for none.
TJsValue TPluginObject_GetMethod(const TDomScope& scope, TJsName name);

/// The running document's `Image` constructor.
TJsValue TJsImage_Constructor(TJsContext& context);
