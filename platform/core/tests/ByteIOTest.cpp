#include <gtest/gtest.h>

#include "platform/ByteIO.h"

TEST(ByteIO, WritesLittleEndianAndReadsBack) {
  CByteWriter w;
  w.U16(0x1234);
  w.I32(-2);
  w.F64(1.5);
  w.FixedText(u"abc", 5);
  w.I16(-3);
  w.I64(-5);
  w.U64(0x8877665544332211);
  const std::vector<uint8_t> expected = {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,
                                         'a', 0, 'b', 0, 'c', 0, 0, 0, 0, 0,
                                         0xFD, 0xFF,
                                         0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  EXPECT_EQ(w.Data(), expected);

  CByteReader r(w.Data());
  uint16_t u16;
  int32_t i32;
  double d;
  std::u16string text;
  int16_t i16;
  int64_t i64;
  uint64_t u64;
  ASSERT_TRUE(r.U16(u16) && r.I32(i32) && r.F64(d) && r.FixedText(text, 5) && r.I16(i16) && r.I64(i64) && r.U64(u64));
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(i32, -2);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(text, u"abc");
  EXPECT_EQ(i16, -3);
  EXPECT_EQ(i64, -5);
  EXPECT_EQ(u64, 0x8877665544332211u);
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteIO, FixedTextIsCutAndZeroFilled) {
  CByteWriter w;
  w.FixedText(u"abcdef", 3);
  EXPECT_EQ(w.Data(), (std::vector<uint8_t>{'a', 0, 'b', 0, 0, 0}));
}

TEST(ByteIO, ShortInputFailsAndStaysFailed) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  CByteReader r(bytes);
  uint32_t v = 7;
  uint8_t b = 0;
  EXPECT_FALSE(r.U32(v));
  EXPECT_EQ(v, 7u);
  EXPECT_FALSE(r.U8(b));
  EXPECT_FALSE(r.Ok());
  std::u16string text;
  CByteReader huge(bytes);
  EXPECT_FALSE(huge.FixedText(text, SIZE_MAX / 2));
}
