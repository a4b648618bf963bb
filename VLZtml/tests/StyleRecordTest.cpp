// Style records are written once per distinct value, numbered in first-use order, and a
// reference that names no record takes its section's default; a value's text keeps its alignment.
#include <gtest/gtest.h>

#include <atomic>

#include "ChartBuilder.h"
#include "MarkupFixture.h"
#include "sections/CReadContext.h"
#include "sections/MarkupWriteContext.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"

namespace {

using namespace markupfixture;

CShadowStyle dropShadow(double offset) {
  CShadowStyle shadow(0x3F);
  shadow.style = SHADOW_DROP;
  shadow.offsetHorizontal = shadow.offsetVertical = offset;
  shadow.shadowColor = 0x808080;
  return shadow;
}

CBoxStyle roundBox() {
  CBoxStyle box(0x1F);
  box.shape = SHAPE_ROUND_RECTANGLE;
  box.style = BORDER_SINGLE;
  box.background.SetStyle(CBackground::STYLE_SIMPLE);
  box.background.color = 0x00FF00;
  return box;
}

class MarkupStyleRecords : public ::testing::Test {
protected:
  CNullHost host;
  XPtr<XProject> project = SampleProject(&host);
  xml::CXmlDocument document;
  ZT4_WRITE::MarkupWriteContext context{document, project.get()};
};

TEST_F(MarkupStyleRecords, EqualStylesShareOneRecord) {
  const auto& first = context.BoxRecord(roundBox(), dropShadow(0.05));
  const auto& second = context.BoxRecord(roundBox(), dropShadow(0.05 + 1e-10));
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.GetId(), "BoxInfo_1");
  EXPECT_EQ(context.Records().backgrounds.Size(), 1u);
  EXPECT_EQ(context.Records().shadows.Size(), 1u);
  // A millionth of an inch is a different shadow, and so a different box record.
  const auto& third = context.BoxRecord(roundBox(), dropShadow(0.05 + 1e-6));
  EXPECT_EQ(third.GetId(), "BoxInfo_2");
  EXPECT_EQ(context.Records().shadows.Size(), 2u);
  EXPECT_EQ(context.Records().backgrounds.Size(), 1u);
}

TEST_F(MarkupStyleRecords, IdsFollowFirstUse) {
  CTextStyle arial(0x3FF), times(0x3FF);
  arial.SetFaceName(u"Arial");
  times.SetFaceName(u"Times New Roman");
  const CShadowStyle none(0x3F);
  EXPECT_EQ(context.TextRecord(times, none, false).GetId(), "TextInfo_1");
  EXPECT_EQ(context.TextRecord(arial, none, false).GetId(), "TextInfo_2");
  EXPECT_EQ(context.TextRecord(times, none, true).GetId(), "TextInfo_3");
  EXPECT_EQ(context.TextRecord(times, none, false).GetId(), "TextInfo_1");
  EXPECT_EQ(context.Records().fonts.Size(), 2u);
}

TEST_F(MarkupStyleRecords, AMissingReferenceTakesTheSectionDefault) {
  ASSERT_TRUE(document.Parse(std::string(
      "<ztml:chart xmlns:ztml=\"urn:velmora:ztml\"><ztml:styles>"
      "<ztml:shadows><ztml:shadowInfo id=\"S\" style=\"drop\"/></ztml:shadows>"
      "<ztml:texts><ztml:textInfo id=\"T2\" shadowInfoRef=\"nowhere\" size=\"9\"/>"
      "<ztml:textInfo id=\"T10\" shadowInfoRef=\"S\" style=\"semibold\"/></ztml:texts>"
      "</ztml:styles></ztml:chart>")));
  document.RegisterNamespace("ztml", "urn:velmora:ztml");
  std::atomic<bool> cancel{false};
  ZT4::CReadContext reading(document, cancel, project.get());
  ReadSection(reading, reading.shadows, "/ztml:chart/ztml:styles/ztml:shadows/ztml:shadowInfo",
                      "/ztml:chart/ztml:styles/ztml:shadows/@defaultInfoRef");
  ReadSection(reading, reading.fonts, "/ztml:chart/ztml:styles/ztml:fonts/ztml:fontInfo", "/ztml:chart/ztml:styles/ztml:fonts/@defaultInfoRef");
  ReadSection(reading, reading.texts, "/ztml:chart/ztml:styles/ztml:texts/ztml:textInfo", "/ztml:chart/ztml:styles/ztml:texts/@defaultInfoRef");
  ZT4::CTxt* unresolved = reading.texts.Get("T2", false);
  ZT4::CTxt* resolved = reading.texts.Get("T10", false);
  ASSERT_TRUE(unresolved && resolved);
  EXPECT_EQ(unresolved->Shadow(), reading.shadows.Default());
  EXPECT_EQ(resolved->Shadow(), reading.shadows.Get("S", false));
  EXPECT_EQ(unresolved->font.lfHeight, -9);
  EXPECT_EQ(resolved->font.lfHeight, -10);  // completed from the built-in default
  EXPECT_EQ(resolved->font.lfWeight, 700);  // "bold" inside a longer word counts
  EXPECT_EQ(std::u16string(FixedTextView(resolved->font.lfFaceName)), u"Arial");
}

// Photo records: the fit by its words, a target size only when both sides are given, the rest
// from the built-in default.
TEST_F(MarkupStyleRecords, PhotoRecordsReadTheirFit) {
  ASSERT_TRUE(document.Parse(std::string(
      "<ztml:chart xmlns:ztml=\"urn:velmora:ztml\"><ztml:styles><ztml:photos>"
      "<ztml:photoInfo id=\"P1\" align=\"left\" retainAspectRatio=\"false\"><ztml:targetSize cx=\"-2\" cy=\"3\"/></ztml:photoInfo>"
      "<ztml:photoInfo id=\"P2\" align=\"middle\"><ztml:targetSize cx=\"0\" cy=\"1\"/></ztml:photoInfo>"
      "<ztml:photoInfo id=\"P3\" align=\"right\" retainAspectRatio=\"true\"/>"
      "</ztml:photos></ztml:styles></ztml:chart>")));
  document.RegisterNamespace("ztml", "urn:velmora:ztml");
  std::atomic<bool> cancel{false};
  ZT4::CReadContext reading(document, cancel, project.get());
  ReadSection(reading, reading.photos, "/ztml:chart/ztml:styles/ztml:photos/ztml:photoInfo",
                      "/ztml:chart/ztml:styles/ztml:photos/@defaultInfoRef");
  struct Case {
    const char* id;
    DWORD placement;
    std::pair<double, double> size;
  } cases[] = {
      {"P1", CPictureStyle::F_STRETCHED, {2, 3}},
      {"P2", 6, {20.0 / 72, 25.0 / 72}},
      {"P3", 2, {20.0 / 72, 25.0 / 72}},
      {"none", 0x1E, {20.0 / 72, 25.0 / 72}},
  };
  for (const Case& c : cases) {
    ZT4::CPht* photo = reading.photos.Get(c.id, true);
    ASSERT_TRUE(photo) << c.id;
    EXPECT_EQ(photo->placement, c.placement) << c.id;
    EXPECT_TRUE(IsNearlyEqualPair(photo->targetSize, c.size)) << c.id;
    EXPECT_EQ(photo->members, 15) << c.id;
  }
}

// Both parts of a value's alignment come back: left, right or centred, and top, bottom or middle.
TEST(MarkupTextRecords, AlignmentsComeBack) {
  for (const uint8_t align : {0x00, 0x02, 0x06, 0x08, 0x0A, 0x0E, 0x10, 0x18, 0x1A, 0x1E}) {
    CNullHost host;
    XPtr<XProject> project = SampleProject(&host);
    CChartBuilder build(project.get());
    XPtr<XChPosition> box = build.FirstBox();
    CTextStyle aligned(CTextStyle::M_ALIGN);
    aligned.align = align;
    build.StyleField<CTextStyle, XP_TEXT>(box.get(), 1, aligned);
    const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
    ASSERT_TRUE(opened) << int(align);
    XPtr<XChField> field;
    ASSERT_TRUE(CChartBuilder(opened.get()).FirstBox()->GetField(1, &field) && field) << int(align);
    CTextStyle read;
    field->GetTextStyle(read, 1);
    // 0x10 alone is top, which reads back as plain top.
    EXPECT_EQ(read.align, align == 0x10 ? 0 : align) << int(align);
  }
}

}  // namespace
