/*
 * Drives a growing byte buffer through creation, appends and conversion to a C string, watching
 * the size of its heap block. An append may move the buffer, so the pointer it answers replaces
 * the caller's old one.
 */
#include "libjava/host/runtime/byte_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

std::string TextOf(CvByteBuffer* buffer) {
    return {buffer->bytes(), size_t(buffer->length)};
}

TEST(ByteBuffer, GrowsWhenAnAppendNoLongerFitsAndAlwaysEndsWithANul) {
    CvByteBuffer* buffer = cvBufNew(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(cvMallocSize(buffer), 8u);
    buffer = cvBufAppend(buffer, "abc", 3);
    EXPECT_EQ(cvMallocSize(buffer), 8u);
    buffer = cvBufAppend(buffer, "defg", 4);
    EXPECT_EQ(cvMallocSize(buffer), 16u);
    EXPECT_EQ(TextOf(buffer), "abcdefg");
    EXPECT_EQ(buffer->bytes()[buffer->length], '\0');
    std::string expected = "abcdefg";
    for (int i = 0; i < 100; ++i) {
        buffer = cvBufAppend(buffer, "\\dir", 4);
        expected += "\\dir";
        ASSERT_EQ(buffer->bytes()[buffer->length], '\0');
        ASSERT_EQ(cvMallocSize(buffer) % 8, 0u);
    }
    EXPECT_EQ(TextOf(buffer), expected);
    EXPECT_EQ(cvBufLastByte(buffer), 'r');
    // After the conversion the test frees text and no longer touches buffer.
    char* text = cvBufToCString(buffer);
    EXPECT_EQ(std::string{text}, expected);
    cvFree(text);
}

TEST(ByteBuffer, AnswersTheLastByteSigned) {
    CvByteBuffer* buffer = cvBufNew(4);
    EXPECT_EQ(cvBufLastByte(buffer), 0);
    buffer = cvBufAppend(buffer, "a\xE9", 2);
    // 0xE9 is 233 unsigned; as a signed byte it reads 233 - 256 = -23.
    EXPECT_EQ(cvBufLastByte(buffer), -23);
    cvFree(buffer);
}

TEST(ByteBuffer, LeavesTheBufferAloneWhenItCannotGrow) {
    CvByteBuffer* buffer = cvBufAppend(cvBufNew(0), "keep", 4);
    EXPECT_EQ(cvBufNew(-1), nullptr);
    // The answer is not stored in buffer: a failed append gives null and leaves the old block with
    // the caller, who must still free it.
    EXPECT_EQ(cvBufAppend(buffer, "x", INT32_MAX), nullptr);
    EXPECT_EQ(TextOf(buffer), "keep");
    cvFree(buffer);
}

}  // namespace
