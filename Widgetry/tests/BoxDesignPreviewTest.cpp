// Previews of design objects: which items can be previewed, what the bitmap shows, and the
// chart-style pictures of a branch layout.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "pickers/chartstyles/BoxDesignPreview.h"
#include "platform/gdi/CBitmap.h"
#include "vlx/XChDesign.h"

namespace {

// A design item carrying one property.
class CItem : public XChDesignItem, public XProped, public vlx::CObj {
public:
  explicit CItem(XProperty* property) : m_property(property) {}
  bool GetStyle(CDesignItemStyle& style) override {
    style.members = CDesignItemStyle::M_DESIGN_CODE;
    style.designCode = m_property->GetPropId();
    return true;
  }
  bool GetProp(LONG, XProperty* property) override { return property->CopyFrom(*m_property); }
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override {}
  LONG GetPropIds(const EXProperty** ids) override {
    if (ids) *ids = nullptr;
    return 0;
  }

private:
  XPtr<XProperty> m_property;
};

XPtr<CItem> BoxItem(LONG members) {
  auto* box = new CPropT<CBoxStyle, XP_BOX>();
  box->members = members;
  box->background.SetStyle(CBackground::STYLE_SIMPLE);
  box->background.color = RGB(255, 0, 0);
  box->style = BORDER_SINGLE;
  return XPtr<CItem>(new CItem(box));
}

bool HasColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) return true;
  return false;
}

TEST(BoxDesignPreviewTest, OnlyAnItemWithEveryFieldSetIsPreviewed) {
  XPtr<CItem> partial = BoxItem(CBoxStyle::kAllMembers & ~CBoxStyle::M_SHAPE);
  EXPECT_FALSE(g_fnCanPreviewBoxDesign(CTmplHlpr(2, partial.get())));
  EXPECT_EQ(g_fnCreateBoxDesignBmp(CTmplHlpr(2, partial.get()), 40, 30, RGB(255, 255, 255)), nullptr);
  EXPECT_FALSE(g_fnCanPreviewBoxDesign(CTmplHlpr(7, partial.get())));

  XPtr<CItem> full = BoxItem(CBoxStyle::kAllMembers);
  ASSERT_TRUE(g_fnCanPreviewBoxDesign(CTmplHlpr(2, full.get())));
  std::unique_ptr<CBitmap> bitmap(g_fnCreateBoxDesignBmp(CTmplHlpr(2, full.get()), 40, 30, RGB(0, 255, 0)));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetBitmapDimension().cx, 40);
  EXPECT_TRUE(HasColour(bitmap->Pixels().convertToFormat(QImage::Format_RGB32), qRgb(255, 0, 0)));
}

// A branch layout shows its chart style's picture; an assistant style with its branch style shows
// the branch style small in the lower-right quadrant, on the checked cell's colour.
TEST(BoxDesignPreviewTest, ABranchLayoutShowsItsChartStyles) {
  auto* layout = new CPropT<CBranchLayout, XP_BRANCH_LAYOUT>();
  layout->members = CBranchLayout::M_STYLE | CBranchLayout::M_BRANCH_OPTION;
  layout->style = 53;
  layout->branchOption = 0;
  XPtr<CItem> item(new CItem(layout));
  ASSERT_TRUE(g_fnCanPreviewBoxDesign(CTmplHlpr(2, item.get())));
  std::unique_ptr<CBitmap> both(g_fnCreateBoxDesignBmp(CTmplHlpr(2, item.get()), 32, 32, RGB(255, 255, 255)));
  ASSERT_TRUE(both);
  const QImage pixels = both->Pixels().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(pixels.pixel(16, 16), qRgb(8, 36, 107));  // the quadrant's frame
  EXPECT_TRUE(HasColour(pixels.copy(17, 17, 14, 14), qRgb(214, 215, 222)));

  layout->members = CBranchLayout::M_STYLE;
  std::unique_ptr<CBitmap> alone(g_fnCreateBoxDesignBmp(CTmplHlpr(2, item.get()), 32, 32, RGB(255, 255, 255)));
  ASSERT_TRUE(alone);
  EXPECT_FALSE(HasColour(alone->Pixels().convertToFormat(QImage::Format_RGB32), qRgb(8, 36, 107)));
}

}  // namespace
