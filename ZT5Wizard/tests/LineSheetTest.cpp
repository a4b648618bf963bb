// The line sheet's "Color and Lines" page and the connector dialog of conditional formatting on
// real widgets: what lines do not share stays unset and undrawn, Clear Format sends nothing, a
// negative width is drawn as wide as its positive and kept, and the connector dialog's arrows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "Widgetry/LinePopups.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZT5Wizard/LineChartSheets.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "sheets/CXFmtConnectors.h"
#include "sheets/CXLineFmtPg.h"

namespace {

// Keeps a copy of the line of every apply, with its mode.
struct CLineKeepingSink : IXPropEvent {
  bool onApply(CStdPropList* list, EApplyMode mode) override {
    XPtr<XProperty> copy;
    if (XProperty* line = list->Find(XP_LINE)) line->Duplicate(&copy);
    lines.push_back(copy);
    modes.push_back(mode);
    return true;
  }
  EPropEventType GetType() override { return 6; }
  std::vector<XPtr<XProperty>> lines;
  std::vector<EApplyMode> modes;
};

CLineStyle& LineOf(XProperty* property) { return dynamic_cast<CLineStyle&>(*property); }

XPtr<XProperty> Line(int startArrow, double width) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_LINE);
  CLineStyle& line = LineOf(property.get());
  line.members = CLineStyle::kAllMembers;
  line.style = LINE_DASHED;
  line.color = 0x0000FF;
  line.width = width;
  line.startArrow.arrowKind = startArrow;
  line.endArrow.arrowKind = 1;
  return property;
}

void PickLine(CWnd& window, int id, const std::function<void(CXBasePicker&)>& set) {
  set(*CXBasePicker::FromDlgItem(&window, id));
  window.SendMessage(UM_SELENDOK, 0, LPARAM(id));
}

// The page's preview in a fresh white picture.
QImage LineSample(CXLineFmtPg& page) {
  QImage image(120, 60, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    page.drawSample(&dc, CRect(0, 0, 120, 60));
  }
  return image;
}

int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
  return inked;
}

struct LineSheetTest : ::testing::Test {
  CStdPropList list;
  CLineKeepingSink sink;
  void SetUp() override {
    list.SetEvent(&sink);
    SetLastActivePropPage(EXProperty(-1));
  }
  void TearDown() override { list.ClearEvent(); }

  // The line sheet over the list: the steps on its first page, then OK.
  void Run(const std::function<void(CXLineFmtPg&)>& steps) {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.setLineSheet(true);
    sheet.buildPages(epgBase);
    QTimer::singleShot(0, [&] {
      auto* page = dynamic_cast<CXLineFmtPg*>(sheet.GetActivePage());
      ASSERT_NE(page, nullptr);
      steps(*page);
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sheet.DoModal();
  }
};

TEST_F(LineSheetTest, StartArrowsThatDifferStayUnsetAndUndrawnUntilAnArrowIsChosen) {
  list.Add(Line(0, 0.02).get());
  list.Add(Line(1, 0.02).get());
  bool undefined = false;
  int inkedBefore = -1, inkedAfter = -1;
  Run([&](CXLineFmtPg& page) {
    undefined = CXBasePicker::FromDlgItem(&page, CXLineFmtPg::IDC_ARROWS)->isUndefinedState();
    inkedBefore = InkedPixels(LineSample(page));
    PickLine(page, CXLineFmtPg::IDC_ARROWS,
             [](CXBasePicker& picker) { dynamic_cast<CXLineArrowPicker&>(picker).setLineArrow(2); });
    inkedAfter = InkedPixels(LineSample(page));
  });
  EXPECT_TRUE(undefined);
  EXPECT_EQ(inkedBefore, 0);
  EXPECT_GT(inkedAfter, 0);
  ASSERT_EQ(sink.lines.size(), 1u);
  const CLineStyle& applied = LineOf(sink.lines[0].get());
  EXPECT_EQ(applied.members & 0x30, 0x30);
  EXPECT_EQ(applied.startArrow.arrowKind, 0);
  EXPECT_EQ(applied.endArrow.arrowKind, 1);
}

TEST_F(LineSheetTest, ClearFormatThenOkSendsALineWithNothingSet) {
  list.Add(Line(1, 0.02).get());
  Run([](CXLineFmtPg& page) { page.clearFormat(); });
  ASSERT_EQ(sink.lines.size(), 1u);
  ASSERT_NE(sink.lines[0].get(), nullptr);
  EXPECT_EQ(sink.lines[0]->GetMembers(), 0);
}

TEST_F(LineSheetTest, ANegativeWidthIsDrawnAsItsPositiveAndWrittenBackUnchanged) {
  list.Add(Line(1, -0.04).get());
  QImage negative, positive;
  Run([&](CXLineFmtPg& page) {
    PickLine(page, CXLineFmtPg::IDC_COLOR, [](CXBasePicker& picker) {
      dynamic_cast<CColorPicker&>(picker).SetColor(0x00FF00);
    });
    negative = LineSample(page);
  });
  CStdPropList positiveList;
  positiveList.Add(Line(1, 0.04).get());
  LineOf(positiveList.Find(XP_LINE)).color = 0x00FF00;
  CXLineFmtPg reference(positiveList.Find(XP_LINE));
  positive = LineSample(reference);
  EXPECT_GT(InkedPixels(negative), 120);
  EXPECT_EQ(negative, positive);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(LineOf(sink.lines[0].get()).width, -0.04);
  EXPECT_EQ(LineOf(sink.lines[0].get()).color, 0x00FF00u);
}

// Runs the connector dialog through its entry; the steps see the dialog, then it ends with `end`.
int RunConnectors(CStdPropList& list, UINT end, const std::function<void(CWnd&)>& steps) {
  QTimer::singleShot(0, [&] {
    CWnd* dialog = CWnd::FromHandle(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    steps(*dialog);
    dialog->SendMessage(WM_COMMAND, end, 0);
  });
  return DoXConectorsProp(&list, nullptr);
}

TEST_F(LineSheetTest, BothArrowsInTheConnectorDialogSetTheArrowBitsAndOrThreeIntoTheSeventhField) {
  XPtr<XProperty> line = Line(0, 0.02);
  LineOf(line.get()).members = CLineStyle::M_STYLE;
  LineOf(line.get()).lineKind = 0x100;
  list.Add(line.get());
  bool onlyEndWhileOpen = false;
  EXPECT_EQ(RunConnectors(list, IDOK, [&](CWnd& dialog) {
              onlyEndWhileOpen = CArrowPopup::m_stOnlyEndArrow;
              PickLine(dialog, CXFmtConnectors::IDC_ARROWS,
                       [](CXBasePicker& picker) { dynamic_cast<CXLineArrowPicker&>(picker).setLineArrow(3); });
            }),
            1);
  EXPECT_TRUE(onlyEndWhileOpen);
  EXPECT_FALSE(CArrowPopup::m_stOnlyEndArrow);
  ASSERT_EQ(sink.modes.size(), 1u);
  EXPECT_EQ(sink.modes[0], eamSelection);
  const CLineStyle& applied = LineOf(sink.lines[0].get());
  EXPECT_EQ(applied.members, LONG(CLineStyle::M_STYLE | 0x70));
  EXPECT_EQ(applied.lineKind, 0x103);
  EXPECT_EQ(applied.startArrow.arrowKind, 1);
  EXPECT_EQ(applied.endArrow.arrowKind, 1);
}

TEST_F(LineSheetTest, TheConnectorDialogAnswersNothingAfterCancelOrWithoutALine) {
  list.Add(Line(0, 0.02).get());
  EXPECT_EQ(RunConnectors(list, IDCANCEL, [](CWnd& dialog) {
              PickLine(dialog, CXFmtConnectors::IDC_DASHED,
                       [](CXBasePicker& picker) { dynamic_cast<CXLineStylePicker&>(picker).setLineStyle(LINE_DOTTED); });
            }),
            0);
  EXPECT_EQ(LineOf(list.Find(XP_LINE)).style, LINE_DASHED);
  EXPECT_TRUE(sink.lines.empty());
  // Without a line nothing opens: a dialog shown would stay open and fail the run.
  CStdPropList noLine;
  XPtr<XProperty> box;
  XCreateProp(&box, XP_BOX);
  noLine.Add(box.get());
  EXPECT_EQ(DoXConectorsProp(&noLine, nullptr), 0);
  EXPECT_EQ(DoXConectorsProp(nullptr, nullptr), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(LineSheetEntryTest, TheLineSheetStartsOnTheActiveSubChartUnlessToldTheSelection) {
  for (const bool selection : {false, true}) {
    CStdPropList list;
    CLineKeepingSink sink;
    list.SetEvent(&sink);
    list.Add(Line(1, 0.02).get());
    QTimer::singleShot(0, [&] {
      CWnd* sheet = CWnd::FromHandle(QApplication::activeModalWidget());
      ASSERT_NE(sheet, nullptr);
      auto* page = dynamic_cast<CXNewPropSheet*>(sheet) ? dynamic_cast<CXNewPropSheet*>(sheet)->GetActivePage() : nullptr;
      ASSERT_NE(dynamic_cast<CXLineFmtPg*>(page), nullptr);
      PickLine(*page, CXLineFmtPg::IDC_DASHED,
               [](CXBasePicker& picker) { dynamic_cast<CXLineStylePicker&>(picker).setLineStyle(LINE_DOTTED); });
      sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(DoXLinePropSheetModal(&list, nullptr, epgBase, 0, false, selection), IDOK);
    ASSERT_EQ(sink.modes.size(), 1u) << selection;
    EXPECT_EQ(sink.modes[0], selection ? eamSelection : eamSubChart);
    EXPECT_EQ(LineOf(sink.lines[0].get()).style, LINE_DOTTED);
    list.ClearEvent();
  }
}

}  // namespace
