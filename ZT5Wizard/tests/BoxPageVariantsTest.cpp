// The "Color and Lines" page as other sheets show it: the standard profile dialog's page keeps the
// border alone in the fill's place, the chart sheet's shows a background without shape, and the
// composite profile sheet opens taller than the box sheet and no smaller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "TempRegistry.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZT5Wizard/FormatSheets.h"
#include "sheets/CXBoxFmtPg.h"
#include "sheets/CXChartPropSheet.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/CXProfilePropSheet.h"
#include "sheets/PropHelpers.h"

namespace {

using P = CXBoxFmtPg;

struct CVariantSink : IXPropEvent {
  bool onApply(CStdPropList*, EApplyMode) override { return true; }
  EPropEventType GetType() override { return 6; }
};

struct CVariantProfileDlgSink : IXStandardProfileSink {
  bool onApply(CStdPropList*, EApplyMode) override { return true; }
  EPropEventType GetType() override { return 1; }
};

struct CVariantCompositeSink : CVariantSink {
  EPropEventType GetType() override { return CXProfilePropSheet::kProfileSink; }
};

XPtr<XProperty> VariantBox() {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_BOX);
  property->SetMembers(CBoxStyle::M_BACKGROUND);
  return property;
}

// Where the page's controls stand and what they show, once the sheet is up.
struct CVariantLayout {
  bool shapeShown = false, fillShown = false, borderShown = false;
  int fillHeaderY = 0, borderHeaderY = 0, fillCentreY = 0, linesMiddleY = 0;
  CString header, fillLabel;
};

CVariantLayout VariantLayoutOf(CWnd& page) {
  const auto widget = [&](int id) {
    CXBasePicker* picker = CXBasePicker::FromDlgItem(&page, id);
    return picker ? picker->GetSafeHwnd() : page.GetDlgItem(id)->GetSafeHwnd();
  };
  CVariantLayout layout;
  layout.shapeShown = !widget(P::IDC_SHAPE)->isHidden();
  layout.fillShown = !widget(P::IDC_FILL)->isHidden();
  layout.borderShown = !widget(P::IDC_BORDER_STYLE)->isHidden();
  layout.fillHeaderY = widget(P::IDC_FILL_HEADER)->y();
  layout.borderHeaderY = widget(P::IDC_BORDER_HEADER)->y();
  layout.fillCentreY = widget(P::IDC_FILL)->geometry().center().y();
  layout.linesMiddleY = (widget(P::IDC_FILL_LINE)->y() + widget(P::IDC_BORDER_LINE)->y()) / 2;
  page.GetDlgItem(P::IDC_FILL_HEADER)->GetWindowText(layout.header);
  page.GetDlgItem(P::IDC_FILL_LABEL)->GetWindowText(layout.fillLabel);
  return layout;
}

// Runs the sheet and hands the steps the sheet once it shows; then OK.
void ShowVariant(CXNewPropSheet& sheet, const std::function<void(CXNewPropSheet&)>& steps) {
  sheet.buildPages(epgBase);
  QTimer::singleShot(0, [&] {
    steps(sheet);
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
  });
  sheet.DoModal();
}

TEST(BoxPageVariantsTest, TheStandardProfileKeepsTheBorderInTheFillsPlaceAndTheChartSheetCentresItsBackground) {
  enum class EVariant { Box, StandardProfile, Chart };
  struct Case {
    EVariant variant;
    bool shape, fill;
    const char16_t* header;
    const char16_t* fillLabel;
  } const cases[] = {
      {EVariant::Box, true, true, u"Fill", u"&Color:"},
      {EVariant::StandardProfile, false, false, u"Fill", u"&Color:"},
      {EVariant::Chart, false, true, u"Background", u"Co&lor:"},
  };
  CVariantLayout box;
  for (const Case& c : cases) {
    CStdPropList list;
    CVariantSink plain;
    CVariantProfileDlgSink profile;
    list.SetEvent(c.variant == EVariant::StandardProfile ? static_cast<IXPropEvent*>(&profile) : &plain);
    list.Add(VariantBox().get());
    std::unique_ptr<CXNewPropSheet> sheet = c.variant == EVariant::Chart
                                                ? std::make_unique<CXChartPropSheet>(&list, nullptr)
                                                : std::make_unique<CXNewPropSheet>(0, &list, nullptr, 0, false);
    CVariantLayout shown;
    bool standard = false;
    ShowVariant(*sheet, [&](CXNewPropSheet& open) {
      shown = VariantLayoutOf(*open.GetActivePage());
      standard = dynamic_cast<CXBoxFmtPg&>(*open.GetActivePage()).isStandardProfileVariant();
    });
    list.ClearEvent();
    const int variant = int(c.variant);
    EXPECT_EQ(shown.shapeShown, c.shape) << variant;
    EXPECT_EQ(shown.fillShown, c.fill) << variant;
    EXPECT_TRUE(shown.borderShown) << variant;
    EXPECT_EQ(shown.header, CString(c.header)) << variant;
    EXPECT_EQ(shown.fillLabel, CString(c.fillLabel)) << variant;
    EXPECT_EQ(standard, c.variant == EVariant::StandardProfile) << variant;
    switch (c.variant) {
      case EVariant::Box:
        box = shown;
        EXPECT_GT(shown.borderHeaderY, shown.fillHeaderY);
        break;
      case EVariant::StandardProfile:
        EXPECT_EQ(shown.borderHeaderY, box.fillHeaderY) << "the border starts where the fill did";
        break;
      case EVariant::Chart:
        EXPECT_LE(std::abs(shown.fillCentreY - shown.linesMiddleY), 1) << "the fill stands between the separators";
        EXPECT_EQ(shown.borderHeaderY, box.borderHeaderY);
        break;
    }
  }
}

TEST(BoxPageVariantsTest, TheCompositeProfileSheetIsTallerThanTheSameBoxSheetAndNoSmaller) {
  CTempRegistry registry;
  CStdPropList list;
  CVariantCompositeSink sink;
  list.SetEvent(&sink);
  list.Add(VariantBox().get());
  const auto setUp = [](CXNewPropSheet& sheet) {
    sheet.setFullBox(false);
    sheet.setScopeRadiosDisabled(true);
    sheet.disableDefaultForNew(true);
    sheet.setResizable(true);
  };
  int boxSmallest = 0, profileSmallest = 0, profileHeight = 0;
  {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    setUp(sheet);
    ShowVariant(sheet, [&](CXNewPropSheet& open) { boxSmallest = open.GetSafeHwnd()->minimumHeight(); });
  }
  CXProfilePropSheet sheet(0, &list, nullptr);
  setUp(sheet);
  ShowVariant(sheet, [&](CXNewPropSheet& open) {
    profileSmallest = open.GetSafeHwnd()->minimumHeight();
    profileHeight = open.GetSafeHwnd()->height();
  });
  list.ClearEvent();
  EXPECT_EQ(profileSmallest, boxSmallest + 30);
  EXPECT_GE(profileHeight, profileSmallest);
}

// A legend item's sink: it hears when the sheet offers it the pages collected so far.
struct CLegendItemSink : CVariantSink {
  std::vector<size_t> offered;
  void notify(void* pages) override { offered.push_back(static_cast<std::vector<CXBasePropPage*>*>(pages)->size()); }
};

XPtr<XProperty> VariantShadow(EXProperty kind) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  property->SetMembers(CShadowStyle::M_STYLE);
  return property;
}

TEST(BoxPageVariantsTest, ALegendKeySheetGivesEachShadowItsOwnPageAndHasNoScopes) {
  CTempRegistry registry;
  struct Case {
    bool textSettings;
    const char* caption;
  } const cases[] = {{false, "Format Legend Key Properties"}, {true, "Text settings"}};
  for (const Case& c : cases) {
    CStdPropList list;
    CLegendItemSink sink;
    list.SetEvent(&sink);
    list.Add(VariantBox().get());
    list.Add(VariantShadow(XP_BOX_SHADOW).get());
    list.Add(VariantShadow(XP_TEXT_SHADOW).get());
    QString caption;
    std::vector<QString> tabs;
    bool scopes = true, defaultsEnabled = true;
    QTimer::singleShot(0, [&] {
      CWnd* sheet = CWnd::FromHandle(QApplication::activeModalWidget());
      ASSERT_NE(sheet, nullptr);
      caption = sheet->GetSafeHwnd()->windowTitle();
      if (auto* bar = sheet->GetSafeHwnd()->findChild<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i) tabs.push_back(bar->tabText(i));
      scopes = sheet->GetDlgItem(CXNewPropSheet::IDC_SCOPE_GROUP) != nullptr;
      CWnd* check = sheet->GetDlgItem(CXNewPropSheet::IDC_DEFAULT_FOR_NEW);
      defaultsEnabled = check && check->IsWindowEnabled();
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(DoXLegendItemPropertiesModal(&list, nullptr, nullptr, c.textSettings, epgBase), IDCANCEL);
    list.ClearEvent();
    EXPECT_EQ(caption, QString(c.caption));
    EXPECT_EQ(tabs, (std::vector<QString>{"Color and Lines", "Box Shadow", "Font Shadow"}));
    EXPECT_FALSE(scopes);
    EXPECT_FALSE(defaultsEnabled);
    EXPECT_EQ(sink.offered, (std::vector<size_t>{2})) << "once, after the box page and the box shadow's";
  }
}

}  // namespace
