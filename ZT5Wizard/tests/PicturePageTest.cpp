// The picture page over the photo manager's size: frame sides in the regional unit, spinners that
// stop at 0, the aspect lock carrying one scale to the other, the alignment byte, a style written
// back whenever the sheet is confirmed, and the groups fitted to the sheet. In the format sheet over
// a picture its helper shows: a picture at its own size has no size modes and its size and scale
// follow each other, the sheet gets the page's size and alignment over the frame another page set,
// and the preview draws the user's picture or the sample where the alignment puts it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "ImgKit/IZtImage.h"
#include "ImgKit/ImageProvider.h"
#include "NullHost.h"
#include "RegionalMeasure.h"
#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "ZT5Wizard/PhotoManager.h"
#include "platform/Registry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/PropHelpers.h"
#include "vlx/IPUPicture.h"
#include "wizard/photos/CPhotoSizePg.h"
#include "wizard/photos/CXPicture7Pg.h"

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


// Shows the project's picture with the kind and the size-only flag it is told, and keeps the
// picture style each apply hands it.
struct CShownPicture : IXImgPropHelper {
  XPtr<vlxpu::IPUPicture> picture;
  long kind = 1;
  bool sizeOnly = false;
  std::optional<CZtImageStyle> applied;
  bool onApply(CStdPropList* list, EApplyMode) override {
    if (auto* style = dynamic_cast<CZtImageStyle*>(list->Find(XP_IMAGE))) applied = *style;
    return true;
  }
  long getSelectedPicture(CImgCBData& data, bool& flag) const override {
    data.picture = picture;
    flag = sizeOnly;
    return kind;
  }
  bool doReplacePicture(CWnd*, CImgCBData*) override { return false; }
  bool hasPictureObjects() override { return true; }
};

double ShownNumber(CWnd& page, int id) { return std::atof(ToUtf8(page.GetDlgItem(id)->GetWindowText().str()).c_str()); }

void TypeInto(CWnd& page, int id, const char16_t* text) {
  page.GetDlgItem(id)->SetWindowText(text);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(EN_KILLFOCUS)), 0);
}

// The bounds of what is not white.
QRect Ink(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
  return ink;
}

QImage Sample(CXPicture7Pg& page, const CRect& rect) {
  QImage image(rect.right, rect.bottom, QImage::Format_ARGB32);
  image.fill(Qt::white);
  CPainterDevice device(&image, 96, 96);
  CDC dc(&device);
  page.drawSample(&dc, rect);
  return image;
}

// A host whose projects make images of their pictures.
struct CImagesHost : CNullHost {
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
};

struct PictureFormatPageTest : ::testing::Test {
  void SetUp() override {
    SetRegionalMeasure(u"1");
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    // Twice as wide as high.
    QImage red(96, 48, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    const std::string file = (registry.Folder() / "wide.png").string();
    ASSERT_TRUE(red.save(QString::fromStdString(file)));
    ASSERT_TRUE(project->CreatePictureFromFile(&helper.picture, FromUtf8(file).GetString(), 1));
    ASSERT_TRUE(helper.picture && helper.picture->GetImage());
    ASSERT_TRUE(helper.picture->GetImage()->getSize(width, height));
    ASSERT_GT(height, 0.0);
    list.SetEvent(&helper);
  }
  void TearDown() override { list.ClearEvent(); }
  // The sheet over the style, its Picture page shown to the steps; OK at the end.
  void Run(const CZtImageStyle& style, const std::function<void(CXPicture7Pg&)>& steps) {
    CSizeProp property(0);
    static_cast<CZtImageStyle&>(property) = style;
    XPtr<XProperty> held;
    ASSERT_TRUE(property.Duplicate(&held));
    list.Add(held.get());
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.setFreeObjects(true);
    sheet.buildPages(epgPicture);
    QTimer::singleShot(0, [&] {
      auto* page = dynamic_cast<CXPicture7Pg*>(sheet.GetActivePage());
      if (page) {
        page->SendMessage(P::UM_ACTIVATED);
        steps(*page);
      }
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
      if (sheet.GetSafeHwnd() && sheet.GetSafeHwnd()->isVisible()) sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    sheet.DoModal();
    list.RemoveAll();
  }

  CTempRegistry registry;
  CImagesHost host;
  XPtr<XProject> project;
  CStdPropList list;
  CShownPicture helper;
  double width = 0, height = 0;  // the picture's, in inches
};

// A picture that a helper shows at its own size, 100% by a frame of its natural size.
CZtImageStyle OwnSize(bool locked, double width, double height) {
  CZtImageStyle style(CZtImageStyle::M_SIZE | CZtImageStyle::M_KEEP_ASPECT_RATIO | CZtImageStyle::M_ALIGN);
  style.sizeMode = 1;
  style.scale = {100.0, 100.0};
  style.rect = {0.0, 0.0, width, height};
  style.keepAspectRatio = locked;
  return style;
}

TEST_F(PictureFormatPageTest, APictureAtItsOwnSizeHasNoSizeModesAndItsSizeAndScaleFollowEachOther) {
  helper.kind = 2;
  helper.sizeOnly = true;
  const double w = width, h = height;
  struct Case {
    bool locked;
    int edit;
    const char16_t* typed;
    // Frame width and height in inches, scales in percent, as shown and as applied.
    double frameWidth, frameHeight, scaleWidth, scaleHeight;
  } const cases[] = {
      {false, P::IDC_FRAME_HEIGHT, u"1", w, 1.0, 100.0, 100.0 / h},
      {false, P::IDC_SCALE_WIDTH, u"50", w / 2, h, 50.0, 100.0},
      {true, P::IDC_SCALE_WIDTH, u"50", w / 2, h / 2, 50.0, 50.0},
      {true, P::IDC_FRAME_WIDTH, u"2", 2.0, 2.0 * h / w, 200.0 / w, 200.0 / w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.typed) + (c.locked ? " locked" : ""));
    helper.applied.reset();
    bool modesShown = true;
    CString group, label;
    double shown[4] = {};
    Run(OwnSize(c.locked, width, height), [&](CXPicture7Pg& page) {
      modesShown = page.GetDlgItem(P::IDC_MANUAL)->IsWindowVisible() || page.GetDlgItem(P::IDC_AUTOFRAME)->IsWindowVisible();
      group = page.GetDlgItem(P::IDC_SIZE_GROUP)->GetWindowText();
      label = page.GetDlgItem(P::IDC_FRAME_LABEL)->GetWindowText();
      TypeInto(page, c.edit, c.typed);
      int i = 0;
      for (int id : {P::IDC_FRAME_WIDTH, P::IDC_FRAME_HEIGHT, P::IDC_SCALE_WIDTH, P::IDC_SCALE_HEIGHT}) shown[i++] = ShownNumber(page, id);
    });
    EXPECT_FALSE(modesShown);
    EXPECT_EQ(group, CString(u"Size/Scale"));
    EXPECT_EQ(label, CString(u"Size:"));
    // Shown with at most four digits.
    EXPECT_NEAR(shown[0], c.frameWidth, 0.01);
    EXPECT_NEAR(shown[1], c.frameHeight, 0.01);
    EXPECT_NEAR(shown[2], c.scaleWidth, 0.1);
    EXPECT_NEAR(shown[3], c.scaleHeight, 0.1);
    ASSERT_TRUE(helper.applied);
    // A scale with a frame of some size is kept as typed: Manual.
    EXPECT_EQ(helper.applied->sizeMode, 2);
    EXPECT_NEAR(helper.applied->rect.right - helper.applied->rect.left, c.frameWidth, 1e-6);
    EXPECT_NEAR(helper.applied->rect.bottom - helper.applied->rect.top, c.frameHeight, 1e-6);
    EXPECT_NEAR(helper.applied->scale.first, c.scaleWidth, 1e-6);
    EXPECT_NEAR(helper.applied->scale.second, c.scaleHeight, 1e-6);
  }
}

// The sheet's list gets the page's size, lock and alignment; what another page of the kind set
// there stays.
TEST_F(PictureFormatPageTest, ThePageHandsTheSheetItsSizeAndAlignmentOverTheFrameAnotherPageSet) {
  CSizeProp edited(0);
  static_cast<CZtImageStyle&>(edited) = OwnSize(false, 1.0, 1.0);
  edited.members |= CZtImageStyle::M_STYLE;
  edited.align = 0x1E;
  edited.style = BORDER_SINGLE;
  CXPicture7Pg page(&edited);
  struct Case {
    bool frameHeld;  // the frame page's property is in the list first
    LONG members;
    EBorderStyle style;
  } const cases[] = {
      {false, CZtImageStyle::M_SIZE | CZtImageStyle::M_KEEP_ASPECT_RATIO | CZtImageStyle::M_ALIGN, BORDER_SINGLE},
      {true, CZtImageStyle::kAllMembers & 0xFE, BORDER_DOUBLE},
  };
  for (const Case& c : cases) {
    CStdPropList changes;
    if (c.frameHeld) {
      CSizeProp frame(0);
      frame.members = CZtImageStyle::kAllMembers & 0xFE;
      frame.style = BORDER_DOUBLE;
      frame.align = 0;
      XPtr<XProperty> copy;
      ASSERT_TRUE(frame.Duplicate(&copy));
      changes.Add(copy.get());
    }
    EXPECT_TRUE(page.fillApplyList(&changes));
    auto* collected = dynamic_cast<CZtImageStyle*>(changes.Find(XP_IMAGE));
    ASSERT_NE(collected, nullptr) << c.frameHeld;
    EXPECT_EQ(collected->members, c.members) << c.frameHeld;
    EXPECT_EQ(collected->style, c.style) << c.frameHeld;
    EXPECT_EQ(collected->align, 0x1E) << c.frameHeld;
    EXPECT_EQ(collected->sizeMode, 1) << c.frameHeld;
  }
}

// Without a picture of the user's the sample stands 12 pixels in from the preview's edges and
// moves to the sides the alignment names.
TEST_F(PictureFormatPageTest, TheSampleMovesWithTheAlignment) {
  CSizeProp style(0);
  const CRect preview(0, 0, 200, 250);
  QRect leftTop;
  struct Case {
    BYTE align;
    int dx, dy;  // from the left and top sample
  } const cases[] = {{0x00, 0, 0}, {0x02, 24, 0}, {0x06, 12, 0}, {0x08, 0, 24}, {0x1E, 12, 12}};
  for (const Case& c : cases) {
    style.align = c.align;
    CXPicture7Pg page(&style);
    const QRect ink = Ink(Sample(page, preview));
    ASSERT_FALSE(ink.isEmpty()) << int(c.align);
    if (c.align == 0) leftTop = ink;
    EXPECT_EQ(ink.size(), leftTop.size()) << int(c.align);
    EXPECT_EQ(ink.topLeft() - leftTop.topLeft(), QPoint(c.dx, c.dy)) << int(c.align);
  }
  EXPECT_GE(leftTop.left(), 0);
  EXPECT_LE(leftTop.right(), preview.right - 2 * 12);
}

// With a picture whose source the user may change, the preview draws that picture, not the sample.
TEST_F(PictureFormatPageTest, AnEditableSourcesPreviewIsThePictureItself) {
  helper.kind = 1;
  CZtImageStyle style = OwnSize(false, width, height);
  style.align = 0x1E;
  QImage drawn;
  CString source;
  Run(style, [&](CXPicture7Pg& page) {
    source = page.GetDlgItem(P::IDC_SOURCE)->GetWindowText();
    drawn = Sample(page, CRect(0, 0, 200, 200));
  });
  EXPECT_TRUE(source.Find(u"wide.png") >= 0) << ToUtf8(source.str());
  const QRect ink = Ink(drawn);
  ASSERT_FALSE(ink.isEmpty());
  const QColor centre = drawn.pixelColor(ink.center());
  EXPECT_GT(centre.red(), 180);
  EXPECT_LT(centre.green(), 60);
}

}  // namespace
