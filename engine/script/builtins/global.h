#pragma once

#include <string_view>

struct TJsContext;
struct TJsEnvironment;
struct TJsObject;

/// Makes the environment's global object with the whole standard library, working in any context of
/// that environment. Null when memory runs out; the environment is then only fit to be destroyed.
///
/// A host may then give the object a class of its own. Variables that are stored in the object
/// itself are read and written by their bare names without that class being asked.
[[nodiscard]] TJsObject* TJsEnvironment_InitGlobals(TJsEnvironment& environment,
                                                    TJsContext& context);

/// The "prototype" of the global property of that name as scripts have left it, or null when
/// either is no object. The engine's own errors take theirs from here.
TJsObject* TJsEnvironment_GetPrototype(TJsContext& context, std::string_view name);
