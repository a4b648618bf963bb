// Typed zoom scales and font sizes: what parses, what is refused with which message, and the
// preset lists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "ZTViewCtrl/ScaleHolders.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

namespace {

// Collects the texts of the boxes shown while it lives.
struct CSaid {
  std::vector<CString> texts;
  CMessageBoxScript script{[this](const MessageBoxRequest& request) {
    texts.push_back(request.text);
    return IDOK;
  }};
};

TEST(ScaleHoldersTest, ScalesParseAsAWholeNumberWithAPercentSignAtMostAtTheEnd) {
  struct Case {
    const char16_t* text;
    int scale;  // 0: refused
  } cases[] = {{u"75", 75}, {u"75 %", 75}, {u" 75% ", 75}, {u"400", 400}, {u"%75", 0}, {u"7%5", 0},
               {u"0", 0},   {u"-5", 0},    {u"75.5", 0},  {u"", 0},       {u"%", 0}};
  for (const Case& c : cases) {
    CSaid said;
    int scale = -7;
    EXPECT_EQ(CScaleHolder::StrToScale(c.text, scale, true), c.scale != 0) << ToUtf8(c.text);
    if (c.scale) {
      EXPECT_EQ(scale, c.scale);
      EXPECT_TRUE(said.texts.empty());
    } else {
      EXPECT_EQ(scale, -7);
      ASSERT_EQ(said.texts.size(), 1u) << ToUtf8(c.text);
      EXPECT_EQ(said.texts[0], CString(u"This is not a valid measurement."));
    }
  }
}

TEST(ScaleHoldersTest, AScaleOutsideTheRangeIsRefusedNamingTheRange) {
  CScaleHolder holder;
  CSaid said;
  EXPECT_FALSE(holder.VerifyScale(5, true));
  ASSERT_EQ(said.texts.size(), 1u);
  EXPECT_EQ(said.texts[0], CString(u"The number must be between 10 and 400."));
  EXPECT_FALSE(holder.SetScale(5));
  EXPECT_EQ(holder.GetScale(), -1);
  EXPECT_TRUE(holder.SetScale(0.75f));
  EXPECT_EQ(holder.GetScale(), 75);
  EXPECT_EQ(CScaleHolder::ScaleToStr(75), CString(u"75 %"));
  EXPECT_EQ(CScaleHolder::GetSpecialScaleDescription(-1), CString(u"Fit to Window"));
  EXPECT_EQ(CScaleHolder::GetSpecialScaleDescription(-2), CString(u"Fit to Width"));
  EXPECT_EQ(CScaleHolder::GetSpecialScaleDescription(0), CString());
}

TEST(ScaleHoldersTest, FontSizesRunFromOneTo1638) {
  CSaid said;
  int size = 0;
  EXPECT_TRUE(CFontSizeHolder::StrToSize(u" 12 ", size, true));
  EXPECT_EQ(size, 12);
  EXPECT_FALSE(CFontSizeHolder::StrToSize(u"1639", size, true));
  EXPECT_FALSE(CFontSizeHolder::StrToSize(u"big", size, true));
  ASSERT_EQ(said.texts.size(), 2u);
  EXPECT_EQ(said.texts[0], CString(u"The number must be between 1 and 1638."));
  EXPECT_EQ(said.texts[1], CString(u"This is not a valid measurement."));

  QComboBox widget;
  widget.setEditable(true);
  CComboBox combo(&widget);
  CFontSizeHolder::FillComboBox(combo);
  ASSERT_EQ(combo.GetCount(), 16);
  EXPECT_EQ(combo.GetItemData(0), DWORD_PTR(8));
  EXPECT_EQ(combo.GetItemData(15), DWORD_PTR(72));
  EXPECT_EQ(widget.lineEdit()->maxLength(), 4);
}

}  // namespace
