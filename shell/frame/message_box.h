#pragma once

#include "platform/dialog.h"
#include "platform/text.h"

inline constexpr platform::BoxStyle kStopBox{.icon = platform::BoxIcon::Stop};
inline constexpr platform::BoxStyle kWarningBox{.icon = platform::BoxIcon::Exclamation};
inline constexpr platform::BoxStyle kInformationBox{.icon = platform::BoxIcon::Information};
inline constexpr platform::BoxStyle kYesNoBox{platform::BoxButtons::YesNo};
inline constexpr platform::BoxStyle kOkCancelBox{platform::BoxButtons::OkCancel,
                                                 platform::BoxIcon::Question};

/// Shows the first 240 characters of the text. True for OK or Yes.
inline bool Shell_MessageBox(std::string_view text, std::string_view caption,
                             platform::BoxStyle style) {
    constexpr size_t kLongestText = 240;
    const platform::BoxAnswer answer =
        platform::MessageBox(platform::FirstCharacters(text, kLongestText), caption, style);
    return answer == platform::BoxAnswer::Ok || answer == platform::BoxAnswer::Yes;
}

/// Tells the user that a file could not be read.
inline void Shell_ReportUnreadable() {
    Shell_MessageBox("Cannot open file.", "File Read Error", kStopBox);
}

/// Tells the user that a file could not be deleted.
inline void Shell_ReportUndeletable() {
    Shell_MessageBox("Cannot delete file.", "File Delete Error", kStopBox);
}

/// Tells the user that a file could not be written.
inline void Shell_ReportUnwritable() {
    Shell_MessageBox("Cannot save file.", "File Write Error", kStopBox);
}
