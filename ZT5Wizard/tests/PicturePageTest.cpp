// The picture page over the photo manager's size: frame sides in the regional unit, spinners that
// stop at 0, the aspect lock carrying one scale to the other, the alignment byte, a style written
// back whenever the sheet is confirmed, and the groups fitted to the sheet.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "RegionalMeasure.h"
#include "TempRegistry.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "ZT5Wizard/PhotoManager.h"
#include "platform/Registry.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/photos/CPhotoSizePg.h"

namespace {

using PhotoManager::CPhotoSizePg;
using P = CXPicture7Pg;
using CSizeProp = XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>>;

class PicturePageTest : public ::testing::Test {
protected:
  PicturePageTest() : size(14) { static_cast<CZtImageStyle&>(size) = PhotoManager::DefaultPhotoSize(); }
  // Shows the page in a sheet of its own, runs the script, then OK.
  void Run(const std::function<void(CPhotoSizePg&)>& script) {
    CPhotoSizePg page(&size);
    CPropertySheet sheet(u"Photo Manager", nullptr, 0);
    sheet.AddPage(&page);
    QTimer::singleShot(0, [&] {
      script(page);
      page.doApply();
      sheet.EndDialog(IDOK);
    });
    sheet.DoModal();
  }
  static CString Text(CWnd& page, int id) { return page.GetDlgItem(id)->GetWindowText(); }
  static void Click(CWnd& page, int id) { qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetSafeHwnd())->click(); }
  static void Type(CWnd& page, int id, const char16_t* text) {
    page.GetDlgItem(id)->SetWindowText(text);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(EN_KILLFOCUS)), 0);
  }
  static void Spin(CWnd& page, int id, int delta) {
    NMUPDOWN change{NMHDR{page.GetDlgItem(id)->GetSafeHwnd(), UINT_PTR(id), UDN_DELTAPOS}, 0, delta};
    page.SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&change));
  }

  CTempRegistry registry;
  CSizeProp size;
};

TEST_F(PicturePageTest, FrameSidesShowAndTakeTheRegionalUnit) {
  struct Case {
    const char16_t* measure;
    const char16_t* shown;  // a width of 20/72 inch
    const char16_t* typed;
    double stored;  // inches
  } const cases[] = {
      {u"0", u"7.06", u"10", 10 / 25.4},
      {u"1", u"0.28", u"0.5", 0.5},
  };
  for (const Case& c : cases) {
    SetRegionalMeasure(c.measure);
    static_cast<CZtImageStyle&>(size) = PhotoManager::DefaultPhotoSize();
    size.sizeMode = 2;  // manual: both sides shown
    CString shown;
    Run([&](CPhotoSizePg& page) {
      shown = Text(page, P::IDC_FRAME_WIDTH);
      page.SendMessage(P::UM_ACTIVATED);
      Type(page, P::IDC_FRAME_WIDTH, c.typed);
    });
    EXPECT_EQ(shown, CString(c.shown)) << ToUtf8(c.measure);
    EXPECT_NEAR(size.rect.right - size.rect.left, c.stored, 1e-9) << ToUtf8(c.measure);
  }
}

TEST_F(PicturePageTest, SpinnersStopAtZeroAndTheLockCarriesTheScale) {
  SetRegionalMeasure(u"1");
  size.sizeMode = 2;
  size.rect = {0.0, 0.0, 0.03, 0.5};
  CString spunDown, scaleHeight;
  Run([&](CPhotoSizePg& page) {
    Spin(page, P::IDC_FRAME_WIDTH_SPIN, 1);  // the down arrow
    spunDown = Text(page, P::IDC_FRAME_WIDTH);
    page.SendMessage(P::UM_ACTIVATED);
    Type(page, P::IDC_SCALE_WIDTH, u"80");
    scaleHeight = Text(page, P::IDC_SCALE_HEIGHT);
  });
  EXPECT_EQ(spunDown, CString(u"0"));
  EXPECT_EQ(size.rect.right, 0.0);
  EXPECT_EQ(scaleHeight, CString(u"80"));
  EXPECT_EQ(size.scale.first, 80.0);
  EXPECT_EQ(size.scale.second, 80.0);
}

TEST_F(PicturePageTest, AlignmentAndSizeModeAreWrittenBackWithoutASourceShown) {
  size.align = 0;
  bool sourceShown = true;
  QString tip;
  Run([&](CPhotoSizePg& page) {
    sourceShown = page.GetDlgItem(P::IDC_SOURCE)->IsWindowVisible();
    tip = page.GetDlgItem(P::IDC_AUTOSCALE)->GetSafeHwnd()->toolTip();
    Click(page, P::IDC_HCENTER);
    Click(page, P::IDC_VCENTER);
    Click(page, P::IDC_AUTOSCALE);
  });
  EXPECT_FALSE(sourceShown);
  EXPECT_EQ(tip, QString("Resize the picture to fit the frame"));
  EXPECT_EQ(size.align, 0x1E);
  EXPECT_EQ(size.sizeMode, 0);
}

TEST_F(PicturePageTest, TheGroupsFitTheSheet) {
  Run([&](CPhotoSizePg& page) {
    QWidget* area = page.GetSafeHwnd()->parentWidget();
    ASSERT_TRUE(area);
    page.doResize();
    for (int group : {int(P::IDC_SIZE_GROUP), int(P::IDC_HORIZONTAL), int(P::IDC_VERTICAL)}) {
      const QRect box = page.GetDlgItem(group)->GetSafeHwnd()->geometry();
      EXPECT_EQ(box.right() + 1, area->width() - 20) << group;
      for (int control : {int(P::IDC_MANUAL), int(P::IDC_RIGHT), int(P::IDC_BOTTOM), int(P::IDC_FRAME_WIDTH_UNIT)}) {
        const QRect placed = page.GetDlgItem(control)->GetSafeHwnd()->geometry();
        if (group == P::IDC_SIZE_GROUP && (control == P::IDC_RIGHT || control == P::IDC_BOTTOM)) continue;
        if (group != P::IDC_SIZE_GROUP && control != (group == P::IDC_HORIZONTAL ? P::IDC_RIGHT : P::IDC_BOTTOM)) continue;
        EXPECT_TRUE(box.contains(placed)) << group << " " << control;
      }
    }
    const QRect horizontal = page.GetDlgItem(P::IDC_HORIZONTAL)->GetSafeHwnd()->geometry();
    const QRect vertical = page.GetDlgItem(P::IDC_VERTICAL)->GetSafeHwnd()->geometry();
    EXPECT_GT(vertical.top(), horizontal.bottom()) << "the alignment groups are stacked";
  });
}

}  // namespace
