// The script engine (ECMAScript 3) as a host sees it.
//
//   value/     values, strings, conversions, operators
//   heap/      objects, their properties and class tables, the collector
//   vm/        runtime, environments, contexts, functions, natives, the interpreter
//   compiler/  lexer, parser, code objects
//   regexp/    pattern compiler and matcher
//   builtins/  the standard library
//
// Scripts run in slices and nothing recurses into the interpreter: an operation that needs script
// code, or an answer from the host, returns unfinished and is run again.
#pragma once

#include "script/builtins/array.h"
#include "script/builtins/error.h"
#include "script/builtins/global.h"
#include "script/heap/object.h"
#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/native.h"
#include "script/vm/runtime.h"
