/*
 * Tests ByteArray's position and length rules. Writes go at the position and grow the length;
 * reads move the position and raise an end-of-file runtime::Error when too few bytes remain,
 * consuming nothing. writeBytes copies ranges, even from the same array; compress and uncompress
 * round-trip, and damaged data fails with the bytes left as they were. Setting the length cuts or
 * extends the array, and readFile gives null for a missing path.
 */
#include "platform/utils/ByteArray.h"

#include <gtest/gtest.h>

#include "runtime/Error.h"

using platform::ByteArray;

TEST(ByteArrayTest, WritesGrowAndReadsFollowThePosition) {
    ByteArray bytes;
    bytes.writeByte(0x141);  // only the low byte counts
    // In UTF-8 é takes two bytes, so the text is 6 bytes and the length 1 + 6 = 7.
    bytes.writeUTFBytes("héllo");
    EXPECT_EQ(bytes.get_length(), 7u);
    EXPECT_EQ(bytes.get_position(), 7u);
    bytes.set_position(0);
    EXPECT_EQ(bytes.readUnsignedByte(), 0x41);
    EXPECT_EQ(bytes.readUTFBytes(6), "héllo");
    EXPECT_EQ(bytes.get_bytesAvailable(), 0u);
}

TEST(ByteArrayTest, ReadingPastTheEndRaisesEndOfFile) {
    const uint8_t data[] = {1, 2};
    auto bytes = ByteArray::fromBytes(data, 2);
    bytes->readUnsignedByte();
    bytes->readUnsignedByte();
    try {
        bytes->readUnsignedByte();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.message(), "End of file was encountered.");
    }
    bytes->set_position(0);
    EXPECT_THROW(bytes->readUTFBytes(3), runtime::Error);
    EXPECT_EQ(bytes->get_position(), 0u);  // a failed read consumes nothing
}

TEST(ByteArrayTest, WriteBytesCopiesARangeEvenFromItself) {
    ByteArray a;
    a.writeUTFBytes("abcdef");
    ByteArray b;
    b.writeBytes(a, 2, 3);
    b.set_position(0);
    EXPECT_EQ(b.readUTFBytes(3), "cde");
    a.writeBytes(a);  // appends a copy of itself
    a.set_position(0);
    EXPECT_EQ(a.readUTFBytes(12), "abcdefabcdef");
}

TEST(ByteArrayTest, CompressRoundTripsAndDamagedDataFails) {
    ByteArray bytes;
    std::string text(5000, 'x');
    text += "end";
    bytes.writeUTFBytes(text);
    bytes.compress();
    EXPECT_LT(bytes.get_length(), 200u);
    ByteArray truncated;
    // The truncated copy holds the first half of the compressed bytes and is taken before
    // uncompress changes them.
    truncated.writeBytes(bytes, 0, bytes.get_length() / 2);
    bytes.uncompress();
    EXPECT_EQ(bytes.get_position(), 0u);
    EXPECT_EQ(bytes.readUTFBytes(bytes.get_length()), text);

    try {
        truncated.uncompress();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.message(), "There was an error decompressing the data.");
    }
    EXPECT_LT(truncated.get_length(), 200u);  // left as it was
}

TEST(ByteArrayTest, LengthCutsAndGrows) {
    ByteArray bytes;
    bytes.writeUTFBytes("abcd");
    bytes.set_length(2);
    // Cutting the length below the position pulls the position back to the new end; growing it
    // again adds zero bytes.
    EXPECT_EQ(bytes.get_position(), 2u);
    bytes.set_length(4);
    bytes.set_position(2);
    EXPECT_EQ(bytes.readUnsignedByte(), 0);
    EXPECT_EQ(ByteArray::readFile("/nonexistent/file"), nullptr);
}
