/*
 * Turns a table of switches into check boxes, each tied to one bool of the preferences record by a
 * pointer to member, and adds lists for zoom and text size. Clicks and choices write to the record
 * at once; OnInitDialog goes the other way and replaces a zoom or text size that has no row.
 * Animations depend on images, so a click on the image box also updates the animation box.
 */
#include <algorithm>

#include "platform/form.h"
#include "shell/app/pref.h"
#include "shell/settings/option_pages.h"

namespace {

enum class Place { DefaultSetting, Below };

constexpr struct {
    std::string_view text;
    bool CBrowserPref::*setting;
    Place place;
} kSwitches[] = {
    {"Show images", &CBrowserPref::displayImage, Place::DefaultSetting},
    {"Enable animations", &CBrowserPref::animateImage, Place::DefaultSetting},
    {"Wrap content", &CBrowserPref::fitIntoPane, Place::DefaultSetting},
    {"Table", &CBrowserPref::displayTable, Place::Below},
    {"JavaScript", &CBrowserPref::runScripts, Place::Below},
    {"CSS", &CBrowserPref::useCss, Place::Below},
    {"Word wrap", &CBrowserPref::wordWrap, Place::Below},
    {"Plug-In", &CBrowserPref::usePlugin, Place::Below},
};

// A chosen row indexes this table directly, so kZoomNames must keep the same order. 100 stands
// first because an unknown zoom selects row 0.
constexpr int32_t kZooms[] = {100, 75, 50, 25};
constexpr std::string_view kZoomNames[] = {"100%", "75%", "50%", "25%"};
constexpr int32_t kFullSize = 100;
// The list runs from the largest size down.
constexpr std::string_view kTextSizeNames[] = {"Largest", "Large", "Medium", "Small", "Smallest"};

// The index counts steps down from Largest, so row 2, "Medium", is Largest minus 2.
// IndexOfTextSize is the inverse; both need consecutive enumerators.
TextSize TextSizeAt(int index) {
    return static_cast<TextSize>(static_cast<int>(TextSize::Largest) - index);
}

int IndexOfTextSize(TextSize size) {
    return static_cast<int>(TextSize::Largest) - static_cast<int>(size);
}

}  // namespace

qp_OptionView::qp_OptionView(platform::PropertySheet& sheet, CBrowserPref& pref)
    : COptionPage{sheet, "Display", pref} {
    for (const std::string_view name : kZoomNames)
        zoom_.Add(name);
    for (const std::string_view name : kTextSizeNames)
        textSize_.Add(name);
    zoom_.onChoose = [this](int index) { pref_.zoomPercentage = kZooms[index]; };
    textSize_.onChoose = [this](int index) { pref_.textSize = TextSizeAt(index); };

    platform::Form form{*this};
    platform::Form upper = form.Group("Default Setting");
    std::vector<platform::Window*> lower;
    for (const auto& row : kSwitches) {
        // The box lives on the heap, so the reference that its click handler keeps stays valid
        // when the vector grows.
        auto& box = *switches_.emplace_back(std::make_unique<platform::CheckBox>(*this, row.text));
        box.onClick = [this, &box, setting = row.setting] {
            pref_.*setting = box.IsChecked();
            if (setting == &CBrowserPref::displayImage)
                OnShowImages(box.IsChecked());
        };
        // OnInitDialog and OnShowImages use this pointer without a test, so the table must keep
        // its animateImage row.
        if (row.setting == &CBrowserPref::animateImage)
            animations_ = &box;
        if (row.place == Place::DefaultSetting)
            upper.Add(box);
        else
            lower.push_back(&box);
        if (row.setting == &CBrowserPref::fitIntoPane)
            upper.Field("Zoom :", zoom_).Field("Text Size :", textSize_);
    }
    // Two to a row, so that the page fits the smallest screen.
    for (size_t index = 0; index < lower.size(); index += 2) {
        // An odd count leaves a gap that the spacer fills: the five lower switches give two full
        // rows, then "Plug-In" beside the spacer.
        if (index + 1 < lower.size())
            form.Row({lower[index], lower[index + 1]});
        else
            form.Row({lower[index], &spacer_});
    }
}

void qp_OptionView::OnInitDialog() {
    for (size_t index = 0; index < std::size(kSwitches); ++index)
        switches_[index]->SetChecked(pref_.*kSwitches[index].setting);
    animations_->Enable(pref_.displayImage);

    const auto zoom = std::find(std::begin(kZooms), std::end(kZooms), pref_.zoomPercentage);
    if (zoom == std::end(kZooms))
        pref_.zoomPercentage = kFullSize;
    zoom_.Select(zoom == std::end(kZooms) ? 0 : static_cast<int>(zoom - std::begin(kZooms)));
    if (pref_.textSize < TextSize::Smallest || pref_.textSize > TextSize::Largest)
        pref_.textSize = TextSize::Medium;
    textSize_.Select(IndexOfTextSize(pref_.textSize));
}

// Images that are not shown cannot move either.
void qp_OptionView::OnShowImages(bool shown) {
    if (!shown) {
        // Showing images again only enables the box; animation stays off until the user ticks it.
        pref_.animateImage = false;
        animations_->SetChecked(false);
    }
    animations_->Enable(shown);
}
