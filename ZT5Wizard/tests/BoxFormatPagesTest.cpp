// The "Color and Lines" and shadow pages inside a real format sheet: mixed values stay unapplied,
// a picture's frame maps to its own fields, a linked control is disabled, and shadows of boxes and
// lines take only the styles they can show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "VLZtxx/properties/XPropT.h"
#include "RegionalMeasure.h"
#include "TempRegistry.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "ZT5Wizard/FormatSheets.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/Registry.h"
#include "platform/ui/Controls.h"
#include "sheets/CAdvCondPropPage.h"
#include "sheets/CXBaseShdwPage.h"
#include "sheets/CXBoxFmtPg.h"
#include "sheets/CXBoxSizing.h"
#include "sheets/CXOrientationPg.h"
#include "sheets/CXProfilePropSheet.h"
#include "sheets/PropSheetCallBack.h"
#include "Widgetry/XPropInfo.h"

namespace {

// Keeps a copy of every property each apply hands it, by kind.
struct CKeepingSink : IXPropEvent {
  bool onApply(CStdPropList* list, EApplyMode) override {
    std::map<EXProperty, XPtr<XProperty>> copies;
    list->ForEach([&](XProperty* property) {
      XPtr<XProperty> copy;
      property->Duplicate(&copy);
      copies[property->GetPropId()] = copy;
    });
    applied.push_back(copies);
    return true;
  }
  EPropEventType GetType() override { return 6; }
  std::vector<std::map<EXProperty, XPtr<XProperty>>> applied;
};

template <class Style>
Style& Record(XProperty* property) {
  return dynamic_cast<Style&>(*property);
}

// A property of the kind with every field set, shaped by the caller.
template <class Style>
XPtr<XProperty> Property(EXProperty kind, const std::function<void(Style&)>& shape) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  Style& style = Record<Style>(property.get());
  style.members = Style::kAllMembers;
  shape(style);
  return property;
}

XPtr<XProperty> SolidBox(COLORREF fill) {
  return Property<CBoxStyle>(XP_BOX, [&](CBoxStyle& box) {
    box.background.SetStyle(CBackground::STYLE_SIMPLE);
    box.background.color = fill;
    box.style = BORDER_SINGLE;
    box.lineColor = 0;
  });
}

XPtr<XProperty> Shadow(EXProperty kind, double offset) {
  return Property<CShadowStyle>(kind, [&](CShadowStyle& shadow) {
    shadow.style = SHADOW_DROP;
    shadow.offsetHorizontal = shadow.offsetVertical = offset;
    shadow.shadowColor = 0x808080;
  });
}

CXBasePicker& Picker(CWnd& page, int id) { return *CXBasePicker::FromDlgItem(&page, id); }

// What the user's choice in a picker sends its page.
void ChoosePicker(CWnd& page, int id, const std::function<void(CXBasePicker&)>& set) {
  set(Picker(page, id));
  page.SendMessage(UM_SELENDOK, 0, LPARAM(id));
}

struct BoxFormatPagesTest : ::testing::Test {
  CStdPropList list;
  CKeepingSink sink;
  void SetUp() override {
    list.SetEvent(&sink);
    SetLastActivePropPage(EXProperty(-1));
  }
  void TearDown() override { list.ClearEvent(); }

  // Builds the sheet over the list, runs the steps on its first page and ends it with OK.
  void Run(const std::function<void(CXNewPropSheet&, CWnd&)>& steps) {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    QTimer::singleShot(0, [&] {
      steps(sheet, *sheet.GetActivePage());
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sheet.DoModal();
  }
};

TEST_F(BoxFormatPagesTest, AFillTheBoxesDoNotShareShowsUndefinedAndOnlyTheTouchedFieldIsApplied) {
  list.Add(SolidBox(0x0000FF).get());
  list.Add(SolidBox(0x00FF00).get());
  bool fillUndefined = false;
  Run([&](CXNewPropSheet&, CWnd& page) {
    fillUndefined = Picker(page, CXBoxFmtPg::IDC_FILL).isUndefinedState();
    ChoosePicker(page, CXBoxFmtPg::IDC_BORDER_COLOR, [](CXBasePicker& picker) {
      dynamic_cast<CColorPicker&>(picker).SetColor(0xFF0000);
    });
  });
  EXPECT_TRUE(fillUndefined);
  ASSERT_EQ(sink.applied.size(), 1u);
  XProperty* box = sink.applied[0][XP_BOX].get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetMembers(), LONG(CBoxStyle::M_LINE_COLOR | CBoxStyle::M_SHAPE | CBoxStyle::M_STYLE |
                                    CBoxStyle::M_LINE_STYLE));
  EXPECT_EQ(Record<CBoxStyle>(box).lineColor, 0xFF0000u);
}

TEST_F(BoxFormatPagesTest, APictureFrameHasNoShapeUsesThePictureBitsAndClearsToTheFrameBits) {
  list.Add(Property<CZtImageStyle>(XP_IMAGE, [](CZtImageStyle& picture) { picture.lineColor = 0x00FF00; }).get());
  struct Case {
    bool clear;
    LONG members;
  } const cases[] = {{false, CZtImageStyle::kAllMembers}, {true, CZtImageStyle::kFrameMembers}};
  for (const Case& c : cases) {
    sink.applied.clear();
    bool shapeEnabled = true;
    Run([&](CXNewPropSheet&, CWnd& page) {
      auto& format = dynamic_cast<CXBoxFmtPg&>(page);
      shapeEnabled = Picker(page, CXBoxFmtPg::IDC_SHAPE).IsWindowEnabled();
      if (c.clear) format.clearFormat();
      ChoosePicker(page, CXBoxFmtPg::IDC_BORDER_COLOR, [](CXBasePicker& picker) {
        dynamic_cast<CColorPicker&>(picker).SetColor(0x0000FF);
      });
    });
    EXPECT_FALSE(shapeEnabled);
    ASSERT_EQ(sink.applied.size(), 1u) << c.clear;
    XProperty* picture = sink.applied[0][XP_IMAGE].get();
    ASSERT_NE(picture, nullptr);
    // Cleared, only the border colour is set again among the frame fields.
    const LONG expected = c.clear ? LONG((c.members & ~CZtImageStyle::kFrameMembers) | CZtImageStyle::M_LINE_COLOR)
                                  : c.members;
    EXPECT_EQ(picture->GetMembers(), expected) << c.clear;
    EXPECT_EQ(Record<CZtImageStyle>(picture).lineColor, 0x0000FFu);
  }
}

TEST_F(BoxFormatPagesTest, AControlLinkedToAConditionalFormatIsDisabledAndDrawsTheLinkText) {
  list.Add(SolidBox(0x0000FF).get());
  bool fillEnabled = true, borderEnabled = false, fillDrawn = false, borderDrawn = true;
  Run([&](CXNewPropSheet&, CWnd& page) {
    auto& format = dynamic_cast<CXBoxFmtPg&>(page);
    format.enableControl(CXBoxFmtPg::ctlFill, true);
    fillEnabled = Picker(page, CXBoxFmtPg::IDC_FILL).IsWindowEnabled();
    borderEnabled = Picker(page, CXBoxFmtPg::IDC_BORDER_COLOR).IsWindowEnabled();
    QImage image(160, 20, QImage::Format_ARGB32);
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    fillDrawn = format.drawExtendedText(&Picker(page, CXBoxFmtPg::IDC_FILL), &dc, CRect(0, 0, 160, 20));
    borderDrawn = format.drawExtendedText(&Picker(page, CXBoxFmtPg::IDC_BORDER_COLOR), &dc, CRect(0, 0, 160, 20));
  });
  EXPECT_FALSE(fillEnabled);
  EXPECT_TRUE(borderEnabled);
  EXPECT_TRUE(fillDrawn);
  EXPECT_FALSE(borderDrawn);
}

TEST_F(BoxFormatPagesTest, ABoxAndALineShareTheirColourAndABoxOnlyStyleReachesTheBoxAlone) {
  list.Add(Shadow(XP_BOX_SHADOW, 4.0 / 72).get());
  list.Add(Shadow(XP_LINE_SHADOW, 6.0 / 72).get());
  CString horizontal = u"?";
  bool colourSet = false;
  Run([&](CXNewPropSheet&, CWnd& page) {
    auto& shadows = dynamic_cast<CXBaseShdwPage&>(page);
    horizontal = page.GetDlgItem(CXBaseShdwPage::IDC_HORIZONTAL)->GetWindowText();
    colourSet = shadows.getWorking().members & CShadowStyle::M_SHADOW_COLOR;
    ChoosePicker(page, CXBaseShdwPage::IDC_STYLE, [](CXBasePicker& picker) {
      dynamic_cast<CXBoxShadowPicker&>(picker).setBoxShadow(SHADOW_DIFFUSE_LIGHT_DROP);
    });
  });
  EXPECT_EQ(horizontal, CString());
  EXPECT_TRUE(colourSet);
  ASSERT_EQ(sink.applied.size(), 1u);
  EXPECT_EQ(Record<CShadowStyle>(sink.applied[0][XP_BOX_SHADOW].get()).style, SHADOW_DIFFUSE_LIGHT_DROP);
  const CShadowStyle& line = Record<CShadowStyle>(sink.applied[0][XP_LINE_SHADOW].get());
  EXPECT_EQ(line.style, SHADOW_DROP);
  EXPECT_DOUBLE_EQ(line.offsetHorizontal, 6.0 / 72);
}

TEST_F(BoxFormatPagesTest, AnOffsetAboveTheLimitIsStoredAsTheLimitAndShownSoOnceTheEditIsLeft) {
  list.Add(Shadow(XP_BOX_SHADOW, 4.0 / 72).get());
  CString shown;
  Run([&](CXNewPropSheet&, CWnd& page) {
    CWnd* edit = page.GetDlgItem(CXBaseShdwPage::IDC_HORIZONTAL);
    edit->SetWindowText(u"250");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CXBaseShdwPage::IDC_HORIZONTAL, EN_KILLFOCUS), LPARAM(edit->GetSafeHwnd()));
    shown = edit->GetWindowText();
  });
  EXPECT_EQ(shown, CString(u"100"));
  ASSERT_EQ(sink.applied.size(), 1u);
  EXPECT_DOUBLE_EQ(Record<CShadowStyle>(sink.applied[0][XP_BOX_SHADOW].get()).offsetHorizontal, 100.0 / 72);
}

TEST_F(BoxFormatPagesTest, TheShadowStyleDecidesWhichControlsAreEnabled) {
  struct Case {
    EShadowStyle style;
    bool direction;
    bool highlight;
  } const cases[] = {{SHADOW_NONE, false, false},
                     {SHADOW_DROP, true, false},
                     {SHADOW_RAISED_LINE, true, true},
                     {SHADOW_SUNKEN, true, true},
                     {SHADOW_LINE, true, false}};
  list.Add(Shadow(XP_BOX_SHADOW, 4.0 / 72).get());
  for (const Case& c : cases) {
    bool direction = false, highlight = false, offset = false, style = false;
    Run([&](CXNewPropSheet&, CWnd& page) {
      ChoosePicker(page, CXBaseShdwPage::IDC_STYLE,
             [&](CXBasePicker& picker) { dynamic_cast<CXBoxShadowPicker&>(picker).setBoxShadow(c.style); });
      style = Picker(page, CXBaseShdwPage::IDC_STYLE).IsWindowEnabled();
      direction = Picker(page, CXBaseShdwPage::IDC_DIRECTION).IsWindowEnabled();
      highlight = Picker(page, CXBaseShdwPage::IDC_HILITE_COLOR).IsWindowEnabled();
      offset = page.GetDlgItem(CXBaseShdwPage::IDC_VERTICAL)->IsWindowEnabled();
    });
    EXPECT_TRUE(style) << c.style;
    EXPECT_EQ(direction, c.direction) << c.style;
    EXPECT_EQ(offset, c.direction) << c.style;
    EXPECT_EQ(highlight, c.highlight) << c.style;
  }
}

}  // namespace

namespace {

TEST(BoxSheetEntryTest, TheBoxSheetStartsOnTheActiveSubChartUnlessToldSelectionAndAnswersTheScopeOrCancelled) {
  struct Case {
    bool startWithSelection;
    UINT end;
    int result;
  } const cases[] = {{false, IDOK, 1}, {true, IDOK, 0}, {false, IDCANCEL, 2}, {true, IDCANCEL, 2}};
  for (const Case& c : cases) {
    CStdPropList list;
    CKeepingSink sink;
    list.SetEvent(&sink);
    list.Add(SolidBox(0x0000FF).get());
    QTimer::singleShot(0, [&] {
      CWnd* sheet = CWnd::FromHandle(QApplication::activeModalWidget());
      ASSERT_NE(sheet, nullptr);
      sheet->SendMessage(WM_COMMAND, c.end, 0);
    });
    EXPECT_EQ(DoXBoxPropSheetModal(&list, nullptr, epgBase, 0, false, c.startWithSelection, false, false), c.result)
        << c.startWithSelection << " " << c.end;
    list.ClearEvent();
  }
}

}  // namespace

namespace {

XPtr<XProperty> Layout(bool autoWidth, double width) {
  return Property<CPosLayout>(XP_POS_LAYOUT, [&](CPosLayout& layout) {
    layout.flags = autoWidth ? CPosLayout::F_AUTO_WIDTH : 0;
    layout.minSize = {width, 0.5};
  });
}

// The regional measurement for one test: "1" inches, "0" millimetres.
struct CMeasure {
  explicit CMeasure(const char16_t* value) { SetRegionalMeasure(value); }
  CTempRegistry registry;
};

struct BoxSizingTest : BoxFormatPagesTest {
  // Runs the box sheet on its sizing page.
  void RunSizing(const std::function<void(CWnd&)>& steps) {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.setBoxSheet(true);
    sheet.buildPages(epgSizing);
    QTimer::singleShot(0, [&] {
      steps(*sheet.GetActivePage());
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sheet.DoModal();
  }
  XProperty* AppliedLayout() { return sink.applied.empty() ? nullptr : sink.applied[0][XP_POS_LAYOUT].get(); }
};

CButton SizingCheck(CWnd& page, int id) { return CButton(page.GetDlgItem(id)->GetSafeHwnd()); }
void ClickSizing(CWnd& page, int id) {
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
}

TEST_F(BoxSizingTest, AnAutoWidthTheBoxesDoNotShareIsIndeterminateAndStaysUnappliedWhileAWidthIsTyped) {
  CMeasure inches(u"1");
  list.Add(Layout(true, 1.0).get());
  list.Add(Layout(false, 1.0).get());
  int autoWidth = -1;
  bool fixedEnabled = true;
  CString shown;
  RunSizing([&](CWnd& page) {
    autoWidth = SizingCheck(page, CXBoxSizing::IDC_AUTO_WIDTH).GetCheck();
    fixedEnabled = page.GetDlgItem(CXBoxSizing::IDC_FIXED_WIDTH)->IsWindowEnabled();
    shown = page.GetDlgItem(CXBoxSizing::IDC_WIDTH)->GetWindowText();
    page.GetDlgItem(CXBoxSizing::IDC_WIDTH)->SetWindowText(u"2");
  });
  EXPECT_EQ(autoWidth, BST_INDETERMINATE);
  EXPECT_FALSE(fixedEnabled);
  EXPECT_EQ(shown, CString(u"1"));
  XProperty* applied = AppliedLayout();
  ASSERT_NE(applied, nullptr);
  EXPECT_FALSE(applied->GetMembers() & (CPosLayout::M_AUTO_WIDTH | CPosLayout::M_HIDDEN | CPosLayout::M_MULTI_RECORD));
  EXPECT_DOUBLE_EQ(dynamic_cast<CPosLayout&>(*applied).minSize.first, 2.0);
}

TEST_F(BoxSizingTest, OnAMetricSystemTheSizesShowInMillimetres) {
  CMeasure millimetres(u"0");
  list.Add(Layout(false, 1.0).get());
  CString shown, unit;
  RunSizing([&](CWnd& page) {
    shown = page.GetDlgItem(CXBoxSizing::IDC_WIDTH)->GetWindowText();
    unit = page.GetDlgItem(CXBoxSizing::IDC_WIDTH_UNIT)->GetWindowText();
    page.GetDlgItem(CXBoxSizing::IDC_WIDTH)->SetWindowText(u"50");
  });
  EXPECT_EQ(shown, CString(u"25.4"));
  EXPECT_EQ(unit, CString(u"[mm]"));
  ASSERT_NE(AppliedLayout(), nullptr);
  EXPECT_NEAR(dynamic_cast<CPosLayout&>(*AppliedLayout()).minSize.first, 50 / 25.4, 1e-9);
}

TEST_F(BoxSizingTest, FixedWidthIsAppliedAndAutoWidthTakesItAwayAndAClearedPageAppliesNoSizing) {
  CMeasure inches(u"1");
  constexpr LONG kSizing =
      CPosLayout::M_MIN_SIZE | CPosLayout::M_FIXED_SIZE | CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT;
  constexpr DWORD kFlags = CPosLayout::F_FIXED_SIZE | CPosLayout::F_AUTO_WIDTH | CPosLayout::F_AUTO_HEIGHT;
  struct Case {
    std::vector<int> clicks;
    bool clear;
    LONG members;  // of the sizing members
    DWORD flags;
  } const cases[] = {
      {{CXBoxSizing::IDC_FIXED_WIDTH}, false, kSizing, CPosLayout::F_FIXED_SIZE},
      {{CXBoxSizing::IDC_FIXED_WIDTH, CXBoxSizing::IDC_AUTO_WIDTH}, false, kSizing, CPosLayout::F_AUTO_WIDTH},
      {{}, true, 0, 0},
  };
  for (const Case& c : cases) {
    sink.applied.clear();
    list.RemoveAll();
    list.Add(Layout(false, 1.0).get());
    RunSizing([&](CWnd& page) {
      if (c.clear) dynamic_cast<CXBasePropPage&>(page).clearFormat();
      for (int id : c.clicks) ClickSizing(page, id);
    });
    XProperty* applied = AppliedLayout();
    ASSERT_NE(applied, nullptr) << c.clicks.size();
    EXPECT_EQ(applied->GetMembers() & kSizing, c.members) << c.clicks.size();
    if (c.members) EXPECT_EQ(dynamic_cast<CPosLayout&>(*applied).flags & kFlags, c.flags) << c.clicks.size();
  }
}

}  // namespace

namespace {

struct CConditionalSink : CKeepingSink {
  bool isConditionalFormat() override { return true; }
};

// A conditional format's box sheet ends with its sizing and the hide-box page, whose flag goes
// with every apply of the sizing, touched or not.
TEST(HideBoxPageTest, TheHiddenFlagIsAppliedThroughTheSizingPageWhateverElseWasTouched) {
  CTempRegistry registry;
  struct Case {
    bool hide;
    bool typeWidth;
  } const cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    CStdPropList list;
    CConditionalSink sink;
    list.SetEvent(&sink);
    list.Add(SolidBox(0x0000FF).get());
    list.Add(Layout(false, 1.0).get());
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    std::vector<std::string> tabs;
    QTimer::singleShot(0, [&] {
      for (int i = 0; i < sheet.GetPageCount(); ++i)
        tabs.push_back(ToUtf8(CString(sheet.GetPage(i)->GetTemplate()->caption).str()));
      if (c.hide) {
        sheet.SetActivePage(sheet.GetPageCount() - 1);
        CWnd& hide = *sheet.GetActivePage();
        CButton(hide.GetDlgItem(CAdvCondPropPage::IDC_HIDE_BOX)->GetSafeHwnd()).SetCheck(BST_CHECKED);
        ClickSizing(hide, CAdvCondPropPage::IDC_HIDE_BOX);
      }
      if (c.typeWidth) {
        sheet.SetActivePage(sheet.GetPageCount() - 2);
        sheet.GetActivePage()->GetDlgItem(CXBoxSizing::IDC_WIDTH)->SetWindowText(u"3");
      }
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sheet.DoModal();
    list.ClearEvent();
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(tabs[tabs.size() - 2], "Box Sizing");
    EXPECT_EQ(tabs.back(), "Advanced");
    ASSERT_EQ(sink.applied.size(), 1u) << c.hide;
    XProperty* layout = sink.applied[0][XP_POS_LAYOUT].get();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->GetMembers() & CPosLayout::M_HIDDEN) << c.hide;
    EXPECT_EQ((dynamic_cast<CPosLayout&>(*layout).flags & CPosLayout::F_HIDDEN) != 0, c.hide);
  }
}

}  // namespace

namespace {

XPtr<XProperty> Chart(int32_t orientation, int32_t alignment) {
  return Property<CChartStyle>(XP_CHART, [&](CChartStyle& chart) {
    chart.mapOrientation = orientation;
    chart.boxAlignment = alignment;
  });
}

// The orientation page inside a full sheet, as the chart sheet adds it.
TEST(OrientationPageTest, AChangedOrientationKeepsTheOtherAlignmentPartAndAnUnchangedOneSendsNothing) {
  CTempRegistry registry;
  struct Case {
    int click;  // 0: none
    bool sends;
    int32_t orientation;
    int32_t alignment;
  } const cases[] = {
      {CXOrientationPg::IDC_LEFT_TO_RIGHT, true, 1, 2 | 8},
      {CXOrientationPg::IDC_TOP_TO_BOTTOM, false, 0, 2 | 8},
  };
  for (const Case& c : cases) {
    CStdPropList list;
    CKeepingSink sink;
    list.SetEvent(&sink);
    XPtr<XProperty> chart = Chart(0, 2 | 8);  // top to bottom, middle; centre for horizontal charts
    list.Add(SolidBox(0x0000FF).get());
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    auto* page = new CXOrientationPg(chart.get());
    page->setOwner(&sheet);
    sheet.AddPage(page);
    bool leftEnabled = false, topEnabled = true, onlyChartScope = false;
    QTimer::singleShot(0, [&] {
      sheet.SetActivePage(1);
      page->SendMessage(WM_COMMAND, MAKEWPARAM(c.click, BN_CLICKED), LPARAM(page->GetDlgItem(c.click)->GetSafeHwnd()));
      leftEnabled = page->GetDlgItem(CXOrientationPg::IDC_ALIGN_LEFT)->IsWindowEnabled();
      topEnabled = page->GetDlgItem(CXOrientationPg::IDC_ALIGN_TOP)->IsWindowEnabled();
      if (CWnd* chartScope = sheet.GetDlgItem(CXNewPropSheet::IDC_SCOPE_CHART))
        onlyChartScope = CButton(chartScope->GetSafeHwnd()).GetCheck() == BST_CHECKED &&
                         !sheet.GetDlgItem(CXNewPropSheet::IDC_SCOPE_SELECTION)->IsWindowEnabled();
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sheet.DoModal();
    list.ClearEvent();
    EXPECT_EQ(leftEnabled, c.orientation == 1) << c.click;
    EXPECT_EQ(topEnabled, c.orientation == 0) << c.click;
    EXPECT_TRUE(onlyChartScope) << c.click;
    ASSERT_EQ(sink.applied.size(), c.sends ? 1u : 0u) << c.click;
    if (!c.sends) continue;
    ASSERT_NE(sink.applied[0][XP_CHART].get(), nullptr);
    auto& applied = dynamic_cast<CChartStyle&>(*sink.applied[0][XP_CHART]);
    EXPECT_EQ(applied.members, CXOrientationPg::kAppliedMembers);
    EXPECT_EQ(applied.mapOrientation, c.orientation);
    EXPECT_EQ(applied.boxAlignment, c.alignment);
  }
}

}  // namespace

namespace {

// The composite profile dialog's sink.
struct CProfileSink : CKeepingSink {
  EPropEventType GetType() override { return CXProfilePropSheet::kProfileSink; }
};

// The program's font sheet: it makes the text bold and applies through the list's sink.
struct CBoldFontSheet : IXPropSheetCallBack {
  int runPropSheet(CStdPropList* list, CWnd*, UINT) override {
    auto* text = dynamic_cast<CTextStyle*>(list->Find(XP_TEXT));
    if (!text) return IDCANCEL;
    text->font.lfWeight = 700;
    list->GetEvent()->onApply(list, eamSelection);
    return IDOK;
  }
  int runFullPropSheet(CXPropInfo*, CWnd*, UINT, CStdPropList*) override { return IDCANCEL; }
  int runDialogBasedProperty(CStdPropList*, EXProperty, CWnd*, UINT) override { return IDCANCEL; }
  int runFormulasSheet(XProperty*, CWnd*) override { return IDCANCEL; }
};

TEST(ProfileSheetTest, TheNameCheckGatesTheFontWhoseChoiceReachesTheSinkOnlyWithThisSheetsOk) {
  CTempRegistry registry;
  CBoldFontSheet fonts;
  CXPropInfo::setGlobalPropSheetCallBack(&fonts);
  struct Case {
    bool uncheckName;
    UINT end;
  } const cases[] = {{false, IDOK}, {false, IDCANCEL}, {true, IDOK}};
  for (const Case& c : cases) {
    CStdPropList list;
    CProfileSink sink;
    list.SetEvent(&sink);
    list.Add(SolidBox(0x0000FF).get());
    list.Add(Property<CTextStyle>(XP_TEXT, [](CTextStyle& text) { text.font.lfWeight = 400; }).get());
    list.Add(Property<CProfileStyle>(XP_PROFILE, [](CProfileStyle& profile) {
               profile.flags = CXProfileFmtPg::F_SHOW_NAME;
             }).get());
    bool fontEnabled = false, fontAfter = true;
    QTimer::singleShot(0, [&] {
      CWnd* sheet = CWnd::FromHandle(QApplication::activeModalWidget());
      ASSERT_NE(sheet, nullptr);
      auto* page = dynamic_cast<CXProfileFmtPg*>(static_cast<CXNewPropSheet*>(sheet)->GetActivePage());
      ASSERT_NE(page, nullptr);
      fontEnabled = page->GetDlgItem(CXBoxFmtPg::IDC_FONT)->IsWindowEnabled();
      ClickSizing(*page, CXBoxFmtPg::IDC_FONT);
      if (c.uncheckName) {
        CButton(page->GetDlgItem(CXBoxFmtPg::IDC_SHOW_PROFILE_NAME)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
        ClickSizing(*page, CXBoxFmtPg::IDC_SHOW_PROFILE_NAME);
      }
      fontAfter = page->GetDlgItem(CXBoxFmtPg::IDC_FONT)->IsWindowEnabled();
      sheet->SendMessage(WM_COMMAND, c.end, 0);
    });
    EXPECT_EQ(DoXProfileProperties(&list, nullptr), int(c.end));
    list.ClearEvent();
    EXPECT_TRUE(fontEnabled);
    EXPECT_EQ(fontAfter, !c.uncheckName);
    if (c.end == IDCANCEL) {
      EXPECT_TRUE(sink.applied.empty());
      continue;
    }
    ASSERT_EQ(sink.applied.size(), 1u);
    auto& applied = sink.applied[0];
    ASSERT_TRUE(applied[XP_BOX] && applied[XP_TEXT] && applied[XP_PROFILE]);
    EXPECT_EQ(dynamic_cast<CTextStyle&>(*applied[XP_TEXT]).font.lfWeight, 700);
    EXPECT_EQ((dynamic_cast<CProfileStyle&>(*applied[XP_PROFILE]).flags & CXProfileFmtPg::F_SHOW_NAME) != 0,
              !c.uncheckName);
  }
  CXPropInfo::setGlobalPropSheetCallBack(nullptr);
  // Another sink gets no page.
  CStdPropList list;
  CKeepingSink other;
  list.SetEvent(&other);
  list.Add(SolidBox(0x0000FF).get());
  CXProfilePropSheet sheet(0, &list, nullptr);
  sheet.buildPages(epgBase);
  EXPECT_EQ(sheet.GetPageCount(), 0);
  list.ClearEvent();
}

}  // namespace
