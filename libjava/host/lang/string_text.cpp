/*
 * Reads a String's fields from its object words and hands out its chars one at a time. A reader
 * picks its source once, in its constructor: the char array if there is one, otherwise the
 * symbol's text. With neither, its length becomes 0 and next() answers 0 from the start.
 */
#include "libjava/host/lang/string_text.h"

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/objects.h"

namespace {

uint32_t Word(CvObject& string, CvStringField field) {
    return cvObjectWord(string, static_cast<uint32_t>(field));
}

}  // namespace

CvStringFields cvStringFieldsOf(CvObject& string) {
    return {Word(string, CvStringField::Peer), cvObjectAt(Word(string, CvStringField::Value)),
            static_cast<int32_t>(Word(string, CvStringField::Length))};
}

CvStringText cvStringTextOf(CvObject& string) {
    const CvStringFields fields = cvStringFieldsOf(string);
    return {fields.symbol, fields.chars, fields.length};
}

CvStringReader::CvStringReader(CvObject& string, int32_t start) {
    const CvStringFields fields = cvStringFieldsOf(string);
    length_ = fields.length;
    if (fields.chars) {
        array_ = cvCharArrayData(*fields.chars);
        // A String never claims more chars than its array holds; if it did, read no further.
        if (length_ > cvArrayLength(*fields.chars))
            length_ = cvArrayLength(*fields.chars);
    } else {
        cursor_ = fields.symbol ? cvSymbolText(fields.symbol) : nullptr;
        if (!cursor_)
            length_ = 0;
    }
    // Encoded text has no random access, so the start is reached by reading: start 3 drops three
    // chars, and a start past the end stops at the length.
    while (index_ < start && index_ < length_)
        (void)next();
}

char16_t CvStringReader::next() {
    if (index_ >= length_)
        return 0;
    index_++;
    return array_ ? array_[index_ - 1] : cvUtf8NextChar(cursor_);
}
