/*
 * Wraps Qt widgets as the platform's controls. Constructors hand a new widget to Window, and the
 * interactive controls connect its signals to callback members such as onClick, called through
 * Notify. Setters that could set off a reported signal in a spin, scroll bar or tab strip raise
 * the native part's `quiet` flag while they work, and the handlers check it, so owners hear of the
 * user's actions but not of their own calls. Marked buttons and greying scroll bars are Qt
 * subclasses that change how the widget is drawn and how it takes input.
 */
#include "platform/controls.h"

#include <type_traits>

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QTabBar>

#include "platform/qt/labels.h"
#include "platform/qt/native_window.h"

namespace platform {
namespace {

/// A check box or radio button that can show either mark; a passive one is checked only by its
/// owner.
template <typename Base>
class MarkedButton : public Base {
public:
    MarkedButton(CheckMark mark, Toggling toggling) : mark_{mark}, toggling_{toggling} {
        // Qt would otherwise uncheck the other radio buttons of the same parent, and would not let
        // a checked one be cleared; here the owner decides both.
        if constexpr (std::is_same_v<Base, QRadioButton>)
            this->setAutoExclusive(false);
    }

    void SetMark(CheckMark mark) {
        if (mark == mark_)
            return;
        mark_ = mark;
        this->updateGeometry();
        this->update();
    }
    CheckMark mark() const { return mark_; }

protected:
    // Qt calls this on a click, before it emits clicked. With Toggling::ByOwner the state stays as
    // it was, but onClick still runs and may set it.
    void nextCheckState() override {
        if (toggling_ == Toggling::Itself)
            Base::nextCheckState();
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter{this};
        // Both base classes fill the same kind of option, so either can be drawn with the other's
        // mark.
        QStyleOptionButton option;
        this->initStyleOption(&option);
        painter.drawControl(
            mark_ == CheckMark::Round ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
    }

private:
    CheckMark mark_;
    Toggling toggling_;
};

using MarkedCheckBox = MarkedButton<QCheckBox>;
using MarkedRadioButton = MarkedButton<QRadioButton>;

/// A bar whose page covers its whole range is of no use: it shows grey arrows and no thumb, and
/// takes no pointer or key, whether or not the window is enabled.
class GreyingScrollBar : public QScrollBar {
public:
    explicit GreyingScrollBar(Qt::Orientation orientation) : QScrollBar{orientation} {}

    void SetFull(bool full) {
        if (full == full_)
            return;
        full_ = full;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!full_) {
            QScrollBar::paintEvent(event);
            return;
        }
        QPainter painter{this};
        QStyleOptionSlider option;
        initStyleOption(&option);
        // The groove as ever, the arrows in the grey of disabled text, and no thumb.
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            option.palette.setColor(QPalette::Active, role,
                                    option.palette.color(QPalette::Disabled, role));
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
        option.subControls = QStyle::SubControls{QStyle::SC_All} & ~QStyle::SC_ScrollBarSlider;
        option.activeSubControls = QStyle::SC_None;
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }
    bool event(QEvent* event) override {
        if (full_) {
            // Returning true keeps QScrollBar from acting on the event, while ignore() lets Qt
            // offer it to the parent.
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::Wheel: event->ignore(); return true;
            default: break;
            }
        }
        return QScrollBar::event(event);
    }

private:
    bool full_ = false;
};

// A spin box reduced to its two arrows: the line edit is hidden, while QSpinBox still keeps the
// value and its range.
class Arrows : public QSpinBox {
public:
    Arrows() {
        constexpr int kWidth = 18;
        lineEdit()->hide();
        setFixedWidth(kWidth);
    }
};

}  // namespace

Label::Label(Window& parent, std::string_view text, Alignment align)
    : Window{&parent, std::make_unique<Native>(NewWrappingLabel({}, align))} {
    // The widget starts empty so that SetText() fills both it and text_.
    SetText(text);
}

void Label::SetText(std::string_view text) {
    // The original is kept apart, because the widget's text has breaks added.
    text_ = text;
    native().as<QLabel>().setText(WithBreaksInLongWords(text));
}

PictureBox::PictureBox(Window& parent, const Picture& picture)
    : Window{&parent, MakeNative<QLabel>()} {
    // copy() takes the pixels as they are now, so later drawing into the Picture, whose copies
    // share pixels, does not reach the box.
    native().as<QLabel>().setPixmap(QPixmap::fromImage(ToQt(picture).copy()));
    native().as<QLabel>().setAlignment(Qt::AlignCenter);
}

Button::Button(Window& parent, std::string_view text, std::function<void()> clicked)
    : Button{parent, MakeNative<QPushButton>(), text} {
    onClick = std::move(clicked);
}

// Shared by push buttons, check boxes and radio buttons; the widget must be a QAbstractButton, or
// the casts here do not hold.
Button::Button(Window& parent, std::unique_ptr<Native> widget, std::string_view text)
    : Window{&parent, std::move(widget)} {
    SetText(text);
    // Qt emits clicked for the user's clicks but not for setChecked(), so no quiet flag is needed
    // here.
    QObject::connect(&native().as<QAbstractButton>(), &QAbstractButton::clicked, &native(),
                     [this] { Notify(onClick); });
}

void Button::SetText(std::string_view text) {
    native().as<QAbstractButton>().setText(ToLiteralLabel(text));
}

std::string Button::Text() const {
    return FromLiteralLabel(native().as<QAbstractButton>().text());
}

CheckBox::CheckBox(Window& parent, std::string_view text, Toggling toggling)
    : CheckBox{parent, std::make_unique<Native>(new MarkedCheckBox{CheckMark::Box, toggling}),
               text} {}

CheckBox::CheckBox(Window& parent, std::unique_ptr<Native> widget, std::string_view text)
    : Button{parent, std::move(widget), text} {}

void CheckBox::SetChecked(bool checked) {
    native().as<QAbstractButton>().setChecked(checked);
}

bool CheckBox::IsChecked() const {
    return native().as<QAbstractButton>().isChecked();
}

void CheckBox::SetMark(CheckMark mark) {
    QWidget* widget = native().widget;
    // The two marked classes are unrelated instances of one template, so each is tried in turn. A
    // widget of neither kind is left alone, and Mark() reports Box for it.
    if (auto* box = dynamic_cast<MarkedCheckBox*>(widget))
        box->SetMark(mark);
    else if (auto* radio = dynamic_cast<MarkedRadioButton*>(widget))
        radio->SetMark(mark);
}

CheckMark CheckBox::Mark() const {
    const QWidget* widget = native().widget;
    if (const auto* box = dynamic_cast<const MarkedCheckBox*>(widget))
        return box->mark();
    if (const auto* radio = dynamic_cast<const MarkedRadioButton*>(widget))
        return radio->mark();
    return CheckMark::Box;
}

// A click only reports to onClick; the owner checks this button and clears the others.
RadioButton::RadioButton(Window& parent, std::string_view text)
    : CheckBox{parent,
               std::make_unique<Native>(new MarkedRadioButton{CheckMark::Round, Toggling::ByOwner}),
               text} {}

ProgressBar::ProgressBar(Window& parent) : Window{&parent, MakeNative<QProgressBar>()} {
    native().as<QProgressBar>().setTextVisible(false);
}

void ProgressBar::SetProgress(int64_t done, int64_t total) {
    constexpr int kSteps = 1000;
    auto& bar = native().as<QProgressBar>();
    // A range of 0 to 0 makes Qt show a busy bar, used while the total is unknown or zero.
    bar.setRange(0, total > 0 ? kSteps : 0);
    // Scaled to 1000 steps because Qt's bar holds an int while the counts are 64-bit: 1 of 3 gives
    // 333. Counts below 0 or past the total stop at the ends.
    if (total > 0)
        bar.setValue(qRound(std::clamp(static_cast<double>(done) / total, 0.0, 1.0) * kSteps));
}

Spin::Spin(Window& parent, int lowest, int highest) : Window{&parent, MakeNative<Arrows>()} {
    native().as<Arrows>().setRange(lowest, highest);
    QObject::connect(&native().as<Arrows>(), &QSpinBox::valueChanged, &native(), [this](int value) {
        if (!native().quiet)
            Notify(onChange, value);
    });
}

void Spin::SetPosition(int position) {
    // The rollback restores the former value, not plain false, so these setters can nest.
    const QScopedValueRollback quiet{native().quiet, true};
    native().as<Arrows>().setValue(position);
}

int Spin::Position() const {
    return native().as<Arrows>().value();
}

ScrollBar::ScrollBar(Window& parent, Axis axis)
    : Window{&parent, std::make_unique<Native>(new GreyingScrollBar{
                          axis == Axis::Vertical ? Qt::Vertical : Qt::Horizontal})},
      axis_{axis} {
    auto& bar = native().as<QScrollBar>();
    // The value changes only when the program sets it; the thumb alone follows a drag.
    bar.setTracking(false);
    // Each request puts the thumb back before it is reported, so that what the owner sets then
    // is what stays.
    auto report = [this](ScrollCode code) {
        auto& bar = native().as<QScrollBar>();
        // Qt has moved the thumb but not yet the value. At value 10 with a step of 1, requested is
        // 11 and the thumb returns to 10; onScroll gets 11, and the bar stays at 10 unless the
        // owner sets a position.
        const int requested = bar.sliderPosition();
        bar.setSliderPosition(bar.value());
        if (!native().quiet)
            Notify(onScroll, code, requested);
    };
    QObject::connect(&bar, &QAbstractSlider::actionTriggered, &native(),
                     [this, report](int action) {
                         auto& bar = native().as<QScrollBar>();
                         switch (action) {
                         case QAbstractSlider::SliderSingleStepSub:
                             report(ScrollCode::LineUp);
                             break;
                         case QAbstractSlider::SliderSingleStepAdd:
                             report(ScrollCode::LineDown);
                             break;
                         case QAbstractSlider::SliderPageStepSub: report(ScrollCode::PageUp); break;
                         case QAbstractSlider::SliderPageStepAdd:
                             report(ScrollCode::PageDown);
                             break;
                         // Other actions, such as a jump to either end, are undone without a
                         // report.
                         default: bar.setSliderPosition(bar.value()); break;
                         }
                     });
    // Does not use report(), which would pull the thumb back from under the pointer during the
    // drag.
    QObject::connect(&bar, &QAbstractSlider::sliderMoved, &native(), [this](int position) {
        if (!native().quiet)
            Notify(onScroll, ScrollCode::ThumbTrack, position);
    });
    QObject::connect(&bar, &QAbstractSlider::sliderReleased, &native(),
                     [report] { report(ScrollCode::ThumbPosition); });
}

// The maximum is the last unit of the content, not the last position: for 0 to 99 with a page of
// 10, the thumb stops at 90. If the page exceeds the range, the only position left is the minimum.
void ScrollBar::SetValues(int minimum, int maximum, int page, int position) {
    minimum_ = minimum;
    maximum_ = maximum;
    page_ = page;
    // The range must be set before the value, which Qt clamps to it; either may change the value,
    // so both are done quietly.
    const QScopedValueRollback quiet{native().quiet, true};
    auto& bar = native().as<QScrollBar>();
    bar.setRange(minimum, std::max(minimum, maximum - std::max(page - 1, 0)));
    bar.setPageStep(std::max(page, 0));
    bar.setValue(position);
    native().as<GreyingScrollBar>().SetFull(IsFull());
}

bool ScrollBar::IsFull() const {
    // Both ends count, so 0 to 9 is ten units: a page of 10 is full and one of 9 is not. The
    // 64-bit subtraction cannot overflow at extreme limits. The given limits are used because the
    // Qt bar holds only the shortened range.
    return int64_t{page_} > int64_t{maximum_} - minimum_;
}

void ScrollBar::SetPosition(int position) {
    // Qt clamps the position to the range that SetValues() left.
    const QScopedValueRollback quiet{native().quiet, true};
    native().as<QScrollBar>().setValue(position);
}

int ScrollBar::Position() const {
    return native().as<QScrollBar>().value();
}

TabStrip::TabStrip(Window& parent) : Window{&parent, MakeNative<QTabBar>()} {
    auto& bar = native().as<QTabBar>();
    bar.setExpanding(false);
    // The strip takes focus from the Tab key but not from a click.
    bar.setFocusPolicy(Qt::TabFocus);
    bar.setAutoFillBackground(true);
    QObject::connect(&bar, &QTabBar::currentChanged, &native(), [this](int index) {
        if (!native().quiet)
            Notify(onSelect, index);
    });
}

void TabStrip::Insert(int index, std::string_view text) {
    // The first tab inserted becomes current, and Qt signals that as if the user had chosen it.
    const QScopedValueRollback quiet{native().quiet, true};
    native().as<QTabBar>().insertTab(index, ToLiteralLabel(text));
}

void TabStrip::Remove(int index) {
    // Removing the current tab makes Qt select another without onSelect being called; the owner
    // asks Selection() afterwards.
    const QScopedValueRollback quiet{native().quiet, true};
    native().as<QTabBar>().removeTab(index);
}

int TabStrip::Count() const {
    return native().as<QTabBar>().count();
}

void TabStrip::SetTabText(int index, std::string_view text) {
    native().as<QTabBar>().setTabText(index, ToLiteralLabel(text));
}

void TabStrip::Select(int index) {
    const QScopedValueRollback quiet{native().quiet, true};
    native().as<QTabBar>().setCurrentIndex(index);
}

int TabStrip::Selection() const {
    // -1 when the strip has no tabs.
    return native().as<QTabBar>().currentIndex();
}

}  // namespace platform
