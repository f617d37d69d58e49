/*
 * Provides the message box and the file chooser. MessageBox runs a MessageDialog and translates
 * its result into an answer, while ChooseFileToOpen sets up Qt's own file dialog and turns the
 * chosen host path into a device path. Both run the dialog modally, so the caller goes on only
 * when it has ended.
 */
#include <QApplication>
#include <QFileDialog>
#include <QStyle>

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "platform/qt/native_window.h"
#include "port/device_paths.h"

namespace platform {
namespace {

Picture PictureOf(BoxIcon icon) {
    constexpr QSize kIconSize{28, 28};
    const auto standard = [&](QStyle::StandardPixmap name) {
        // The ratio of 1.0 keeps the image within 28 by 28 pixels whatever the scale of the
        // screen.
        return FromQt(QApplication::style()->standardIcon(name).pixmap(kIconSize, 1.0).toImage());
    };
    switch (icon) {
    case BoxIcon::Stop: return standard(QStyle::SP_MessageBoxCritical);
    case BoxIcon::Question: return standard(QStyle::SP_MessageBoxQuestion);
    case BoxIcon::Exclamation: return standard(QStyle::SP_MessageBoxWarning);
    case BoxIcon::Information: return standard(QStyle::SP_MessageBoxInformation);
    case BoxIcon::None: break;
    }
    return {};
}

/// Ends with kDialogOk for the first button and kDialogCancel for the second.
class MessageDialog : public Dialog {
public:
    // Line breaks at the end of the text are cut. "Done\r\n" keeps 3 + 1 = 4 characters; in a text
    // of nothing but breaks the search gives npos, and npos + 1 wraps to 0.
    MessageDialog(std::string_view text, std::string_view caption, BoxStyle style)
        : Dialog{caption, DialogStyle::Question},
          style_{style},
          icon_{*this, PictureOf(style.icon)},
          text_{*this, text.substr(0, text.find_last_not_of("\r\n") + 1)} {
        // Every style gets the same form, in which the unused parts are hidden.
        icon_.Show(style.icon != BoxIcon::None);
        second_.Show(style.buttons != BoxButtons::Ok);
        Form{*this}.Row({&icon_, &text_}, &text_).Buttons({&first_, &second_});
    }

private:
    void OnInitDialog() override {
        (style_.secondIsDefault && second_.IsShown() ? second_ : first_).SetFocus();
    }

    // Declared before the buttons, because their initialisers read it.
    BoxStyle style_;
    PictureBox icon_;
    Label text_;
    Button first_{*this, style_.buttons == BoxButtons::YesNo ? "Yes" : "OK", [this] { OnOK(); }};
    Button second_{*this, style_.buttons == BoxButtons::YesNo ? "No" : "Cancel",
                   [this] { OnCancel(); }};
};

// Labels and patterns alternate: "Text (*.txt)|*.txt,*.log|All|*.*" gives "Text (*.txt *.log)" and
// "All (*)". A label without patterns at the end is ignored.
QStringList NameFilters(std::string_view filter) {
    const QStringList parts = ToQt(filter).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // To Qt, "*.*" would leave out names without a dot.
        const QString patterns = QString{parts[i + 1]}.replace("*.*", "*").replace(',', ' ');
        filters << parts[i].section('(', 0, 0).trimmed() + " (" + patterns + ')';
    }
    return filters;
}

/// A handheld's open dialog has neither the desktop's places nor its folder buttons, and the rest
/// fits a screen 240 pixels wide.
void FitToSmallScreen(QFileDialog& dialog) {
    // These are the object names of Qt's own widgets; one that is not found is skipped.
    for (const char* name : {"sidebar", "newFolderButton", "detailModeButton", "listModeButton"}) {
        if (auto* part = dialog.findChild<QWidget*>(name))
            part->hide();
    }
    dialog.setLabelText(QFileDialog::FileName, "Name :");
    dialog.setLabelText(QFileDialog::FileType, "Type :");
}

}  // namespace

BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxStyle style) {
    const bool first = MessageDialog{text, caption, style}.DoModal() == kDialogOk;
    if (style.buttons == BoxButtons::YesNo)
        return first ? BoxAnswer::Yes : BoxAnswer::No;
    // Any end other than the first button counts as Cancel, except in a box that has only OK.
    return first || style.buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

std::optional<std::string> ChooseFileToOpen(std::string_view filter) {
    // The window that held the pointer hears of its loss before the dialog takes over.
    Window::ReleaseCapture();
    QFileDialog dialog{Screen().native().widget, "Open"};
    // FitToSmallScreen needs a dialog made of widgets; a native one would not have these parts.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(filter));
    FitToSmallScreen(dialog);
    if (const auto documents = device::HostPath("/My Documents", device::Access::Read))
        dialog.setDirectory(ToQt(documents->string()));
    // Asked before exec, so that no new event loop starts while the others unwind.
    if (IsQuitting() || dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return DevicePathOf(FromQt(dialog.selectedFiles().front()));
}

}  // namespace platform
