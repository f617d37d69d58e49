#include "platform/edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

#include "platform/qt/native_window.h"

namespace platform {
namespace {

QLineEdit* LineOf(const Window& field) {
    if (const auto* box = qobject_cast<QComboBox*>(field.native().widget))
        return box->lineEdit();
    return qobject_cast<QLineEdit*>(field.native().widget);
}

QPlainTextEdit* AreaOf(const Window& field) {
    return qobject_cast<QPlainTextEdit*>(field.native().widget);
}

/// For the operations that both kinds of widget spell alike.
template <typename Operation>
void WithEditor(const Window& field, Operation operation) {
    if (QLineEdit* line = LineOf(field))
        operation(*line);
    else if (QPlainTextEdit* area = AreaOf(field))
        operation(*area);
}

int LengthOf(const Window& field) {
    if (const QPlainTextEdit* area = AreaOf(field))
        return area->document()->characterCount() - 1;
    return LineOf(field) ? static_cast<int>(LineOf(field)->text().size()) : 0;
}

/// Asks for three lines, where Qt's own would ask for a dozen.
class TextArea : public QPlainTextEdit {
    QSize sizeHint() const override {
        constexpr int kLines = 4;  // One of them pays for the frame and the margins.
        return {0, fontMetrics().height() * kLines};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height() / 2}; }
};

QWidget* NewArea(bool wraps) {
    constexpr int kMargin = 2;
    auto* area = new TextArea;
    area->setTabChangesFocus(true);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    area->document()->setDocumentMargin(kMargin);
    if (!wraps) {
        area->setLineWrapMode(QPlainTextEdit::NoWrap);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return area;
}

QWidget* NewEditor(EditStyle style) {
    constexpr int kDigitsWidth = 48;
    if (style == EditStyle::Paragraph || style == EditStyle::Area)
        return NewArea(style == EditStyle::Paragraph);
    auto* line = new QLineEdit;
    line->setMaxLength(INT_MAX);
    if (style == EditStyle::Password)
        line->setEchoMode(QLineEdit::Password);
    if (style == EditStyle::Digits) {
        line->setValidator(new QRegularExpressionValidator{QRegularExpression{"[0-9]*"}, line});
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->setMaximumWidth(kDigitsWidth);
    }
    return line;
}

}  // namespace

TextField::TextField(Window& parent, std::unique_ptr<Native> widget)
    : Window{&parent, std::move(widget)} {
    if (QLineEdit* line = LineOf(*this))
        QObject::connect(line, &QLineEdit::textEdited, &native(), [this] { OnUserEdit(); });
    if (QPlainTextEdit* area = AreaOf(*this))
        QObject::connect(area, &QPlainTextEdit::textChanged, &native(), [this] { OnUserEdit(); });
}

TextField* TextField::FocusedField() {
    auto* field = dynamic_cast<TextField*>(Focused());
    return field && (LineOf(*field) || AreaOf(*field)) ? field : nullptr;
}

void TextField::OnUserEdit() {
    if (native().quiet)
        return;
    // What exceeds the limit was just entered, and so lies before the caret.
    const int excess = limit_ < 0 ? 0 : LengthOf(*this) - std::max(limit_, length_);
    if (excess > 0) {
        const QScopedValueRollback quiet{native().quiet, true};
        if (QLineEdit* line = LineOf(*this)) {
            line->cursorBackward(true, excess);
            line->del();
        } else {
            QTextCursor cursor = AreaOf(*this)->textCursor();
            cursor.setPosition(std::max(0, cursor.position() - excess), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    length_ = LengthOf(*this);
    Notify(onEdit);
}

void TextField::SetText(std::string_view text) {
    const QScopedValueRollback quiet{native().quiet, true};
    if (QLineEdit* line = LineOf(*this)) {
        line->setText(ToQt(text));
        if (Focused() != this)
            line->setCursorPosition(0);
    } else if (QPlainTextEdit* area = AreaOf(*this)) {
        area->setPlainText(ToQt(text));
    }
    length_ = LengthOf(*this);
}

std::string TextField::Text() const {
    // The "plain" text would turn no-break spaces into blanks.
    if (const QPlainTextEdit* area = AreaOf(*this)) {
        QString text = area->document()->toRawText();
        return FromQt(
            text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n'));
    }
    const QLineEdit* line = LineOf(*this);
    return FromQt(line ? line->text() : native().as<QComboBox>().currentText());
}

void TextField::SetLimit(int characters) {
    limit_ = characters;
}

void TextField::SetReadOnly(bool readOnly) {
    WithEditor(*this, [&](auto& editor) { editor.setReadOnly(readOnly); });
}

void TextField::SetSelection(int start, int end) {
    start = std::clamp(start, 0, LengthOf(*this));
    end = std::clamp(end, 0, LengthOf(*this));
    if (QLineEdit* line = LineOf(*this)) {
        line->setCursorPosition(end);
        if (start != end)
            line->setSelection(start, end - start);
    } else if (QPlainTextEdit* area = AreaOf(*this)) {
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
    }
}

void TextField::SelectAll() {
    SetSelection(0, INT_MAX);
}

bool TextField::HasSelection() const {
    if (const QPlainTextEdit* area = AreaOf(*this))
        return area->textCursor().hasSelection();
    return LineOf(*this) && LineOf(*this)->hasSelectedText();
}

// Cutting and pasting are the user's edits, whichever way they were asked for.

void TextField::Cut() {
    WithEditor(*this, [](auto& editor) { editor.isReadOnly() ? editor.copy() : editor.cut(); });
}

void TextField::Copy() {
    WithEditor(*this, [](auto& editor) { editor.copy(); });
}

void TextField::Paste() {
    WithEditor(*this, [](auto& editor) {
        if (!editor.isReadOnly())
            editor.paste();
    });
}

Edit::Edit(Window& parent, EditStyle style)
    : TextField{parent, std::make_unique<Native>(NewEditor(style))} {}

}  // namespace platform
