// The legend sheet over a working copy of the sample's legend: the Legend page's buttons follow
// the number of entries, its table names, orders and deletes them on the copy, and nothing it
// does leaves an undo step before the copy is committed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "ZT5Wizard/CAddCondPropPg.h"
#include "ZT5Wizard/FormatSheets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "sheets/CAutoCondProps.h"
#include "sheets/CCondProps.h"
#include "sheets/CXBoxFmtPg.h"
#include "sheets/CLegendTable.h"
#include "sheets/CXLegendProp.h"
#include "sheets/CXNewPropSheet.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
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
  // Opens the key sheet of the entry at index from the Legend page, shows its link page to the
  // steps and ends the key sheet with end (IDOK or IDCANCEL).
  void OnLinkPage(LONG index, int end, const std::function<void(CXNewPropSheet&, CCondProps&)>& steps) {
    bool ran = false;
    OnLegendPage([&](CXNewPropSheet&, CXLegendProp& legendPage) {
      QTimer::singleShot(0, [&] {
        auto* sheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        for (int page = 0; sheet && page < sheet->GetPageCount(); ++page)
          if (auto* link = dynamic_cast<CCondProps*>(sheet->GetPage(page))) {
            sheet->SetActivePage(page);
            ran = true;
            steps(*sheet, *link);
          }
        if (sheet) sheet->SendMessage(WM_COMMAND, end, 0);
      });
      legendPage.showItemProperties(Entry(index).get(), CXLegendProp::eimKey);
    });
    EXPECT_TRUE(ran) << "the key sheet has the link page";
  }
  // The sample's level fill, which is made to set a red border for all levels.
  XPtr<vlx::XObj> FirstFormat() const {
    XPtr<XChClamping> formats;
    XPtr<XIterator> rules;
    XPtr<vlx::XObj> rule;
    if (chart->GetClamping(&formats) && formats) formats->EnumItems(&rules);
    if (rules) rules->GetNext(&rule);
    XPtr<XChClampingItem> format(rule.get());
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> all;
    XPtr<XChDesignItem> item;
    if (format && format->GetBoxDesign(&design) && design->GetDesignList(-1, &all) &&
        all->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_LINE_COLOR)) {
      XPropAuto<CPropT<CBoxStyle, XP_BOX>> border(CBoxStyle::M_LINE_COLOR);
      border.lineColor = RGB(255, 0, 0);
      project->ExecuteCommand(XCommand(&border, item.get()));
    }
    return rule;
  }
  void Link(LONG index, vlx::XObj* format, LONG uses) {
    XPropAuto<CPropT<CDrawingLegendItemStyle, XP_DRAWING_LEGEND_ITEM>> link(CDrawingLegendItemStyle::kAllMembers);
    link.entrySource = XPtr<vlx::XObj>(format);
    link.entryParts = uses;
    project->ExecuteCommand(XCommand(&link, Entry(index).get()));
  }
  CDrawingLegendItemStyle LinkOf(LONG index) const {
    CDrawingLegendItemStyle style(CDrawingLegendItemStyle::kAllMembers);
    Entry(index)->GetLegendItemStyle(style);
    return style;
  }
  static CString NameOfFormat(vlx::XObj* format) {
    auto* named = dynamic_cast<XObject*>(format);
    return named ? named->GetName() : CString();
  }
  static bool Checked(CWnd& window, int id) {
    CWnd* control = window.GetDlgItem(id);
    return control && CButton(control->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  }
  static void SetChecked(CWnd& window, int id, bool on) {
    CButton(window.GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    Click(window, id);
  }
  static CXBoxFmtPg* BoxPageOf(CXNewPropSheet& sheet) {
    for (int page = 0; page < sheet.GetPageCount(); ++page)
      if (auto* box = dynamic_cast<CXBoxFmtPg*>(sheet.GetPage(page))) return box;
    return nullptr;
  }
  // Shows the legend sheet's Conditional Formats page to the steps; then Cancel.
  void OnAutoPage(const std::function<void(CXNewPropSheet&, CAutoCondProps&)>& steps) {
    bool ran = false;
    OnLegendPage([&](CXNewPropSheet& sheet, CXLegendProp&) {
      for (int page = 0; page < sheet.GetPageCount(); ++page)
        if (auto* formats = dynamic_cast<CAutoCondProps*>(sheet.GetPage(page))) {
          sheet.SetActivePage(page);
          ran = true;
          steps(sheet, *formats);
        }
    });
    EXPECT_TRUE(ran) << "the legend sheet has the Conditional Formats page";
  }
  // A click on a row's check box, as the list reports it.
  static void ClickRow(CAutoCondProps& page, int row) {
    QListWidgetItem* item = qobject_cast<QListWidget*>(page.list().widget())->item(row);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  static std::vector<int> Checks(CAutoCondProps& page) {
    std::vector<int> checks;
    for (int row = 0; row < page.list().rowCount(); ++row) checks.push_back(page.list().getCheck(row));
    return checks;
  }
  int FormatCount() const {
    XPtr<XChClamping> formats;
    XPtr<XIterator> rules;
    if (chart->GetClamping(&formats) && formats) formats->EnumItems(&rules);
    return rules ? int(rules->GetSize()) : 0;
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

TEST_F(LegendSheetTest, TypedLineBreaksBecomeBlanksAndAnEntryNamedAfterItsLinkedFormatIsNotEdited) {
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
  CGXStyle first, named, unlinkedMark, linkedMark;
  OnLegendPage([&](CXNewPropSheet&, CXLegendProp& page) {
    CLegendTable& table = *page.getTable();
    table.StoreStyleRowCol(1, CLegendTable::kEntryCol, &CGXStyle().SetValue(u"North\r\nSouth\r\nEast"), gxOverride);
    first = table.ComposeStyleRowCol(1, CLegendTable::kEntryCol);
    named = table.ComposeStyleRowCol(2, CLegendTable::kEntryCol);
    unlinkedMark = table.ComposeStyleRowCol(1, CLegendTable::kLinkCol);
    linkedMark = table.ComposeStyleRowCol(2, CLegendTable::kLinkCol);
  });
  EXPECT_EQ(Text(Entry(0).get()), CString(u"North South East"));
  EXPECT_EQ(first.GetControl(), GX_IDS_CTRL_EDIT);
  EXPECT_EQ(named.GetControl(), GX_IDS_CTRL_STATIC);
  EXPECT_TRUE(named.GetReadOnly());
  EXPECT_EQ(unlinkedMark.GetValueRef(), CString(u"0"));
  EXPECT_EQ(linkedMark.GetValueRef(), CString(u"1")) << "the link mark shows for the linked entry only";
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

TEST_F(LegendSheetTest, TabWalksTheCellsRowByRowAndLeavesTheTableAfterTheLastCell) {
  Copy(false);
  ASSERT_EQ(Count(), 3);
  struct Step {
    ROWCOL row, col, toRow, toCol;
    bool left;
  };
  const Step steps[] = {
      {1, CLegendTable::kEntryCol, 2, CLegendTable::kLinkCol, false},
      {2, CLegendTable::kKeyCol, 2, CLegendTable::kEntryCol, false},
      {3, CLegendTable::kEntryCol, 3, CLegendTable::kEntryCol, true},
  };
  OnLegendPage([&](CXNewPropSheet& sheet, CXLegendProp& page) {
    QApplication::setActiveWindow(sheet.GetSafeHwnd());
    CLegendTable& table = *page.getTable();
    for (const Step& step : steps) {
      table.SetCurrentCell(step.row, step.col);
      table.SetFocus();
      QApplication::processEvents();
      table.OnGridKeyDown(VK_TAB, 1, 0);
      QApplication::processEvents();
      ROWCOL row = 0, col = 0;
      table.GetCurrentCell(&row, &col);
      EXPECT_EQ(row, step.toRow) << step.row << "," << step.col;
      EXPECT_EQ(col, step.toCol) << step.row << "," << step.col;
      EXPECT_EQ(QApplication::focusWidget() != table.GetSafeHwnd(), step.left) << step.row << "," << step.col;
    }
  });
}

using L = CCondProps;

TEST_F(LegendSheetTest, TheLinkPageOffersOnlyFreeFormatsAndUnlinkingClearsEveryUseUntilCancelPutsThemBack) {
  Copy(false);
  const XPtr<vlx::XObj> format = FirstFormat();
  ASSERT_TRUE(format) << "the sample has its level fill";
  ASSERT_EQ(CCondFormatLook(XPtr<XChClampingItem>(format.get()).get()).definedUses(), L::useBorderColor);
  Link(1, format.get(), L::useName | L::useBorderColor);
  const auto offers = [&](CCondProps& page) {
    CComboBox box(page.GetDlgItem(L::IDC_CMB_COND_FMT)->GetSafeHwnd());
    bool found = false;
    for (int row = 0; row < box.GetCount(); ++row)
      found = found || box.GetItemData(row) == DWORD_PTR(static_cast<XChClampingItem*>(XPtr<XChClampingItem>(format.get()).get()));
    return found;
  };
  bool otherOffered = true, ownOffered = false;
  OnLinkPage(0, IDCANCEL, [&](CXNewPropSheet&, CCondProps& page) { otherOffered = offers(page); });
  EXPECT_FALSE(otherOffered) << "a format linked by another entry is not offered";

  struct Seen {
    bool linked, border, name;
  };
  Seen opened{}, unlinked{};
  CDrawingLegendItemStyle afterUnlink;
  OnLinkPage(1, IDCANCEL, [&](CXNewPropSheet&, CCondProps& page) {
    ownOffered = offers(page);
    opened = {Checked(page, L::IDC_CHK_LINK), Checked(page, L::IDC_USE_BORDER_COLOR), Checked(page, L::IDC_USE_COND_NAME)};
    SetChecked(page, L::IDC_CHK_LINK, false);
    afterUnlink = LinkOf(1);
    unlinked = {Checked(page, L::IDC_CHK_LINK), Checked(page, L::IDC_USE_BORDER_COLOR), Checked(page, L::IDC_USE_COND_NAME)};
  });
  EXPECT_TRUE(ownOffered) << "the entry's own format is offered";
  EXPECT_TRUE(opened.linked && opened.border && opened.name);
  EXPECT_FALSE(unlinked.linked || unlinked.border || unlinked.name) << "every use is cleared";
  EXPECT_FALSE(afterUnlink.entrySource);
  EXPECT_EQ(afterUnlink.entryParts, 0);
  const CDrawingLegendItemStyle restored = LinkOf(1);
  EXPECT_EQ(restored.entrySource, format) << "Cancel puts back the link";
  EXPECT_EQ(restored.entryParts, L::useName | L::useBorderColor);
}

TEST_F(LegendSheetTest, LinkingOffersOnlyWhatTheFormatDefinesAndATakenOverBorderLocksTheBoxPage) {
  const XPtr<vlx::XObj> format = FirstFormat();
  ASSERT_TRUE(format);
  Copy(false);
  steps = UndoSteps();
  struct Use {
    int id;
    LONG bit;
  };
  const Use uses[] = {{L::IDC_CHK_BOX_SHAPE, L::useShape},         {L::IDC_USE_FILL_COLOR, L::useFill},
                      {L::IDC_USE_BORDER_COLOR, L::useBorderColor}, {L::IDC_CHK_BORDER_DASHED, L::useBorderDash},
                      {L::IDC_CHK_BORDER_STYLE, L::useBorderStyle}, {L::IDC_CHK_SHADOW_PROP, L::useShadow}};
  std::vector<bool> offered;
  bool borderLocked = false;
  OnLinkPage(0, IDOK, [&](CXNewPropSheet& sheet, CCondProps& page) {
    SetChecked(page, L::IDC_CHK_LINK, true);
    for (const Use& use : uses) offered.push_back(Enabled(page, use.id));
    SetChecked(page, L::IDC_USE_BORDER_COLOR, true);
    SetChecked(page, L::IDC_USE_COND_NAME, true);
    CXBoxFmtPg* box = BoxPageOf(sheet);
    ASSERT_TRUE(box);
    sheet.SetActivePage(0);
    borderLocked = !Enabled(*box, CXBoxFmtPg::IDC_BORDER_COLOR);
  });
  ASSERT_EQ(offered.size(), std::size(uses));
  for (std::size_t i = 0; i < offered.size(); ++i)
    EXPECT_EQ(offered[i], uses[i].bit == L::useBorderColor) << "use flag " << uses[i].bit;
  const CDrawingLegendItemStyle linked = LinkOf(0);
  EXPECT_EQ(linked.entrySource, format);
  EXPECT_EQ(linked.entryParts, L::useBorderColor | L::useName);
  EXPECT_TRUE(borderLocked);
  EXPECT_EQ(Text(Entry(0).get()), NameOfFormat(format.get())) << "the entry takes the format's name";
  EXPECT_EQ(UndoSteps(), steps) << "the copy keeps every change to itself";
}

TEST_F(LegendSheetTest, ClickingAFormatAddsAnEntryNamedAfterItAndUncheckingTheLastEntryLeavesNothingToApply) {
  const XPtr<vlx::XObj> format = FirstFormat();
  Copy(false);
  while (Count() > 1) copy->RemoveItem(Entry(1).get());
  Link(0, format.get(), L::useName | L::useBorderColor);
  struct Seen {
    int count;
    bool ok, apply;
  };
  std::vector<Seen> seen;
  std::vector<int> opened;
  CDrawingLegendItemStyle added;
  OnAutoPage([&](CXNewPropSheet& sheet, CAutoCondProps& page) {
    const auto look = [&] { seen.push_back({Count(), Enabled(sheet, IDOK), Enabled(sheet, CXNewPropSheet::IDC_APPLY)}); };
    opened = Checks(page);
    ClickRow(page, 1);
    look();
    if (Count() == 2) added = LinkOf(1);
    ClickRow(page, 1);
    look();
    ClickRow(page, 0);
    look();
  });
  EXPECT_EQ(opened, (std::vector<int>{1, 0})) << "an entry taking over all its format defines is checked";
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].count, 2);
  EXPECT_TRUE(seen[0].ok && seen[0].apply);
  ASSERT_TRUE(added.entrySource);
  EXPECT_NE(added.entrySource, format) << "the new entry is the second format's";
  EXPECT_TRUE(added.entryParts & L::useName) << "the entry is named after its format";
  EXPECT_EQ(seen[1].count, 1) << "unchecking deletes the entry";
  EXPECT_EQ(seen[2].count, 0);
  EXPECT_FALSE(seen[2].ok || seen[2].apply) << "the last entry gone, nothing is left to apply";
}

TEST_F(LegendSheetTest, CheckAllCompletesAPartialEntryAndAddsOneForEveryOtherFormat) {
  const XPtr<vlx::XObj> format = FirstFormat();
  Copy(false);
  ASSERT_EQ(FormatCount(), 2) << "the sample's chart has two conditional formats";
  Link(0, format.get(), L::useName);
  const int before = Count();
  std::vector<int> opened, afterClick, checked;
  OnAutoPage([&](CXNewPropSheet&, CAutoCondProps& page) {
    opened = Checks(page);
    ClickRow(page, 0);
    afterClick = Checks(page);
    afterClick.push_back(Count());
    Click(page, CAutoCondProps::IDC_CHECK_ALL);
    checked = Checks(page);
  });
  EXPECT_EQ(opened, (std::vector<int>{2, 0})) << "an entry without the format's border is partial";
  EXPECT_EQ(afterClick, (std::vector<int>{1, 0, before})) << "a click on the partial row checks it and adds no entry";
  EXPECT_EQ(checked, (std::vector<int>{1, 1}));
  EXPECT_EQ(Count(), before + 1);
  EXPECT_EQ(LinkOf(0).entryParts, L::useName | L::useBorderColor);
}

TEST_F(LegendSheetTest, AutoBuildsTheLegendFromEveryFormatAndEndsTheSheetWithOk) {
  Copy(false);
  const int before = Count();
  CStdPropList list;
  QTimer::singleShot(0, [&] {
    if (auto* sheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget())))
      sheet->SendMessage(WM_COMMAND, 1258, 0);
  });
  EXPECT_EQ(DoXLegendProperties(&list, copy.get(), nullptr), IDOK);
  EXPECT_EQ(Count(), before + FormatCount()) << "an entry for every format";
  EXPECT_EQ(Text(Entry(before).get()), NameOfFormat(FirstFormat().get()));
}

TEST_F(LegendSheetTest, TheConditionalFormatsPageFollowsALinkMadeInTheKeySheetAndTheDeleteOfTheLinkedEntry) {
  const XPtr<vlx::XObj> format = FirstFormat();
  Copy(false);
  std::vector<int> afterLinking, afterDelete;
  OnLegendPage([&](CXNewPropSheet& sheet, CXLegendProp& legendPage) {
    CAutoCondProps* formats = CAutoCondProps::ofSheet(&sheet);
    ASSERT_TRUE(formats);
    for (int page = sheet.GetPageCount() - 1; page >= 0; --page) sheet.SetActivePage(page);
    sheet.SetActivePage(sheet.GetPageCount() - 2);
    QTimer::singleShot(0, [&] {
      auto* keySheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      for (int page = 0; keySheet && page < keySheet->GetPageCount(); ++page)
        if (auto* link = dynamic_cast<CCondProps*>(keySheet->GetPage(page))) {
          keySheet->SetActivePage(page);
          SetChecked(*link, L::IDC_CHK_LINK, true);
          SetChecked(*link, L::IDC_USE_BORDER_COLOR, true);
        }
      if (keySheet) keySheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    legendPage.getTable()->SetCurrentCell(1, CLegendTable::kKeyCol);
    legendPage.showItemProperties(Entry(0).get(), CXLegendProp::eimKey);
    afterLinking = Checks(*formats);
    legendPage.getTable()->SetCurrentCell(1, CLegendTable::kKeyCol);
    CMessageBoxScript yes([](const MessageBoxRequest&) { return IDYES; });
    Click(legendPage, P::IDC_DELETE);
    afterDelete = Checks(*formats);
  });
  EXPECT_EQ(afterLinking, (std::vector<int>{1, 0})) << "the key takes over all its format defines";
  EXPECT_EQ(afterDelete, (std::vector<int>{0, 0})) << "the deleted entry's format is unchecked";
}

TEST_F(LegendSheetTest, TheLinkPageAddedToASheetOpensItForALinkedKeyOnly) {
  const XPtr<vlx::XObj> format = FirstFormat();
  Copy(false);
  Link(1, format.get(), L::useName);
  struct Case {
    LONG entry;
    bool linked;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    CStdPropList list;
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    CXNewPropSheet::lastActiveKind() = XP_BOX;
    sheet.addOwnPage(new CAutoCondProps(chart.get()), true);
    CAddCondPropPg(Entry(c.entry).get(), &sheet);
    ASSERT_EQ(sheet.GetPageCount(), 2);
    bool opensOnLink = false;
    QTimer::singleShot(0, [&] {
      opensOnLink = dynamic_cast<CCondProps*>(sheet.GetActivePage()) != nullptr;
      sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    sheet.DoModal();
    EXPECT_EQ(opensOnLink, c.linked) << c.entry;
    EXPECT_EQ(CXNewPropSheet::lastActiveKind(), c.linked ? EXProperty(-1) : XP_BOX) << c.entry;
  }
}

// The link page beside each use check: a defined property as it looks, an undefined one "Not
// Defined" on white; an unlinked page shows no samples.
TEST_F(LegendSheetTest, TheLinkPageShowsTheLinkedFormatsPropertiesAndNotDefinedForTheOthers) {
  const XPtr<vlx::XObj> format = FirstFormat();
  ASSERT_TRUE(format);
  {
    // The level fill also fills its boxes green (the item takes the members it is given).
    XPtr<XChClampingItem> rule(format.get());
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> all;
    XPtr<XChDesignItem> item;
    ASSERT_TRUE(rule->GetBoxDesign(&design) && design->GetDesignList(-1, &all) &&
                all->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_BACKGROUND | CBoxStyle::M_LINE_COLOR));
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> fill(CBoxStyle::M_BACKGROUND | CBoxStyle::M_LINE_COLOR);
    fill.lineColor = RGB(255, 0, 0);
    fill.background.style = CBackground::STYLE_SIMPLE;
    fill.background.color = RGB(0, 160, 0);
    project->ExecuteCommand(XCommand(&fill, item.get()));
  }
  ASSERT_EQ(CCondFormatLook(XPtr<XChClampingItem>(format.get()).get()).definedUses(), L::useFill | L::useBorderColor);
  Copy(false);
  Link(1, format.get(), L::useBorderColor);
  const auto pixel = [](const QImage& image, const CRect& rect, int x, int y) {
    return image.pixelColor(rect.left + x, rect.top + y);
  };
  const auto dark = [](const QImage& image, const CRect& rect) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) count += image.pixelColor(x, y).lightness() < 100;
    return count;
  };
  struct Sample {
    int id;
    CRect rect;
  };
  std::vector<Sample> samples = {{L::IDC_SAMPLE_SHAPE, {}},        {L::IDC_SAMPLE_FILL, {}},
                                 {L::IDC_SAMPLE_BORDER_COLOR, {}}, {L::IDC_SAMPLE_BORDER_DASH, {}},
                                 {L::IDC_SAMPLE_BORDER_STYLE, {}}, {L::IDC_SAMPLE_SHADOW, {}}};
  QImage linked, unlinked;
  OnLinkPage(1, IDCANCEL, [&](CXNewPropSheet&, CCondProps& page) {
    for (Sample& sample : samples) {
      ASSERT_TRUE(page.GetDlgItem(sample.id)) << sample.id;
      page.GetDlgItem(sample.id)->GetWindowRect(&sample.rect);
      CPoint origin(0, 0);
      page.ClientToScreen(&origin);
      sample.rect.OffsetRect(-origin.x, -origin.y);
    }
    linked = page.GetSafeHwnd()->grab().toImage();
    SetChecked(page, L::IDC_CHK_LINK, false);
    unlinked = page.GetSafeHwnd()->grab().toImage();
  });
  ASSERT_FALSE(linked.isNull());
  const CRect& fill = samples[1].rect;
  const CRect& border = samples[2].rect;
  const int midX = fill.Width() / 2, midY = fill.Height() / 2;
  EXPECT_EQ(pixel(linked, fill, midX, midY), QColor(0, 160, 0)) << "the format's fill";
  EXPECT_EQ(pixel(linked, border, border.Width() / 2, border.Height() / 2), QColor(255, 0, 0)) << "its border colour";
  for (const Sample& undefined : {samples[0], samples[3], samples[4], samples[5]}) {
    EXPECT_EQ(pixel(linked, undefined.rect, 1, 1), QColor(255, 255, 255)) << undefined.id;
    EXPECT_GT(dark(linked, undefined.rect), 10) << undefined.id << ": \"Not Defined\"";
  }
  EXPECT_NE(pixel(unlinked, fill, midX, midY), QColor(0, 160, 0)) << "no samples without a link";
  EXPECT_EQ(dark(unlinked, samples[0].rect), 0);
}

}  // namespace
