// The page geometry the publisher computes from the job, and its text formatting.
#include <gtest/gtest.h>

#include "CDocOut.h"
#include "office/OfficeJobFake.h"
#include "platform/gdi/GdiTypes.h"

namespace {

struct LayoutTest : ::testing::Test {
  COfficeJobFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};
};

TEST_F(LayoutTest, BodyIsWhatTheMarginsHeaderFooterAndTitleLeave) {
  struct Case {
    CPubMargins margins;  // bottom, top, right, left in inches
    double pageHeight, bodyHeight;
  };
  // Top and bottom margins stay 72 points; the job's top and bottom set the header and footer.
  const Case cases[] = {
      {{0.5, 0.5, 1, 1}, 792, 792 - 144 - 36 - 36 - 50},
      {{3.75, 4, 1, 1}, 792 + 71, 40},             // a low body: the page grows by 71
      {{5, 5, 1, 1}, 792 + 72 + 122, 36},          // no body left: the page grows until 36 remain
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageHeight);
    job.landscape = false;
    job.margins = c.margins;
    CDocOut publisher(holder);
    publisher.LayoutPage();
    EXPECT_DOUBLE_EQ(publisher.BodyLeft(), 72);
    EXPECT_DOUBLE_EQ(publisher.BodyTop(), 72);
    EXPECT_DOUBLE_EQ(publisher.BodyWidth(), 612 - 144);
    EXPECT_DOUBLE_EQ(publisher.BodyHeight(), c.bodyHeight);
    EXPECT_DOUBLE_EQ(publisher.Document().page.pageHeight, c.pageHeight);
  }
}

TEST_F(LayoutTest, TitleReservesOneLineOfTheTitleFont) {
  CTextStyle title;
  title.SetFaceName(u"Arial");
  title.font.lfHeight = -20;
  title.members = CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT;
  job.titleFont = title;
  job.landscape = true;
  CDocOut publisher(holder);
  publisher.LayoutPage();
  EXPECT_GE(publisher.TitleHeight(), 20);
  EXPECT_LT(publisher.TitleHeight(), 30);
  EXPECT_DOUBLE_EQ(publisher.BodyHeight(), 612 - 144 - publisher.TitleHeight() - 36 - 36 - 50);
}

TEST(TextFormatTest, ColoursMapToTheNearestWordColourIndex) {
  const std::pair<COLORREF, int> cases[] = {
      {RGB(0, 0, 255), 2},     {RGB(0, 0, 0), 1},    {RGB(255, 0, 255), 5},
      {RGB(250, 5, 5), 6},     {RGB(100, 100, 100), 15}, {RGB(200, 200, 200), 16},
  };
  for (const auto& [colour, index] : cases) EXPECT_EQ(CDocOut::WordColorIndex(colour), index) << std::hex << colour;
}

TEST_F(LayoutTest, TextStyleBecomesFontSettings) {
  CDocOut publisher(holder);
  CTextStyle style;
  style.font.lfHeight = -12;
  style.font.lfWeight = 600;
  style.font.lfItalic = 1;
  style.font.lfUnderline = 1;
  style.font.lfStrikeOut = 1;
  style.color = RGB(10, 20, 30);
  style.members = CTextStyle::M_COLOR;  // the height is carried without its bit: not set
  const docx::CRunFormat format = publisher.TextFormat(style);
  EXPECT_EQ(format.face, CString(u"Arial"));
  EXPECT_TRUE(format.bold && format.italic && format.underline && format.strikeThrough);
  EXPECT_EQ(format.size, 0);
  ASSERT_TRUE(format.color.has_value());
  EXPECT_EQ(*format.color, RGB(10, 20, 30));
  style.members = CTextStyle::M_HEIGHT;
  style.font.lfWeight = 599;
  EXPECT_EQ(publisher.TextFormat(style).size, 12);
  EXPECT_FALSE(publisher.TextFormat(style).bold);
  EXPECT_FALSE(publisher.TextFormat(style).color.has_value());
}

}  // namespace
