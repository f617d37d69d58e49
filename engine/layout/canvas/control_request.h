// How the engine creates, changes and reads native form controls.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/charset/charset.h"
#include "base/geometry/rect.h"
#include "base/strings/str_handle.h"
#include "layout/canvas/handles.h"

struct TFormControl;

enum class FormControlKind : int8_t {
    None = -1,
    Text,
    Password,
    Checkbox,
    Radio,
    Submit,
    Reset,
    File,
    Hidden,
    Image,
    Button,
    TextArea,
    Select,
    Option,
};

/// Describes a control for CreateFormControl, or an option for AddSelectOption.
/// The texts are valid only during the call.
struct THostControlCreateRequest {
    static constexpr int kNoMaxLength = -1;

    FormControlKind kind = FormControlKind::Text;
    std::string_view value;              ///< the initial text, or a button's label
    Charset charset = Charset::UsAscii;  ///< of every text that passes to or from the control
    THostPage* page = nullptr;
    THostWindow* window = nullptr;
    THostFont* font = nullptr;
    /// Characters of a text field or file input, rows of a select, pixels of a BUTTON element.
    int size = 0;
    int maxLength = kNoMaxLength;
    bool checked = false;
    int columns = 0;  ///< characters across a text area or select
    int rows = 0;     ///< lines of a text area
    bool multiple = false;
    bool disabled = false;
    bool readOnly = false;
    TFormControl* control = nullptr;  ///< what the host names in THostInput::control

    std::string_view optionText;
    bool optionSelected = false;
    TFormControl* option = nullptr;
};

/// What SetFormControlValue changes or GetFormControlValue reads, with the request fields used.
enum class ControlProperty {
    Text,            ///< set: text; get: result
    Bounds,          ///< bounds, in the page's coordinates
    Checked,         ///< flag
    OptionSelected,  ///< index, flag
    OptionText,      ///< index; set: text; get: result
    // The rest can only be set.
    Disabled,   ///< flag
    Refresh,    ///< changes nothing; the control is repainted
    ReadOnly,   ///< flag
    MaxLength,  ///< length
    SelectAll,
};

struct THostControlRequest {
    ControlProperty property = ControlProperty::Text;
    std::string_view text = {};
    TRect bounds = {};
    bool flag = false;
    int index = 0;
    int length = 0;
    TStrHandle result = nullptr;  ///< a new string, which the caller frees
    /// Get text: the control held characters that its character set lacks, which became '?'.
    bool lossy = false;
};
