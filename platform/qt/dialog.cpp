/*
 * Shows each dialog as a layer that shades the screen, and keeps a list of the open ones with the
 * latest at the back. Open shows and places the layer, then lets the dialog fill itself in;
 * DoModal goes on to wait in a nested event loop. EndDialog stores the result, passes the focus
 * back, hides the layer and quits that loop, but does not delete the dialog. An empty result_
 * means that the dialog has not been ended since it was opened.
 */
#include "platform/dialog.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "platform/application.h"
#include "platform/qt/labels.h"
#include "platform/qt/look.h"
#include "platform/qt/native_window.h"
#include "platform/qt/screen_layer.h"
#include "platform/qt/scrolling_area.h"

namespace platform {
namespace {

constexpr int kTitleHeight = 24;
constexpr int kTitleIndent = 6;
constexpr int kOkWidth = 30;
constexpr int kOkMargin = 2;
constexpr int kBorder = 1;
constexpr int kBoxWidth = 320;
constexpr int kScreenMargin = 4;
constexpr QColor kShade{0, 0, 0, 70};

/// Shades the screen and shows the dialog's box on it.
class DialogLayer : public ScreenLayer {
public:
    DialogLayer(std::string_view caption, DialogStyle style)
        : style_{style}, title_{NewLabel(ToQt(caption))} {
        area->setParent(this);
        area->setAutoFillBackground(true);
        // A change in the content's layout reaches eventFilter as a LayoutRequest, which sizes the
        // box anew.
        area->widget()->installEventFilter(this);

        QPalette colors;
        colors.setColor(QPalette::WindowText, Qt::white);
        QFont bold;
        bold.setBold(true);
        title_->setParent(this);
        title_->setPalette(colors);
        title_->setFont(bold);
        title_->setVisible(style != DialogStyle::Bare);

        ok.setText("ok");
        ok.setFocusPolicy(Qt::NoFocus);
        ok.setVisible(style == DialogStyle::Box || style == DialogStyle::FullScreen);
    }

    // Sizes the box from its content, then lays out the title, button and scrolling area in it. In
    // a 400 x 300 layer, a titled box has 390 x 267 left for content; content 100 high gives a box
    // of 322 x 125, centred.
    void Place() {
        const int title = style_ == DialogStyle::Bare ? 0 : kTitleHeight;
        const int border = style_ == DialogStyle::FullScreen ? 0 : kBorder;
        const QMargins chrome{border, std::max(title, border), border, border};
        box_ = rect();
        if (style_ != DialogStyle::FullScreen) {
            // Minus one cancels the border, so bare content may fill the whole layer, with its
            // border just outside.
            const int margin = style_ == DialogStyle::Bare ? -kBorder : kScreenMargin;
            box_.setSize(ContentSize(size().shrunkBy(chrome + margin)).grownBy(chrome));
            box_.moveCenter(rect().center());
        }
        ok.setGeometry(QRect{box_.right() + 1 - kOkWidth, box_.top(), kOkWidth, title} -
                       (QMargins{} + kOkMargin));
        // isHidden reports an explicit hide even before the layer itself is shown; isVisible would
        // not.
        title_->setGeometry(box_.left() + kTitleIndent, box_.top(),
                            box_.width() - kTitleIndent - (ok.isHidden() ? 0 : kOkWidth), title);
        area->setGeometry(box_ - chrome);
        update();
    }

    QScrollArea* const area = NewScrollingArea();
    QToolButton ok{this};
    // Set while DoModal waits. It turns null by itself when the loop on DoModal's stack is gone.
    QPointer<QEventLoop> loop;

private:
    QSize ContentSize(QSize room) const {
        const QWidget* content = area->widget();
        const int wanted = style_ == DialogStyle::Bare ? content->sizeHint().width() : kBoxWidth;
        // The width is settled first because the height may depend on it.
        const int width = std::min(wanted, room.width());
        const int height = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                        : content->sizeHint().height();
        // The inner max keeps the upper bound from falling below zero, which std::clamp does not
        // allow.
        return {width, std::clamp(height, 0, std::max(0, room.height()))};
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            Place();
        return false;
    }

    void resizeEvent(QResizeEvent*) override { Place(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter{this};
        painter.fillRect(rect(), kShade);
        painter.fillRect(box_, kAccentColor);
    }

    DialogStyle style_;
    QLabel* title_;
    QRect box_;
};

std::unique_ptr<Window::Native> MakeDialogNative(std::string_view caption, DialogStyle style) {
    auto* layer = new DialogLayer{caption, style};
    return std::make_unique<Window::Native>(layer, layer->area->widget());
}

/// The focused button, or else the default button nearest to the focus.
QAbstractButton* ButtonForEnter(const Dialog& dialog) {
    const Window* window = dialog.Contains(Window::Focused()) ? Window::Focused() : &dialog;
    if (auto* button = qobject_cast<QPushButton*>(window->native().widget))
        return button;
    // The climb stops at the dialog at the latest. If that has no default button either, the null
    // result makes OnKeyDown call OnOK.
    while (window != &dialog && !window->native().defaultButton)
        window = window->Parent();
    return window->native().defaultButton;
}

}  // namespace

std::vector<Window*>& OpenDialogs() {
    static std::vector<Window*> dialogs;
    return dialogs;
}

std::function<void(Window&)>& DialogObserver() {
    static std::function<void(Window&)> observer;
    return observer;
}

Dialog::Dialog(std::string_view caption, DialogStyle style)
    : Window{&Screen(), MakeDialogNative(caption, style)}, caption_{caption} {
    native().as<DialogLayer>().FillScreen();
    QObject::connect(&native().as<DialogLayer>().ok, &QToolButton::clicked, &native(), [this] {
        // An edit that stores its text when it loses the focus must do so first.
        SetFocus();
        OnOK();
    });
}

Dialog::~Dialog() {
    // Takes a dialog that is still open off the list, so that no dangling pointer stays there.
    EndDialog(kDialogCancel);
}

Dialog* Dialog::Top() {
    return OpenDialogs().empty() ? nullptr : static_cast<Dialog*>(OpenDialogs().back());
}

void Dialog::Open() {
    ReleaseCapture();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
    result_.reset();
    // Noted before the focus moves into the dialog, for EndDialog to restore.
    native().returnFocus = Focused() ? &Focused()->native() : nullptr;
    OpenDialogs().push_back(this);
    auto& layer = native().as<DialogLayer>();
    BringToTop();
    Show();
    layer.Place();
    SetFocus();
    OnInitDialog();
    // OnInitDialog may already have ended the dialog.
    if (result_)
        return;
    // OnInitDialog may have changed the content, so the box is placed again.
    layer.Place();
    // A focus that OnInitDialog has set elsewhere is left as it is.
    if (Focused() == this) {
        layer.focusNextPrevChild(true);
        if (Window* first = Native::OwnerOf(layer.window()->focusWidget()))
            first->SetFocus();
    }
}

int Dialog::DoModal() {
    if (IsQuitting())
        return kDialogCancel;
    // A handler run by the loop may delete the dialog; after that no member may be touched.
    const QPointer<Native> alive{&native()};
    Open();
    if (!result_) {
        QEventLoop loop;
        native().as<DialogLayer>().loop = &loop;
        // Queued, so that the observer is called from within the running loop. The call is dropped
        // if the native object goes first.
        QMetaObject::invokeMethod(
            &native(), [this] { Notify(DialogObserver(), std::ref<Window>(*this)); },
            Qt::QueuedConnection);
        loop.exec();
    }
    if (!alive)
        return kDialogCancel;
    // Covers a loop that stopped without EndDialog. Otherwise the dialog is off the list and the
    // call leaves the stored result alone.
    EndDialog(kDialogCancel);
    return *result_;
}

void Dialog::ShowModeless() {
    Open();
    native().widget->repaint();
}

void Dialog::EndDialog(int result) {
    auto& dialogs = OpenDialogs();
    const auto place = std::find(dialogs.begin(), dialogs.end(), this);
    // A second call changes nothing: the first result stands.
    if (place == dialogs.end())
        return;
    result_ = result;
    // If A is open below B and ends first, B inherits A's returnFocus. Ending B then leads back to
    // where the focus was before A, not into A.
    if (const auto above = dialogs.erase(place); above != dialogs.end())
        (*above)->native().returnFocus = native().returnFocus;
    else if (native().returnFocus)
        native().returnFocus->owner->SetFocus();
    Show(false);
    if (QEventLoop* loop = native().as<DialogLayer>().loop)
        loop->quit();
}

bool Dialog::OnKeyDown(const Event& event) {
    if (event.key == Key::Escape) {
        OnCancel();
    } else if (event.key != Key::Enter) {
        return false;
    } else if (QAbstractButton* button = ButtonForEnter(*this)) {
        button->click();
    } else {
        SetFocus();
        OnOK();
    }
    return true;
}

}  // namespace platform
