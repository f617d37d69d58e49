// The String methods that take a separator or a pattern. Private to the built-ins.
#pragma once

#include "script/vm/native.h"

void TJsString_Split(TJsContext& context, TJsArgs args);
void TJsString_Replace(TJsContext& context, TJsArgs args);
void TJsString_Match(TJsContext& context, TJsArgs args);
void TJsString_Search(TJsContext& context, TJsArgs args);
