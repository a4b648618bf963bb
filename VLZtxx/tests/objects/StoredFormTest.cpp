// The stored forms of the records whose members all have fixed widths.
#include <gtest/gtest.h>

#include <vector>

#include "RecordFill.h"

namespace {

struct StoredCase {
  int kind;
  size_t size;
  size_t (*storedSize)();
  void (*write)(const XProperty&, CByteWriter&);
  bool (*read)(XProperty&, const BYTE*, size_t);
};

template <class R>
StoredCase Case(int kind, size_t size) {
  return {kind, size, &R::StoredSize,
          [](const XProperty& p, CByteWriter& out) { dynamic_cast<const R&>(p).WriteStored(out); },
          [](XProperty& p, const BYTE* data, size_t length) { return dynamic_cast<R&>(p).ReadStored(data, length); }};
}

const StoredCase kCases[] = {
    Case<CBranchLayout>(XP_BRANCH_LAYOUT, 28),
    Case<CSpacingStyle>(XP_SPACING, 44),
    Case<CPosLayout>(XP_POS_LAYOUT, 48),
    Case<CGroupLayout>(XP_GROUP_LAYOUT, 16),
    Case<CLSBoxLayoutStyle>(XP_LS_BOX_LAYOUT, 56),
    Case<CL6CellStyle>(XP_L6_CELL, 16),
    Case<CDesignItemStyle>(XP_DESIGN_ITEM, 12),
    Case<CSubChartStyle>(XP_SUBCHART, 152),
    Case<CSubTitleStyle>(XP_SUBTITLE, 12),
    Case<CFieldDefStyle>(XP_FIELD_DEF, 16),
    Case<CNameStyle>(XP_NAME, 8),
    Case<CAmountStyle>(XP_AMOUNT, 30),
    Case<CMoneyStyle>(XP_MONEY, 46),
    Case<CRepGroupStyle>(XP_REP_GROUP, 20),
    Case<CShadowStyle>(XP_IMAGE_SHADOW, 36),
    Case<CLineStyle>(XP_LS_ITEM_LINE2, 84),
    Case<CTextStyle>(XP_REPORT_TEXT1, 102),
};

XPtr<XProperty> Filled(int kind, int values) {
  XPtr<XProperty> prop;
  EXPECT_TRUE(XCreateProp(&prop, static_cast<EXProperty>(kind)));
  recordfill::Fillers().at(kind)(*prop, values);
  prop->SetMembers(prop->AllMembers);
  return prop;
}

TEST(StoredForms, RoundTripAndRefuseEveryOtherLength) {
  for (const StoredCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    XPtr<XProperty> source = Filled(c.kind, 2);
    CByteWriter out;
    c.write(*source, out);
    std::vector<BYTE> bytes = out.Data();
    ASSERT_EQ(bytes.size(), c.size);
    EXPECT_EQ(c.storedSize(), c.size);

    XPtr<XProperty> target = Filled(c.kind, 1);
    const XPtr<XProperty> before = Filled(c.kind, 1);
    EXPECT_FALSE(c.read(*target, bytes.data(), bytes.size() - 1));
    bytes.push_back(0);
    EXPECT_FALSE(c.read(*target, bytes.data(), bytes.size()));
    EXPECT_FALSE(c.read(*target, nullptr, c.size));
    EXPECT_TRUE(target->IsEqual(*before));

    ASSERT_TRUE(c.read(*target, bytes.data(), c.size));
    EXPECT_TRUE(target->IsEqual(*source));
    CByteWriter again;
    c.write(*target, again);
    EXPECT_EQ(again.Data(), out.Data());
  }
}

TEST(StoredForms, NumberFormatByteByByte) {
  CAmountStyle amount(0x7F);
  amount.grouping = 3;
  amount.SetThousandSep(u",");
  amount.numDigits = 2;
  amount.SetDecimalSep(u".");
  amount.trailingZeros = 1;
  amount.negativeOrder = 4;
  amount.noLeadingZero = -1;
  const std::vector<BYTE> expected = {
      0x7F, 0x00, 0x00, 0x00,                          // members
      0x03, 0x00,                                      // grouping
      0x2C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // thousands separator
      0x02, 0x00,                                      // fraction digits
      0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // decimal separator
      0x01, 0x00,                                      // trailing zeros
      0x04, 0x00,                                      // negative order
      0xFF, 0xFF,                                      // no leading zero
  };
  CByteWriter out;
  amount.WriteStored(out);
  EXPECT_EQ(out.Data(), expected);
}

TEST(StoredForms, PositionLayoutAndShadowByteByByte) {
  CPosLayout pos(0x1F7FF);
  pos.flags = 0x00200100;  // locked, collapsed
  pos.minSize = {1.0, 0.5};
  const std::vector<BYTE> expectedPos = {
      0xFF, 0xF7, 0x01, 0x00,                                                  // members
      0xFF, 0xFF, 0xFF, 0xFF,                                                  // posCode -1
      0x00, 0x01, 0x20, 0x00,                                                  // flags
      0,    0,    0,    0,    0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F,  // minSize
      0,    0,    0,    0,    0, 0, 0,    0,    0, 0, 0, 0, 0, 0, 0,    0,     // boxDisplacement
      0xFF, 0xFF, 0xFF, 0xFF,                                                  // posCode2 -1
  };
  CByteWriter out;
  pos.WriteStored(out);
  EXPECT_EQ(out.Data(), expectedPos);

  CShadowStyle shadow(0x3F);
  shadow.style = SHADOW_RAISED;
  shadow.offsetHorizontal = 0.25;
  shadow.offsetVertical = 2.0;
  shadow.direction = SHADOW_LEFT_UP;
  shadow.shadowColor = 0x00112233;
  shadow.hiliteColor = 0x00FFFFFF;
  const std::vector<BYTE> expectedShadow = {
      0x3F, 0, 0, 0, 0x07, 0,    0,    0, 0, 0, 0,    0,    0,    0,    0xD0, 0x3F, 0,    0,
      0,    0, 0, 0, 0x00, 0x40, 0x02, 0, 0, 0, 0x33, 0x22, 0x11, 0x00, 0xFF, 0xFF, 0xFF, 0x00,
  };
  CByteWriter shadowOut;
  shadow.WriteStored(shadowOut);
  EXPECT_EQ(shadowOut.Data(), expectedShadow);
}

TEST(StoredForms, TextBuffersAreCutAtTheirTerminatorAndAlwaysTerminated) {
  CMoneyStyle money(0x1FF);
  money.SetCurrencySymbol(u"$");
  CByteWriter out;
  money.WriteStored(out);
  std::vector<BYTE> bytes = out.Data();
  const size_t symbol = 4 + 2 + 8 + 2 + 8 + 2 + 2 + 2;
  bytes[symbol + 4] = 'x';  // after "$" and its terminator
  CMoneyStyle read;
  ASSERT_TRUE(read.ReadStored(bytes.data(), bytes.size()));
  EXPECT_TRUE(read.IsEqual(money));
  EXPECT_EQ(read.currencySymbol[2], 0);

  for (size_t i = 0; i < 14; i += 2) bytes[symbol + i] = 'W';  // no terminator at all
  ASSERT_TRUE(read.ReadStored(bytes.data(), bytes.size()));
  EXPECT_EQ(FixedTextView(read.currencySymbol), u"WWWWWW");
  EXPECT_EQ(read.currencySymbol[6], 0);
}

}  // namespace
