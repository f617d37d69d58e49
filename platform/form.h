#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/controls.h"

namespace platform {

enum class Spacing {
    Dialog,  ///< Margins and gaps.
    Bands,   ///< None: the bars and the view of a frame.
};

/// Lays a window's children out from top to bottom, and keeps them so at any size. A hidden child
/// takes no room. The arrangement stays when the Form is gone; another Form on the same window
/// continues it.
///
///     Form form{*this};
///     form.Text("Select location to save to.").Field("Name :", name_).Field("Size :", size_,
///     "byte"); form.Group("Proxy").Add(useProxy_).Field("Port :", port_); form.Buttons({&save_,
///     &cancel_});
class Form {
public:
    explicit Form(Window& window, Spacing spacing = Spacing::Dialog);

    Form& Text(std::string_view text, Alignment align = Alignment::Left);
    /// A row of its own.
    Form& Add(Window& control);
    /// A row that takes the height left over.
    Form& Fill(Window& control);
    /// Behind a label. The labels of consecutive fields line up.
    Form& Field(std::string_view label, Window& control, std::string_view unit = {});
    Form& Field(std::string_view label, std::initializer_list<Window*> controls,
                std::string_view unit = {});
    /// Side by side. `wide` takes the width left over; without it, all share.
    Form& Row(std::initializer_list<Window*> controls, Window* wide = nullptr);
    /// At the right. In a dialog, Enter presses the first.
    Form& Buttons(std::initializer_list<Button*> buttons);
    /// A titled frame, filled through the Form that is answered, and only as high as its rows.
    Form Group(std::string_view title);

private:
    struct Native;
    explicit Form(std::shared_ptr<Native> native) : native_{std::move(native)} {}
    std::shared_ptr<Native> native_;
};

}  // namespace platform
