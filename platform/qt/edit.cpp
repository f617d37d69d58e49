/*
 * Implements text fields on Qt widgets: a QLineEdit, the line edit of a combo box, or a
 * QPlainTextEdit for several lines. Qt's change signals lead to OnUserEdit, which holds the text
 * to the limit, records its length and notifies the program. SetText and ReplaceSelection set the
 * quiet flag meanwhile, so that OnUserEdit returns at once, and then record the length themselves.
 * SetSelection counts a line break as one character, while Select, SelectionStart, SelectionEnd,
 * LineIndex and LineFromPosition count it as two.
 */
#include "platform/edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>

#include "platform/qt/native_window.h"

namespace platform {
namespace {

// Null for an area, and also for a combo box that is not editable, since Qt gives such a box no
// line edit. Callers have to test the result.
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

// Qt also counts the separator that ends the last block, so an empty document has one character,
// and "ab", a break and "c" make five, of which four are text.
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
    // Qt's default would cut any text at 32767 characters. The field's own limit is kept by
    // OnUserEdit, and only against the user.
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

/// Draws a password field's characters as the one that the program chose.
class EchoStyle : public QProxyStyle {
public:
    explicit EchoStyle(char16_t echo) : echo_{echo} {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return echo_;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

private:
    char16_t echo_;
};

// An area's positions count a line break as two; Qt's, as one. A position between the two halves
// of a break is the end of its line.

int ToControl(const QTextDocument& document, int position) {
    return position + document.findBlock(position).blockNumber();
}

int FromControl(const QTextDocument& document, int position) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int start = block.position() + block.blockNumber();
        const int length = block.length() - 1;
        // In "ab", a break and "cd", the first block takes positions up to 3, and 3, between the
        // halves of the break, is clamped to 2. Position 4 falls to the next block, which starts
        // at 3 + 1, and gives Qt's 3. ToControl turns that 3 back into 4.
        if (position <= start + length + 1)
            return block.position() + std::clamp(position - start, 0, length);
    }
    return document.characterCount() - 1;
}

}  // namespace

TextField::TextField(Window& parent, std::unique_ptr<Native> widget)
    : Window{&parent, std::move(widget)} {
    // A line's textEdited stays silent when setText is called, but an area's textChanged is sent
    // for the program's changes as well, which is why those have to set the quiet flag.
    if (QLineEdit* line = LineOf(*this))
        QObject::connect(line, &QLineEdit::textEdited, &native(), [this] { OnUserEdit(); });
    if (QPlainTextEdit* area = AreaOf(*this))
        QObject::connect(area, &QPlainTextEdit::textChanged, &native(), [this] { OnUserEdit(); });
}

TextField* TextField::FocusedField() {
    auto* field = dynamic_cast<TextField*>(Focused());
    return field && (LineOf(*field) || AreaOf(*field)) ? field : nullptr;
}

// The text may not grow beyond the limit, or beyond its former length if the program had already
// put in more. With a limit of 5 and 4 characters, pasting 3 makes 7 and removes 2; with 8
// characters set by the program, typing one makes 9 and removes only that one. A negative limit
// means none.
void TextField::OnUserEdit() {
    if (native().quiet)
        return;
    // What exceeds the limit was just entered, and so lies before the caret.
    const int excess = limit_ < 0 ? 0 : LengthOf(*this) - std::max(limit_, length_);
    if (excess > 0) {
        // Removing the excess sends the change signal again, and without the flag this method
        // would enter itself. The flag is restored before the program is notified.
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

// The limit is not applied here: a longer text stays whole, and its length becomes the bound for
// the user's next edit.
void TextField::SetText(std::string_view text) {
    const QScopedValueRollback quiet{native().quiet, true};
    if (QLineEdit* line = LineOf(*this)) {
        line->setText(ToQt(text));
        // setText leaves the caret at the end, which would show the tail of a long text; a field
        // without the focus shows its beginning instead.
        if (Focused() != this)
            line->setCursorPosition(0);
    } else if (QPlainTextEdit* area = AreaOf(*this)) {
        area->setPlainText(ToQt(text));
    }
    length_ = LengthOf(*this);
}

static QString RawTextOf(const Window& field) {
    // The "plain" text would turn no-break spaces into blanks.
    if (const QPlainTextEdit* area = AreaOf(field)) {
        QString text = area->document()->toRawText();
        return text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
    }
    const QLineEdit* line = LineOf(field);
    return line ? line->text() : field.native().as<QComboBox>().currentText();
}

std::string TextField::Text() const {
    return FromQt(RawTextOf(*this));
}

std::u16string TextField::Characters() const {
    return RawTextOf(*this).toStdU16String();
}

void TextField::SetLimit(int characters) {
    limit_ = characters;
}

void TextField::SetReadOnly(bool readOnly) {
    WithEditor(*this, [&](auto& editor) { editor.setReadOnly(readOnly); });
}

// Both ends are clamped to the text, so SelectAll can pass INT_MAX. They may come in reverse: from
// 5 to 2, a line gets a length of -3 and its caret ends up at 2.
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

int TextField::SelectionStart() const {
    if (const QPlainTextEdit* area = AreaOf(*this))
        return ToControl(*area->document(), area->textCursor().selectionStart());
    const QLineEdit* line = LineOf(*this);
    if (!line)
        return 0;
    // Without a selection Qt gives a start of -1, so the caret serves as both ends.
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

int TextField::SelectionEnd() const {
    if (const QPlainTextEdit* area = AreaOf(*this))
        return ToControl(*area->document(), area->textCursor().selectionEnd());
    const QLineEdit* line = LineOf(*this);
    if (!line)
        return 0;
    return line->hasSelectedText()
               ? line->selectionStart() + static_cast<int>(line->selectedText().size())
               : line->cursorPosition();
}

// Takes positions as SelectionStart and SelectionEnd give them. Negative ones count as 0, and
// those past the end as the end.
void TextField::Select(int start, int end) {
    if (QPlainTextEdit* area = AreaOf(*this)) {
        const QTextDocument& document = *area->document();
        QTextCursor cursor{area->document()};
        cursor.setPosition(FromControl(document, std::max(start, 0)));
        cursor.setPosition(FromControl(document, std::max(end, 0)), QTextCursor::KeepAnchor);
        // Setting the cursor would scroll to it.
        const int top = area->verticalScrollBar()->value();
        const int left = area->horizontalScrollBar()->value();
        area->setTextCursor(cursor);
        area->verticalScrollBar()->setValue(top);
        area->horizontalScrollBar()->setValue(left);
    } else if (QLineEdit* line = LineOf(*this)) {
        const int length = static_cast<int>(line->text().size());
        start = std::clamp(start, 0, length);
        end = std::clamp(end, 0, length);
        if (start == end)
            line->setCursorPosition(end);
        else
            line->setSelection(start, end - start);
    }
}

void TextField::ReplaceSelection(std::string_view text) {
    // Neither the limit nor onEdit applies to what the program inserts.
    const QScopedValueRollback quiet{native().quiet, true};
    if (QLineEdit* line = LineOf(*this))
        line->insert(ToQt(text));
    else if (QPlainTextEdit* area = AreaOf(*this)) {
        QTextCursor cursor = area->textCursor();
        cursor.insertText(ToQt(text).replace("\r\n", "\n"));
        area->setTextCursor(cursor);
    }
    length_ = LengthOf(*this);
}

void TextField::ScrollToCaret() {
    if (QPlainTextEdit* area = AreaOf(*this))
        area->ensureCursorVisible();
}

int TextField::LineIndex(int line) const {
    if (const QPlainTextEdit* area = AreaOf(*this)) {
        const QTextBlock block = area->document()->findBlockByNumber(line);
        // Lines are the document's blocks, so wrapped rows do not count. Each earlier line adds
        // one to Qt's position, for the second half of its break.
        return block.isValid() ? block.position() + line : -1;
    }
    return line == 0 ? 0 : -1;
}

int TextField::LineFromPosition(int position) const {
    if (const QPlainTextEdit* area = AreaOf(*this)) {
        const QTextDocument& document = *area->document();
        return document.findBlock(FromControl(document, std::max(position, 0))).blockNumber();
    }
    return 0;
}

void TextField::SetEchoCharacter(char16_t echo) {
    QLineEdit* line = LineOf(*this);
    if (!line)
        return;
    if (echo == 0) {
        line->setEchoMode(QLineEdit::Normal);
        return;
    }
    auto* style = new EchoStyle{echo};
    // setStyle does not take ownership, so the line becomes the parent and deletes the style with
    // itself.
    style->setParent(line);
    // A style from an earlier call has the line as its parent; the application's does not and is
    // left alone. The old one stays in use until setStyle replaces it, so its deletion waits for
    // the event loop.
    if (QStyle* old = line->style(); old && old->parent() == line)
        old->deleteLater();
    line->setStyle(style);
    line->setEchoMode(QLineEdit::Password);
}

void TextField::ShowScrollBars(bool vertical, bool horizontal) {
    if (QPlainTextEdit* area = AreaOf(*this)) {
        area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
    }
}

Edit::Edit(Window& parent, EditStyle style)
    : TextField{parent, std::make_unique<Native>(NewEditor(style))} {}

}  // namespace platform
