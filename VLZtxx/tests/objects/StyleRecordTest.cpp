#include <gtest/gtest.h>

#include <vector>

#include "PictureFakes.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"

namespace {

using CTestPicture = picturefakes::CNullPicture;

LONG RefCount(vlx::XObj* object) {
  const LONG count = object->AddRef();
  object->Release();
  return count - 1;
}

CBackground PictureFill(vlxpu::IPUPicture* picture) {
  CBackground fill;
  fill.SetStyle(CBackground::STYLE_PICTURE);
  fill.picture = picture;
  return fill;
}

TEST(CShadowStyle, GivesTheStyleADefaultOnlyWhenRequestedAndReportsActiveFields) {
  EXPECT_EQ(CShadowStyle(0x3F).members, 0x3F);
  EXPECT_EQ(CShadowStyle(0x3F).style, SHADOW_NONE);
  EXPECT_EQ(CShadowStyle(0x3E).members & 0x1, 0);
  EXPECT_EQ(CShadowStyle(-1).members, 0x3F);

  struct Case {
    LONG members;
    int32_t style;
    LONG active;
  };
  for (const Case& c : {Case{0x1, 7, 0x3F}, Case{0x1, 1, 0x1F}, Case{0x1, 9, 0x1F}, Case{0x1, 0, 0x1},
                        Case{0x1, -2, 0x3F}, Case{0x1, 12, 0x3F}, Case{0x3E, 7, 0x1}}) {
    CShadowStyle shadow(c.members);
    shadow.style = static_cast<EShadowStyle>(c.style);
    EXPECT_EQ(shadow.GetActiveMembers(), c.active) << c.style;
    EXPECT_EQ(shadow.GetAllMembers(), 0x3F);
  }
}

TEST(CShadowStyle, HoldsSignedOffsetsAsMagnitudesAndAQuadrant) {
  struct Case {
    double x, y;
    EShadowDir direction;
  };
  for (const Case& c : {Case{2, 3, SHADOW_RIGHT_DOWN}, Case{-2, 3, SHADOW_LEFT_DOWN}, Case{-2, -3, SHADOW_LEFT_UP},
                        Case{2, -3, SHADOW_RIGHT_UP}}) {
    CShadowStyle shadow;
    shadow.SetDisplacement(c.x, c.y);
    EXPECT_EQ(shadow.direction, c.direction);
    EXPECT_EQ(shadow.offsetHorizontal, 2);
    EXPECT_EQ(shadow.offsetVertical, 3);
    EXPECT_EQ(shadow.GetDisplacement(), std::make_pair(c.x, c.y));
  }
}

TEST(CLineStyle, WidthIsNearlyEqualForEqualityButExactForIntersection) {
  CLineStyle a(0x7F), b(0x7F);
  a.width = 1.0 / 144;
  b.width = a.width + 1e-12;
  EXPECT_TRUE(a.IsEqual(b));
  a.Intersect(b);
  EXPECT_EQ(a.members, 0x77);
}

TEST(CArrowStyle, ComparesDimensionsOnlyForRealArrows) {
  CArrowStyle none1, none2;
  none2.height = 3;
  EXPECT_EQ(none1, none2);
  CArrowStyle arrow1{1, 0.1, 0.2, 0.0}, arrow2{1, 0.1 + 1e-9, 0.2, 0.0};
  EXPECT_NE(arrow1, arrow2);
  arrow2.height = 0.1 + 1e-10;
  EXPECT_EQ(arrow1, arrow2);
  CArrowStyle odd1{2, 0, 0, 0}, odd2{2, 0, 0, 0};
  EXPECT_NE(odd1, odd2);
}

TEST(CTextStyle, FaceAndHeightCompareByTheirOwnRules) {
  CTextStyle a(0x3), b(0x3);
  a.SetFaceName(u"Arial");
  b.SetFaceName(u"ARIAL");
  a.font.lfHeight = -10;
  b.font.lfHeight = 10;
  EXPECT_FALSE(a.IsEqual(b));  // face buffers differ
  b.SetFaceName(u"Arial");
  EXPECT_TRUE(a.IsEqual(b));  // heights equal in size
  b.SetFaceName(u"ARIAL");
  a.Intersect(b);
  EXPECT_EQ(a.members, 0x1);  // face kept regardless of case; height lost to the sign
}

TEST(CTextStyle, FaceBufferIsZeroAfterTheTerminatorSoEqualNamesCompareEqual) {
  CTextStyle reused(0x1), fresh(0x1);
  reused.SetFaceName(u"Times New Roman");
  reused.SetFaceName(u"Arial");
  fresh.SetFaceName(u"Arial");
  EXPECT_TRUE(reused.IsEqual(fresh));

  // A stored font whose buffer holds old characters after the terminator reads as the same font.
  CByteWriter out;
  WriteLogFont(out, fresh.font);
  std::vector<uint8_t> bytes = out.Data();
  bytes[28 + 2 * 6] = 'x';  // after "Arial" and its terminator
  CByteReader in(bytes);
  CTextStyle read(0x1);
  ASSERT_TRUE(ReadLogFont(in, read.font));
  EXPECT_TRUE(read.IsEqual(fresh));

  // A name as long as the buffer, set or read, keeps room for its terminator.
  CTextStyle longName(0x1);
  longName.SetFaceName(std::u16string(40, u'W'));
  EXPECT_EQ(FixedTextView(longName.font.lfFaceName), std::u16string(31, u'W'));
  for (size_t i = 28; i < LOGFONT_BYTES; i += 2) bytes[i] = 'W';
  CByteReader unterminated(bytes);
  ASSERT_TRUE(ReadLogFont(unterminated, read.font));
  EXPECT_TRUE(read.IsEqual(longName));
}

TEST(CTextStyle, FontRecordHasTheStoredLayout) {
  LOGFONT font{};
  font.lfHeight = -10;
  font.lfWidth = 2;
  font.lfEscapement = 900;
  font.lfOrientation = -1;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = 2;
  font.lfStrikeOut = 3;
  font.lfCharSet = 204;
  font.lfOutPrecision = 7;
  font.lfClipPrecision = 5;
  font.lfQuality = 6;
  font.lfPitchAndFamily = 0x22;
  SetFixedText(font.lfFaceName, u"A\u00e9");

  std::vector<uint8_t> expected = {
      0xF6, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x84, 0x03, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
      0xBC, 0x02, 0x00, 0x00, 0x01, 0x02, 0x03, 0xCC, 0x07, 0x05, 0x06, 0x22, 0x41, 0x00, 0xE9, 0x00,
  };
  expected.resize(LOGFONT_BYTES, 0);

  CByteWriter out;
  WriteLogFont(out, font);
  EXPECT_EQ(out.Data(), expected);

  LOGFONT back{};
  CByteReader in(expected);
  ASSERT_TRUE(ReadLogFont(in, back));
  EXPECT_EQ(in.Remaining(), 0u);
  CByteWriter again;
  WriteLogFont(again, back);
  EXPECT_EQ(again.Data(), expected);

  // A short record is refused and leaves the font as it was.
  CByteReader shortIn(expected.data(), expected.size() - 1);
  LOGFONT untouched{};
  untouched.lfWeight = 400;
  EXPECT_FALSE(ReadLogFont(shortIn, untouched));
  EXPECT_EQ(untouched.lfWeight, 400);
}

TEST(CTextStyle, AssignmentCarriesUnmaskedFontMembersAndCompletionDoesNot) {
  CTextStyle source(0x3FF);
  source.font.lfOutPrecision = 3;
  source.font.lfQuality = 4;
  source.font.lfWeight = 700;
  source.SetFaceName(u"Verdana");

  CTextStyle assigned;
  assigned = source;
  EXPECT_EQ(assigned.font.lfOutPrecision, 3);
  EXPECT_EQ(assigned.font.lfQuality, 4);
  EXPECT_TRUE(assigned.IsEqual(source));

  CTextStyle completed;
  EXPECT_EQ(completed.font.lfOutPrecision, 7);
  completed.CompleteFrom(source);
  EXPECT_EQ(completed.members, 0x3FF);
  EXPECT_EQ(completed.font.lfOutPrecision, 7);
  EXPECT_EQ(completed.font.lfQuality, 0);
  EXPECT_EQ(completed.font.lfWeight, 700);
  EXPECT_TRUE(completed.IsEqual(source));
}

TEST(CBackground, SetStyleResetsTheMembersOfTheNewKind) {
  struct Case {
    int32_t kind, style;
    COLORREF color;
    DWORD imageFlags;
  };
  for (const Case& c : {Case{0, 0, 0xFF000000, 7}, Case{1, 1, 0xFFFFFF, 7}, Case{2, 2, 0xFFFFFF, 7},
                        Case{3, 3, 0xFFFFFF, 0x21E}, Case{4, 4, 0xFFFFFF, 0x1E}, Case{-1, 1, 0xFFFFFF, 7},
                        Case{9, 1, 0xFFFFFF, 7}}) {
    CBackground fill;
    fill.fillFlags = 0x80;
    fill.gradStyle = 256;
    fill.gradVar = 2;
    fill.imageFlags = 7;
    fill.SetStyle(c.kind);
    EXPECT_EQ(fill.style, c.style) << c.kind;
    EXPECT_EQ(fill.color, c.color) << c.kind;
    EXPECT_EQ(fill.fillFlags, 0u) << c.kind;
    EXPECT_EQ(fill.imageFlags, c.imageFlags) << c.kind;
    EXPECT_EQ(fill.gradStyle, c.kind == 2 ? 0 : 256) << c.kind;
    if (c.kind == 3 || c.kind == 4) {
      EXPECT_EQ(fill.imageSize, std::make_pair(5.0 / 18, 25.0 / 72));
    }
  }
}

TEST(CBackground, ComparesTheMembersOfItsKindAndPicturesByIdentity) {
  CBackground a, b;
  a.SetStyle(CBackground::STYLE_SIMPLE);
  b.SetStyle(CBackground::STYLE_SIMPLE);
  b.gradStyle = 512;
  EXPECT_EQ(a, b);
  a.SetStyle(CBackground::STYLE_GRADIENT);
  b.style = CBackground::STYLE_GRADIENT;
  EXPECT_NE(a, b);

  XPtr<CTestPicture> first(new CTestPicture), second(new CTestPicture);
  CBackground p1 = PictureFill(first), p2 = PictureFill(second);
  EXPECT_NE(p1, p2);  // two pictures of the same file are still two objects
  p2.picture = first.get();
  p2.imageFlags |= 0x400;               // above the compared bits
  p2.fillFlags = 0x1;                   // not an alignment bit
  p2.imageSize.first += 5e-10;
  EXPECT_EQ(p1, p2);
  p2.fillFlags = CBackground::kAlignToBox;
  EXPECT_NE(p1, p2);
  EXPECT_EQ(PictureFill(nullptr), PictureFill(nullptr));
  CBackground odd1, odd2;
  odd1.style = odd2.style = 5;
  EXPECT_NE(odd1, odd2);
}

TEST(CBoxStyle, CompletionTakesTheUnsetFieldsWithANewPictureReference) {
  XPtr<CTestPicture> picture(new CTestPicture);
  CBoxStyle source(0x1F);
  source.shape = SHAPE_CIRCLE;
  source.background = PictureFill(picture);
  source.style = BORDER_DOUBLE;
  source.lineColor = 0x0000FF;
  source.lineStyle = LINE_DASHED;
  const LONG before = RefCount(picture);

  {
    CBoxStyle target(0x1);
    target.shape = SHAPE_RHOMBUS;
    target.CompleteFrom(source);
    EXPECT_EQ(target.members, 0x1F);
    EXPECT_EQ(target.shape, SHAPE_RHOMBUS);
    EXPECT_EQ(target.background, source.background);
    EXPECT_EQ(target.style, BORDER_DOUBLE);
    EXPECT_EQ(target.lineColor, 0x0000FFu);
    EXPECT_EQ(target.lineStyle, LINE_DASHED);
    EXPECT_EQ(RefCount(picture), before + 1);
    EXPECT_FALSE(target.IsEqual(source));
  }
  EXPECT_EQ(RefCount(picture), before);  // released with the record
}

}  // namespace
