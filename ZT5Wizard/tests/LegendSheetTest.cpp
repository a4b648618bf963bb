// The legend sheet over a working copy of the sample's legend: the Legend page's buttons follow
// the number of entries, its table names, orders and deletes them on the copy, and nothing it
// does leaves an undo step before the copy is committed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "ZT5Wizard/FormatSheets.h"
#include "platform/ui/MessageBox.h"
#include "sheets/CLegendTable.h"
#include "sheets/CXLegendProp.h"
#include "sheets/CXNewPropSheet.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

class LegendSheetTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XPtr<XIterator> items;
    XPtr<vlx::XObj> item;
    project->EnumScenarios(&items);
    ASSERT_TRUE(items && items->GetNext(&item));
    XPtr<XChScenario> scenario(item.get());
    scenario->EnumCharts(&items);
    ASSERT_TRUE(items && items->GetNext(&item));
    chart = XPtr<XChart>(item.get());
    XPtr<XChSubChart> main;
    ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
    main->EnumChartDrawings(&items);
    for (XPtr<vlx::XObj> next; items && items->GetNext(&next);)
      if (auto* drawing = dynamic_cast<XChDrawing*>(next.get()); drawing && drawing->GetLegend())
        legend = drawing->GetLegend();
    ASSERT_TRUE(legend);
    steps = UndoSteps();
  }
  void TearDown() override {
    if (copy) legend->CancelEdit(copy.get());
  }
  LONG UndoSteps() const {
    XPtr<XIterator> list;
    project->EnumUndoSteps(&list);
    return list ? list->GetSize() : 0;
  }
  // A working copy of the sample's legend; emptied when asked.
  XChDrawingLegend* Copy(bool empty) {
    EXPECT_TRUE(legend->BeginEdit(&copy) && copy);
    while (empty && Count() > 0) copy->RemoveItem(Entry(0).get());
    return copy.get();
  }
  int Count() const {
    XPtr<XIterator> items;
    copy->EnumItems(&items);
    return items ? int(items->GetSize()) : 0;
  }
  XPtr<XChDrawingLegendItem> Entry(LONG index) const {
    XPtr<XChDrawingLegendItem> item;
    copy->GetItem(index, &item);
    return item;
  }
  static CString Text(XChDrawingLegendItem* item) {
    XVariant text;
    item->GetDisplayText(text);
    return text.GetText();
  }
  // Runs the legend sheet over the copy and hands the steps its Legend page; then Cancel.
  void OnLegendPage(const std::function<void(CXNewPropSheet&, CXLegendProp&)>& steps) {
    CStdPropList list;
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      auto* page = sheet ? dynamic_cast<CXLegendProp*>(sheet->GetActivePage()) : nullptr;
      if (page) {
        ran = true;
        steps(*sheet, *page);
      }
      if (sheet) sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(DoXLegendProperties(&list, copy.get(), nullptr), IDCANCEL);
    EXPECT_TRUE(ran) << "the sheet opens on the Legend page";
  }
  static bool Enabled(CWnd& window, int id) {
    CWnd* control = window.GetDlgItem(id);
    return control && control->IsWindowEnabled();
  }
  static void Click(CWnd& page, int id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XChDrawingLegend* legend = nullptr;
  XPtr<XChDrawingLegend> copy;
  LONG steps = 0;
};

using P = CXLegendProp;

TEST_F(LegendSheetTest, AnEmptyLegendDisablesEverythingButAddAndAddEnablesIt) {
  Copy(true);
  struct Shown {
    bool ok, apply, up, down, key, entry, remove;
  };
  const auto shown = [](CXNewPropSheet& sheet, CXLegendProp& page) {
    return Shown{Enabled(sheet, IDOK),           Enabled(sheet, CXNewPropSheet::IDC_APPLY), Enabled(page, P::IDC_UP),
                 Enabled(page, P::IDC_DOWN),     Enabled(page, P::IDC_FORMAT_KEY),          Enabled(page, P::IDC_FORMAT_ENTRY),
                 Enabled(page, P::IDC_DELETE)};
  };
  Shown before{}, after{};
  ROWCOL row = 0, col = 0;
  OnLegendPage([&](CXNewPropSheet& sheet, CXLegendProp& page) {
    before = shown(sheet, page);
    Click(page, P::IDC_ADD);
    after = shown(sheet, page);
    page.getTable()->GetCurrentCell(&row, &col);
  });
  EXPECT_FALSE(before.ok || before.apply || before.up || before.down || before.key || before.entry || before.remove);
  EXPECT_TRUE(after.ok && after.apply && after.key && after.entry && after.remove);
  EXPECT_FALSE(after.up || after.down) << "one entry moves nowhere";
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(row, 1u);
  EXPECT_EQ(col, CLegendTable::kEntryCol) << "the new entry's text is edited at once";
  EXPECT_EQ(UndoSteps(), steps) << "the copy keeps every change to itself";
}

TEST_F(LegendSheetTest, AddStopsAtTheLastEntryALegendHolds) {
  Copy(true);
  for (int i = 0; i < P::kMaxItems - 1; ++i) {
    XPtr<XChDrawingLegendItem> item;
    ASSERT_TRUE(copy->AddItem(&item));
  }
  bool addBefore = false, addAfter = true;
  OnLegendPage([&](CXNewPropSheet&, CXLegendProp& page) {
    Click(page, P::IDC_ADD);
    addBefore = Enabled(page, P::IDC_ADD);
    Click(page, P::IDC_ADD);
    addAfter = Enabled(page, P::IDC_ADD);
  });
  EXPECT_EQ(Count(), P::kMaxItems);
  EXPECT_FALSE(addBefore) << "off at the last count";
  EXPECT_FALSE(addAfter);
}

TEST_F(LegendSheetTest, TypedLineBreaksBecomeBlanksAndAnEntryNamedAfterItsFormatIsNotEdited) {
  Copy(false);
  ASSERT_GE(Count(), 2);
  XPtr<XChClamping> formats;
  chart->GetClamping(&formats);
  XPtr<XIterator> rules;
  if (formats) formats->EnumItems(&rules);
  XPtr<vlx::XObj> rule;
  ASSERT_TRUE(rules && rules->GetNext(&rule)) << "the sample has its level fill";
  XPropAuto<CPropT<CDrawingLegendItemStyle, XP_DRAWING_LEGEND_ITEM>> link(CDrawingLegendItemStyle::kAllMembers);
  link.entrySource = rule;
  link.entryParts = 0x4000;
  project->ExecuteCommand(XCommand(&link, Entry(1).get()));
  CGXStyle first, named;
  OnLegendPage([&](CXNewPropSheet&, CXLegendProp& page) {
    CLegendTable& table = *page.getTable();
    table.StoreStyleRowCol(1, CLegendTable::kEntryCol, &CGXStyle().SetValue(u"North\r\nSouth\r\nEast"), gxOverride);
    first = table.ComposeStyleRowCol(1, CLegendTable::kEntryCol);
    named = table.ComposeStyleRowCol(2, CLegendTable::kEntryCol);
  });
  EXPECT_EQ(Text(Entry(0).get()), CString(u"North South East"));
  EXPECT_EQ(first.GetControl(), GX_IDS_CTRL_EDIT);
  EXPECT_EQ(named.GetControl(), GX_IDS_CTRL_STATIC);
  EXPECT_TRUE(named.GetReadOnly());
}

TEST_F(LegendSheetTest, UpAndDownKeepTheMovedEntryCurrentAndStopAtTheEnds) {
  Copy(false);
  ASSERT_EQ(Count(), 3);
  const CString first = Text(Entry(0).get()), second = Text(Entry(1).get());
  struct Step {
    int button;
    ROWCOL row;
    bool up, down;
  };
  std::vector<Step> seen;
  OnLegendPage([&](CXNewPropSheet&, CXLegendProp& page) {
    CLegendTable& table = *page.getTable();
    table.SetCurrentCell(1, CLegendTable::kKeyCol);
    table.OnChangedSelection();
    seen.push_back({0, 1, Enabled(page, P::IDC_UP), Enabled(page, P::IDC_DOWN)});
    for (int button : {P::IDC_DOWN, P::IDC_DOWN, P::IDC_UP}) {
      Click(page, button);
      ROWCOL row = 0, col = 0;
      table.GetCurrentCell(&row, &col);
      seen.push_back({button, row, Enabled(page, P::IDC_UP), Enabled(page, P::IDC_DOWN)});
    }
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].up) << "row 1 goes no higher";
  EXPECT_TRUE(seen[0].down);
  EXPECT_EQ(seen[1].row, 2u);
  EXPECT_EQ(seen[2].row, 3u);
  EXPECT_FALSE(seen[2].down) << "the last row goes no lower";
  EXPECT_EQ(seen[3].row, 2u);
  EXPECT_EQ(Text(Entry(0).get()), second);
  EXPECT_EQ(Text(Entry(1).get()), first) << "the moved entry is where it went";
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(LegendSheetTest, DeleteAsksAndMakesTheNextEntryCurrentAndTheLastDeleteDisablesOk) {
  Copy(false);
  ASSERT_EQ(Count(), 3);
  const CString third = Text(Entry(2).get());
  int answer = IDNO;
  CMessageBoxScript script([&](const MessageBoxRequest&) { return answer; });
  ROWCOL afterMiddle = 0;
  bool okAfterAll = true, deleteAfterAll = true;
  OnLegendPage([&](CXNewPropSheet& sheet, CXLegendProp& page) {
    CLegendTable& table = *page.getTable();
    table.SetCurrentCell(2, CLegendTable::kEntryCol);
    Click(page, P::IDC_DELETE);  // No
    answer = IDYES;
    Click(page, P::IDC_DELETE);
    ROWCOL col = 0;
    table.GetCurrentCell(&afterMiddle, &col);
    for (int i = 0; i < 2; ++i) Click(page, P::IDC_DELETE);
    okAfterAll = Enabled(sheet, IDOK);
    deleteAfterAll = Enabled(page, P::IDC_DELETE);
  });
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(afterMiddle, 2u) << "the entry after the deleted one";
  EXPECT_FALSE(okAfterAll);
  EXPECT_FALSE(deleteAfterAll);
  EXPECT_EQ(UndoSteps(), steps);
}

}  // namespace
