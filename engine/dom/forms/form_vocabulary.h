// The small languages of form and frame attributes, and WML's input masks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "layout/canvas/control_request.h"

/// The kind of an INPUT with this TYPE; a text field for any unknown one.
FormControlKind TInputType_FromName(std::string_view type);

/// Nothing for any other word, such as SCROLLING="auto".
std::optional<bool> TAttr_ParseYesNo(std::string_view text);
/// False only for "no" and the number 0, as FRAMEBORDER wants it.
bool TAttr_ParseYesNoOrNumber(std::string_view text);

/// White space or a comma.
bool TChar_IsListSeparator(uint8_t c);

/// How many characters the mask asks for at least. Nothing for an invalid mask.
std::optional<size_t> TWmlFormat_CountChars(std::string_view mask);
/// Whether `value` fits the mask. An empty or invalid mask accepts anything.
bool TWmlInput_CheckFormat(std::string_view value, std::string_view mask);
