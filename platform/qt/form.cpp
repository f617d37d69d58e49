/*
 * Arranges a window's controls in a column, from top to bottom in the order of the calls. A new
 * row goes in before the spacer at the end, if there is one, and the methods that add rows return
 * the form so that calls can be chained. Successive Field calls share one QFormLayout, which lines
 * up their labels, until a row of another kind ends it.
 */
#include "platform/form.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>

#include "platform/qt/labels.h"
#include "platform/qt/native_window.h"

namespace platform {
namespace {

constexpr int kMargin = 6;
constexpr int kGap = 4;
constexpr int kFillStretch = 1000;

/// The rows, and after them a spacer that takes the height that none of them wants.
QVBoxLayout* RowsOf(QWidget& widget, int margin, int gap) {
    // A second form on the same window goes on below the rows of the first and keeps their margins
    // and gap.
    if (auto* rows = qobject_cast<QVBoxLayout*>(widget.layout()))
        return rows;
    auto* rows = new QVBoxLayout{&widget};
    rows->setContentsMargins(margin, margin, margin, margin);
    rows->setSpacing(gap);
    rows->addStretch();
    return rows;
}

}  // namespace

struct Form::Native {
    // The index for the next row: with three rows and the spacer, the count is 4 and the row goes
    // in at 3.
    int End() const {
        const int count = rows->count();
        return count - (count > 0 && rows->itemAt(count - 1)->spacerItem() ? 1 : 0);
    }

    void AddRow(QWidget* widget, int stretch = 0) {
        rows->insertWidget(End(), widget, stretch);
        fields = nullptr;
    }

    template <typename Layout>
    Layout* AddLayout() {
        auto* layout = new Layout;
        rows->insertLayout(End(), layout);
        fields = nullptr;
        return layout;
    }

    Window& window;
    QVBoxLayout* rows;
    QFormLayout* fields = nullptr;
};

Form::Form(Window& window, Spacing spacing) {
    const bool spaced = spacing == Spacing::Dialog;
    QVBoxLayout* rows = RowsOf(*window.native().client, spaced ? kMargin : 0, spaced ? kGap : 0);
    native_ = std::make_shared<Native>(Native{window, rows});
}

Form& Form::Text(std::string_view text, Alignment align) {
    native_->AddRow(NewWrappingLabel(text, align));
    return *this;
}

Form& Form::Add(Window& control) {
    native_->AddRow(control.native().widget);
    return *this;
}

Form& Form::Fill(Window& control) {
    native_->AddRow(control.native().widget, kFillStretch);
    // The spacer would compete for the spare height. takeAt hands over the item, which then has to
    // be deleted here; a second Fill finds no spacer and deletes nothing.
    if (native_->End() < native_->rows->count())
        delete native_->rows->takeAt(native_->End());
    return *this;
}

Form& Form::Field(std::string_view label, Window& control, std::string_view unit) {
    return Field(label, {&control}, unit);
}

Form& Form::Field(std::string_view label, std::initializer_list<Window*> controls,
                  std::string_view unit) {
    if (!native_->fields) {
        auto* fields = native_->AddLayout<QFormLayout>();
        fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
        fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        fields->setLabelAlignment(Qt::AlignLeft);
        // Set only now, since AddLayout clears it.
        native_->fields = fields;
    }
    auto* row = new QHBoxLayout;
    native_->fields->addRow(NewLabel(ToQt(label)), row);
    for (Window* control : controls) {
        // The label is paired with a layout, not with a control, so Qt would not name the controls
        // after it.
        control->native().widget->setAccessibleName(ToQt(label));
        row->addWidget(control->native().widget, kFillStretch);
    }
    if (!unit.empty())
        row->addWidget(NewLabel(ToQt(unit)));
    row->addStretch();
    return *this;
}

Form& Form::Row(std::initializer_list<Window*> controls, Window* wide) {
    auto* row = native_->AddLayout<QHBoxLayout>();
    for (Window* control : controls)
        row->addWidget(control->native().widget, !wide || control == wide ? 1 : 0);
    return *this;
}

Form& Form::Buttons(std::initializer_list<Button*> buttons) {
    auto* row = native_->AddLayout<QHBoxLayout>();
    row->addStretch();
    for (Button* button : buttons)
        row->addWidget(button->native().widget);
    if (buttons.size() > 0)
        native_->window.native().defaultButton =
            &(*buttons.begin())->native().as<QAbstractButton>();
    return *this;
}

Form Form::Group(std::string_view title) {
    auto* box = new QGroupBox{ToLiteralLabel(title)};
    native_->AddRow(box);
    // Without the spacer below its rows, the frame is only as high as they are.
    QVBoxLayout* rows = RowsOf(*box, kGap, kGap);
    delete rows->takeAt(rows->count() - 1);
    // The group has rows of its own but the same window, so Buttons called on it sets that
    // window's default button.
    return Form{std::make_shared<Native>(Native{native_->window, rows})};
}

}  // namespace platform
