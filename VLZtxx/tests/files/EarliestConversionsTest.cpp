// The code tables, formulas, fills, paper sizes and unit conversions that the reader and the
// writer of the earliest layout share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "files/earliest/CCompare.h"
#include "files/earliest/CConvBuffer.h"
#include "files/earliest/CDibLayout.h"
#include "files/earliest/CRecordConversions.h"
#include "files/earliest/CUocfBackground.h"
#include "files/earliest/CUocfFormula.h"
#include "files/earliest/CZtxForm.h"
#include "files/earliest/PaperSizes.h"
#include "files/earliest/ReaderTables.h"
#include "platform/ByteIO.h"

using namespace ZTX;

namespace {

TEST(EarliestTables, OldCodesMapToTheirValues) {
  struct CCase {
    const char* table;
    int (*map)(int);
    int code, expected;
  } cases[] = {
      {"pen 1", PenStyle, 1, 0x12000},     {"pen 2", PenStyle, 2, 0x12000},       {"pen 3", PenStyle, 3, 0x12002},
      {"pen none", PenStyle, 5, 5},        {"shape 10", BoxShape, 10, 1},         {"shape 51", BoxShape, 51, 9},
      {"shape 0", BoxShape, 0, 0},         {"frame 2", FrameStyle, 2, 3},         {"frame 9", FrameStyle, 9, 1},
      {"small 9", SmallCode, 9, 9},        {"small 10", SmallCode, 10, 0},        {"align 29", Alignment, 29, 53},
      {"align 27", Alignment, 27, 21},     {"layout 34", LayoutByCode, 34, 20},   {"layout 27", LayoutByCode, 27, 0},
      {"layout 24", LayoutByCode, 24, 181}, {"kept 13", KeptRange, 13, 0},        {"kept 28", KeptRange, 28, 28},
      {"shifted 5", ShiftedByOne, 5, 6},   {"shifted 6", ShiftedByOne, 6, 0},     {"levels 5", FiveLevels, 5, 5},
  };
  for (const CCase& c : cases) EXPECT_EQ(c.map(c.code), c.expected) << c.table;
  EXPECT_EQ(LayoutByPair(0, 1), 2);
  EXPECT_EQ(LayoutByPair(1, 2), 4);
  EXPECT_EQ(LayoutByPair(1, 7), 3);
  EXPECT_EQ(LayoutByPair(2, 0), 10);
  EXPECT_EQ(LayoutByPair(40, 0), 0);
  bool flag = true;
  EXPECT_EQ(KindWithFlag(5, flag), 1);
  EXPECT_FALSE(flag);
  EXPECT_EQ(KindWithFlag(2, flag), 2);
  EXPECT_TRUE(flag);
  EXPECT_EQ(KindWithFlag(8, flag), 6);
  EXPECT_EQ(KindWithFlag(7, flag), 2);
  EXPECT_FALSE(flag);
}

TEST(EarliestTables, LineBreaksBecomeTheReplacement) {
  CConvBuffer buffer;
  EXPECT_STREQ(buffer.Convert("a\r\nb", 4, ' '), "a b");
  EXPECT_STREQ(buffer.Convert("a\rb\nc", 5, ' '), "a b c");
  EXPECT_STREQ(buffer.Convert("a\r\nb", 4, 0), "a\r\nb");
  EXPECT_STREQ(buffer.Convert("ab\0cd", 5, ' '), "ab");
  const std::string longer(2000, 'x');
  EXPECT_EQ(std::string(buffer.Convert(longer.data(), longer.size(), ' ')), longer);
}

// The reader's inner rectangle and the writer's enlargement undo each other.
TEST(EarliestTables, DrawingFramesLoseAndRegainTheirBorderAndCorners) {
  CBoxStyle octagon;
  octagon.shape = SHAPE_OCTAGON, octagon.style = BORDER_SINGLE_SINGLE;  // 4 points
  CDoubleRect rect{0, 0, 2, 1};
  InnerRect(octagon, rect);
  const double inset = 4.0 / 72 + (1 - 8.0 / 72) / 8;
  EXPECT_NEAR(rect.left, inset, 1e-12);
  EXPECT_NEAR(rect.bottom, 1 - inset, 1e-12);
  CBoxStyle round;
  round.shape = SHAPE_ROUND_RECTANGLE, round.style = BORDER_TRIPLE;  // 3 points
  CDoubleRect frame{0, 0, 2, 1};
  CRecordConversions::EnlargeFrame(round, frame);
  EXPECT_NEAR(frame.left, -(0.0857864 + 3.0 / 72), 1e-7);
  EXPECT_NEAR(frame.right, 2 + 0.0857864 + 3.0 / 72, 1e-7);
}

TEST(EarliestTables, LengthsRoundToStreamUnits) {
  EXPECT_EQ(CRecordConversions::ToStreamUnits(1.0), 144);
  EXPECT_EQ(CRecordConversions::ToStreamUnits(0.0034), 0);
  EXPECT_EQ(CRecordConversions::ToStreamUnits(-0.5 / 144), 0);
  EXPECT_EQ(CRecordConversions::ToStreamUnits(-1.0), -144);
}

TEST(EarliestTables, DrawingsRankByType) {
  EXPECT_EQ(CCompare::Rank(3), CCompare::Rank(4));
  EXPECT_LT(CCompare::Rank(7), CCompare::Rank(6));
  EXPECT_LT(CCompare::Rank(6), CCompare::Rank(2));
  EXPECT_LT(CCompare::Rank(1), CCompare::Rank(5));
}

TEST(EarliestTables, PaperCodesGiveTheirSizes) {
  using CSize = std::pair<double, double>;
  const CSize letter{8.5, 11};
  for (int code : {0, 55, 500, -3}) EXPECT_EQ(PaperSize(code), letter) << code;
  EXPECT_EQ(PaperSize(10), PaperSize(9));
  EXPECT_NEAR(PaperSize(9).first, 8.26771653543307, 1e-12);
  EXPECT_EQ(PaperSize(75), CSize(11, 8.5));
  EXPECT_EQ(PaperSize(39), CSize(14.875, 11));
  EXPECT_NEAR(PaperSize(27).second, 8.661417322834646, 1e-12);
  EXPECT_EQ(PaperSize(94), PaperSize(95));
  EXPECT_NEAR(PaperSize(118).first, 18.031496062992126, 1e-12);
  EXPECT_EQ(PaperSize(90), CSize(12, 11));
}

TEST(EarliestTables, FontsAndFormatsGoToEightBitText) {
  CTextStyle text;
  text.font.lfHeight = -12, text.font.lfWeight = 700, text.font.lfCharSet = 161;
  text.SetFaceName(u"Arial");
  const CFontA font = CRecordConversions::FontToAnsi(text, 1252);
  EXPECT_EQ(font.height, -12);
  EXPECT_EQ(font.weight, 700);
  EXPECT_EQ(font.charSet, 161);
  EXPECT_STREQ(font.faceName, "Arial");
  CMoneyStyle money;
  money.noLeadingZero = -1, money.numDigits = 2, money.positiveOrder = 3;
  money.SetCurrencySymbol(u"\u20AC"), money.SetDecimalSep(u",");
  const CCurrencyFmtA currency = CRecordConversions::MoneyToAnsi(money, 1252);
  EXPECT_EQ(currency.leadingZero, 1u);
  EXPECT_EQ(currency.currencySymbol, "\x80");
  EXPECT_EQ(currency.decimalSep, ",");
  EXPECT_EQ(currency.positiveOrder, 3u);
  CAmountStyle amount;
  EXPECT_EQ(CRecordConversions::AmountToAnsi(amount, 1252).leadingZero, 0u);
}

// A formula text behind the record's five header bytes.
CZtxForm parsed(const std::string& text) {
  const std::string record = std::string(5, '\0') + text;
  return CZtxForm(reinterpret_cast<const BYTE*>(record.data()), record.size());
}

TEST(EarliestFormulas, TextsParseIntoFunctionScopeAndField) {
  struct CCase {
    const char* text;
    int32_t function, scope;
    int field;
  } cases[] = {
      {"@sum(sub, \1\5)", ef6Sum, ef6RangeSub, 5},
      {"@CNT( all )", ef6Cnt, ef6RangeAll, -1},
      {"\1\5 / @sum(sub,\1\5)", ef6Fot, ef6RangeSub, 5},
      {"\1\6 / @sum(sub,\1\5)", ef6Sum, ef6RangeSub, 5},
      {"@MAX(LVL,\1\2)", ef6Max, ef6RangeLvl, 2},
      {"@amt(sub,\1\3)", ef6Sum, ef6RangeSub, 3},
      {"  @ avg ( top , \1\4 )  ", ef6Avg, ef6RangeTop, 4},
      {"@cnt(sub)", ef6Cnt, ef6RangeSub, -1},
      {"@sum(sub)", ef6None, ef6None, -1},
      {"@foo(sub,\1\3)", ef6None, ef6None, -1},
      {"@sum(xyz,\1\3)", ef6None, ef6None, -1},
      {"@sum(sub,\1\3", ef6None, ef6None, -1},
      {"@sum(sub,\1\3) x", ef6None, ef6None, -1},
      {"#sum", ef6None, ef6None, -1},
  };
  for (const CCase& c : cases) {
    const CZtxForm form = parsed(c.text);
    EXPECT_EQ(form.function, c.function) << c.text;
    EXPECT_EQ(form.range, c.scope) << c.text;
    EXPECT_EQ(form.field, c.field) << c.text;
    EXPECT_EQ(form.lowerBound, -DBL_MAX);
    EXPECT_EQ(form.upperBound, DBL_MAX);
  }
  // A field byte of 0 ends the formula at once, without its closing bracket.
  const std::string zero = std::string("@sum(sub,\1") + '\0' + "garbage";
  EXPECT_EQ(parsed(zero).function, ef6Sum);
  EXPECT_EQ(parsed(zero).field, 0);
}

TEST(EarliestFormulas, StoringAFormulaLeavesAnEmptyBlob) {
  const char bytes[] = "xxxxx@cnt(all)";
  CUocfFormula blob(sizeof bytes - 1, bytes);
  EXPECT_EQ(blob.Len(), 14);
  CFormulaStyle formula;
  blob.GetFormula(nullptr, formula);
  EXPECT_EQ(formula.function, ef6Cnt);
  EXPECT_EQ(formula.members, CFormulaStyle::M_FUNCTION);
  blob.PutFormula(nullptr, formula);
  EXPECT_EQ(blob.Len(), 0);
  // Without the project a field-based formula names no known field and comes back empty.
  const char sum[] = "xxxxx@sum(sub,\1\3)";
  CUocfFormula(sizeof sum - 1, sum).GetFormula(nullptr, formula);
  EXPECT_EQ(formula.function, ef6None);
  EXPECT_EQ(formula.lowerBound, -DBL_MAX);
}

// A background blob with the given words, two empty paths and the given picture slots.
std::vector<BYTE> blob(std::array<DWORD, 11> w, const std::vector<BYTE>& slots = {0, 0, 0, 0, 0, 0, 0, 0}) {
  CByteWriter out;
  for (size_t i = 0; i < 9; ++i) out.U32(w[i]);
  out.U8(0), out.U8(0), out.U32(w[9]), out.U32(w[10]);
  out.Bytes(slots.data(), slots.size());
  return out.Data();
}

CBackground decoded(const std::vector<BYTE>& bytes) {
  CBackground background;
  CUocfBackground(static_cast<LONG>(bytes.size()), bytes.data()).GetBackground(nullptr, background);
  return background;
}

TEST(EarliestBackgrounds, BlobsDecodeToFills) {
  const std::vector<BYTE> plain = blob({0, 0, 0, 0x123456, 0, 0xFFFFFF, 0, 0, 0, 1, 0});
  ASSERT_EQ(plain.size(), 54u);
  EXPECT_EQ(decoded(plain).style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(decoded(plain).color, 0x123456u);
  // Cut after the picture slot's presence word: the texture slot is missing.
  const std::vector<BYTE> cut(plain.begin(), plain.begin() + 50);
  EXPECT_EQ(decoded(cut).color, CBackground::kWhite);
  EXPECT_EQ(decoded({}).style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(decoded({}).color, CBackground::kWhite);
  // A picture slot that declares more bytes than remain.
  EXPECT_EQ(decoded(blob({0, 0, 0, 0x123456, 0, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 1})).color,
            CBackground::kWhite);
  EXPECT_EQ(decoded(blob({1, 0, 0, 0x123456, 0, 0, 0, 0, 0, 1, 0})).color, CBackground::kWhite);
  const CBackground gradient = decoded(blob({0, 1, 1, 0, 0x00FF00, 0x01000000, 1, 3, 77, 1, 0}));
  EXPECT_EQ(gradient.style, CBackground::STYLE_GRADIENT);
  EXPECT_EQ(gradient.gradColor2, 0xFF00FFu);
  EXPECT_EQ(gradient.gradStyle, 0x300);
  EXPECT_EQ(gradient.gradType, 0x8000);
  EXPECT_EQ(gradient.fillFlags, 0x80u);
  EXPECT_EQ(gradient.gradVar, 77);
  // A texture with neither bytes nor a file that opens is a solid fill of its colour.
  CByteWriter texture;
  for (DWORD w : {0u, 2u, 0u, 0xFFFFFFu, 0u, 0xFFFFFFu, 0u, 0u, 0u}) texture.U32(w);
  const std::string missing = "/nonexistent/texture.bmp";
  texture.U8(static_cast<BYTE>(missing.size())), texture.Bytes(missing.data(), missing.size());
  texture.U8(0), texture.U32(1), texture.U32(0x00AA00), texture.U32(0), texture.U32(0);
  const CBackground solid = decoded(texture.Data());
  EXPECT_EQ(solid.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(solid.color, 0x00AA00u);
}

TEST(EarliestBackgrounds, FillsEncodeToBlobsThatReadBack) {
  CBackground none;
  none.SetStyle(CBackground::STYLE_NONE);
  const CUocfBackground encoded(nullptr, none);
  ASSERT_EQ(encoded.BufLen(), 54);
  CByteReader in(encoded.BufPtr(), 54);
  DWORD w[4] = {};
  for (DWORD& word : w) in.U32(word);
  EXPECT_EQ(w[3], 0xFF000000u);
  CBackground back;
  encoded.GetBackground(nullptr, back);
  EXPECT_EQ(back.style, CBackground::STYLE_NONE);
  CBackground gradient;
  gradient.SetStyle(CBackground::STYLE_GRADIENT);
  gradient.color = 0x102030, gradient.gradColor2 = 0x405060, gradient.gradStyle = 0x500, gradient.gradType = 0x8000;
  gradient.fillFlags = 0x80, gradient.gradVar = 9;
  CUocfBackground(nullptr, gradient).GetBackground(nullptr, back);
  EXPECT_TRUE(back == gradient);
}

// An 8-bit bitmap of 2 x 2 pixels with a full colour table.
std::vector<BYTE> dib8(int32_t width, int32_t height, DWORD sizeImage = 0) {
  CByteWriter out;
  out.U32(40), out.I32(width), out.I32(height), out.U16(1), out.U16(8), out.U32(0), out.U32(sizeImage);
  out.U32(0), out.U32(0), out.U32(0), out.U32(0);
  const std::vector<BYTE> rest(1024 + 4 * static_cast<size_t>(std::min(std::abs(height), 16)), 7);
  out.Bytes(rest.data(), rest.size());
  return out.Data();
}

TEST(EarliestBackgrounds, BitmapsAreCheckedAgainstTheirBytes) {
  const std::vector<BYTE> dib = dib8(2, 2);
  const std::optional<CDibLayout> layout = CDibLayout::Check(dib.data(), dib.size());
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->BitsOffset(), 14u + 40 + 1024);
  const std::vector<BYTE> file = layout->MakeFile(dib.data());
  EXPECT_EQ(file.size(), 14u + dib.size());
  EXPECT_EQ(file[0], 'B');
  EXPECT_FALSE(CDibLayout::Check(dib.data(), dib.size() - 1));  // the pixels run past the bytes
  const std::vector<BYTE> wrongSize = dib8(2, 2, 9);
  EXPECT_FALSE(CDibLayout::Check(wrongSize.data(), wrongSize.size()));
  const std::vector<BYTE> huge = dib8(0x7FFFFFFF, 0x7FFFFFFF);
  EXPECT_FALSE(CDibLayout::Check(huge.data(), huge.size()));
}

}  // namespace
