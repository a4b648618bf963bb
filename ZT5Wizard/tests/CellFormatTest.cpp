// The cell-format sheet of the box-layout designer: the border control's clicks, the cell page's
// pen and margin mode, the passes between the items and the sheet, and the table page.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "DesignerFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "Widgetry/ColorPicker.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "sheets/CCellBorderCtrl.h"
#include "sheets/CXCellFmtPg.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/CXTableProp.h"
#include "ZT5Wizard/FormatSheets.h"
#include "sheets/designer/CellFormatPasses.h"
#include "sheets/designer/L6LabelPropHelper.h"
#include "vlx/XChDrawing.h"

namespace designer {
namespace {

using CellBorderCtrl::CEdgeMap;

CBoxStyle Border(EBorderStyle style, COLORREF colour, ELineStyle line = LINE_SOLID) {
  CBoxStyle border(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  border.style = style;
  border.lineColor = colour;
  border.lineStyle = line;
  return border;
}

// The page's writes reach the items the test names.
struct CItemsPage : ILabelPropPage {
  std::vector<XPtr<vlxl6::ILSItem>> items;
  int applied = 0;
  void applyFormat(CStdPropList* list, EApplyMode) override {
    ++applied;
    WriteCellFormat(items, *list);
  }
  void repaintCanvas() override {}
};

class CellFormatTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    // A layout offers the fields that exist when it is made.
    const LONG nameField = NewField(u"Name"), titleField = NewField(u"Title");
    layout = MakeLayout(2, 2);
    name = Place(layout.get(), 0, 0, nameField);
    title = Place(layout.get(), 0, 1, titleField);
    text = Place(layout.get(), 1, 0, -1);
  }
  // The sheet over the items' collected looks; the steps act on its first page, then OK.
  void RunSheet(const std::vector<vlxl6::ILSItem*>& over, const std::function<void(CXCellFmtPg&)>& steps) {
    page.items.clear();
    for (auto* item : over) page.items.push_back(XPtr<vlxl6::ILSItem>(item));
    CStdPropList list;
    list.SetEvent(&helper);
    CollectCellFormat(page.items, list, false, nullptr);
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    QTimer::singleShot(0, [&] {
      auto* cells = dynamic_cast<CXCellFmtPg*>(sheet.GetActivePage());
      EXPECT_NE(cells, nullptr);
      if (cells) steps(*cells);
      QApplication::processEvents();
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sheet.DoModal();
    list.ClearEvent();
  }
  static CBoxStyle EdgeOf(vlxl6::ILSItem* item, int edge) {
    CBoxStyle border(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
    if (!item->GetEdgeStyle(edge, border)) return CBoxStyle();
    return border;
  }
  static void SetEdge(vlxl6::ILSItem* item, int edge, const CBoxStyle& border) { item->SetEdgeStyle(edge, border); }

  XPtr<vlxl6::ILSBoxLayout> layout;
  vlxl6::ILSItem *name = nullptr, *title = nullptr, *text = nullptr;
  CItemsPage page;
  CL6LabelPropHelper helper{&page, nullptr, nullptr};
};

// --- The border control ---

// A pen the control puts on edges, and the preview's text.
struct CPenHelper : CellBorderCtrl::ICellBorderCtrlHelper {
  CBoxStyle pen = Border(BORDER_SINGLE, RGB(255, 0, 0));
  std::vector<int> clicked;
  bool GetBoxStyle(CBoxStyle* out) override { return *out = pen, true; }
  bool GetFieldName(CString* out) override { return *out = u"Name", true; }
  void OnClickButton(CellBorderCtrl::ECellCtrlBtn button) override { clicked.push_back(button); }
};

class CellBorderCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    static constexpr DLGITEMTEMPLATE kItems[] = {{EDlgItemKind::Text, 4779, u"", 0, 0, 200, 120, 0}};
    static constexpr DLGTEMPLATE kTemplate = {1, u"", WS_POPUP, 220, 140, u"MS Shell Dlg", 8, kItems, 1};
    dialog = std::make_unique<CDialog>(kTemplate);
    ASSERT_TRUE(dialog->Create(nullptr));
    ASSERT_TRUE(control.SubclassDlgItem(4779, dialog.get()));
    CEdgeMap edges;
    for (EBoxEdge edge : {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}) edges[edge] = CellBorderCtrl::NoBorder();
    control.SetDDXStyleBorder(&edges);
  }
  CEdgeMap Edges() {
    CEdgeMap edges;
    control.GetDDXStyleBorder(&edges);
    return edges;
  }
  bool Has(EBoxEdge edge) { return Edges()[edge].style != BORDER_NONE; }
  void ClickView(double fx, double fy) {
    CRect client;
    control.view()->GetClientRect(&client);
    control.view()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                MAKELPARAM(int(client.Width() * fx), int(client.Height() * fy)));
  }

  CPenHelper pen;
  std::unique_ptr<CDialog> dialog;
  CellBorderCtrl::CCellBorderCtrl control{&pen};
};

TEST_F(CellBorderCtrlTest, AClickChoosesTheNearerEdgeAndHorizontalOnATie) {
  struct Case {
    double x, y;
    EBoxEdge edge;
  };
  for (const Case& c : {Case{0.5, 0.5, EDGE_LEFT}, Case{0.9, 0.5, EDGE_RIGHT}, Case{0.5, 0.05, EDGE_TOP},
                        Case{0.45, 0.97, EDGE_BOTTOM}}) {
    CRect client;
    control.view()->GetClientRect(&client);
    EXPECT_EQ(control.view()->edgeAt(CPoint(int(client.Width() * c.x), int(client.Height() * c.y))), c.edge)
        << c.x << "," << c.y;
  }
}

TEST_F(CellBorderCtrlTest, AnEdgeWithAnotherBorderTakesThePenFirstAndIsClearedOnTheSecondClick) {
  CEdgeMap blue = Edges();
  blue[EDGE_LEFT] = Border(BORDER_DOUBLE, RGB(0, 0, 255));
  control.view()->edges() = blue;
  ClickView(0.02, 0.5);
  EXPECT_TRUE(Edges()[EDGE_LEFT].IsEqual(pen.pen));
  EXPECT_TRUE(control.button(CellBorderCtrl::btnLeft)->isPressed());
  ClickView(0.02, 0.5);
  EXPECT_FALSE(Has(EDGE_LEFT));
  EXPECT_FALSE(control.button(CellBorderCtrl::btnLeft)->isPressed());
}

TEST_F(CellBorderCtrlTest, OutlineNeedsAUsablePenNoneAlwaysClearsAndMissingEdgesStayOut) {
  pen.pen.lineStyle = ELineStyle(-1);
  control.OnClickButtons(CellBorderCtrl::btnOutline, true);
  for (EBoxEdge edge : {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}) EXPECT_FALSE(Has(edge));
  pen.pen.lineStyle = LINE_SOLID;
  control.OnClickButtons(CellBorderCtrl::btnOutline, true);
  for (EBoxEdge edge : {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}) EXPECT_TRUE(Has(edge));
  pen.pen.lineStyle = ELineStyle(-1);
  control.OnClickButtons(CellBorderCtrl::btnNone, true);
  for (EBoxEdge edge : {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM}) EXPECT_FALSE(Has(edge));
  EXPECT_EQ(pen.clicked, (std::vector<int>{CellBorderCtrl::btnOutline, CellBorderCtrl::btnOutline, CellBorderCtrl::btnNone}));
  // A control loaded without the top edge cannot set it.
  CellBorderCtrl::CCellBorderCtrl partial(&pen);
  ASSERT_TRUE(partial.SubclassDlgItem(4779, dialog.get()));
  const CEdgeMap left{{EDGE_LEFT, CellBorderCtrl::NoBorder()}};
  partial.SetDDXStyleBorder(&left);
  pen.pen.lineStyle = LINE_SOLID;
  partial.OnClickButtons(CellBorderCtrl::btnTop, true);
  CEdgeMap after;
  partial.GetDDXStyleBorder(&after);
  EXPECT_EQ(after.count(EDGE_TOP), 0u);
}

// --- The cell page ---

TEST_F(CellFormatTest, ThePenComesFromTheEdgesWithABorderAndKeepsOnlyWhatTheyAgreeOn) {
  const CBoxStyle red = Border(BORDER_SINGLE, RGB(255, 0, 0)), blue = Border(BORDER_SINGLE, RGB(0, 0, 255), LINE_DASHED);
  struct Case {
    const char* name;
    CBoxStyle left, top;
    LONG members;
  };
  const LONG all = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;
  for (const Case& c : {Case{"agree", red, red, all}, Case{"differ", red, blue, CBoxStyle::M_STYLE}}) {
    SetEdge(name, EDGE_LEFT, c.left);
    SetEdge(name, EDGE_TOP, c.top);
    CL6LabelPropHelper fresh(&page, nullptr, nullptr);
    CStdPropList list;
    list.SetEvent(&fresh);
    CollectCellFormat({XPtr<vlxl6::ILSItem>(name)}, list, false, nullptr);
    CXCellFmtPg cells(list.Find(XP_BOX), &list);
    cells.Create(nullptr);
    // The pickers of a box property are enabled, so their fields count as set.
    EXPECT_EQ(cells.pen().members & all, all) << c.name;
    EXPECT_EQ(cells.pen().style, BORDER_SINGLE) << c.name;
    if (c.members == all) EXPECT_EQ(cells.pen().lineColor, RGB(255, 0, 0)) << c.name;
    EXPECT_EQ(cells.edges().at(EDGE_RIGHT).style, BORDER_NONE) << c.name;
    list.ClearEvent();
  }
}

TEST_F(CellFormatTest, ABottomBorderPutOnTheNameReachesItAlone) {
  RunSheet({name}, [&](CXCellFmtPg& cells) {
    EXPECT_FALSE(cells.isDirty());
    // The pen alone changes nothing.
    cells.SendMessage(UM_SELENDOK, 0, LPARAM(CXCellFmtPg::IDC_BORDER_COLOR));
    EXPECT_FALSE(cells.isDirty());
    cells.borders().OnClickButtons(CellBorderCtrl::btnBottom, true);
    cells.SendMessage(UM_SELENDOK, 0, LPARAM(CXCellFmtPg::IDC_BORDERS));
    EXPECT_TRUE(cells.isDirty());
  });
  EXPECT_EQ(page.applied, 1);
  EXPECT_NE(EdgeOf(name, EDGE_BOTTOM).style, BORDER_NONE);
  EXPECT_EQ(EdgeOf(name, EDGE_TOP).style, BORDER_NONE);
}

TEST_F(CellFormatTest, BordersPutBackAsTheyWereLeaveThePageUnchanged) {
  RunSheet({name}, [&](CXCellFmtPg& cells) {
    cells.borders().OnClickButtons(CellBorderCtrl::btnBottom, true);
    cells.borders().OnClickButtons(CellBorderCtrl::btnBottom, false);
    cells.SendMessage(UM_SELENDOK, 0, LPARAM(CXCellFmtPg::IDC_BORDERS));
    EXPECT_FALSE(cells.isDirty());
  });
  EXPECT_EQ(EdgeOf(name, EDGE_BOTTOM).style, BORDER_NONE);
}

TEST_F(CellFormatTest, MixedOwnBordersShowIndeterminateAndOneClickAlternates) {
  CL6ItemStyle own(CL6ItemStyle::M_FLAG16);
  own.itemFlags = kOwnBordersFlag;
  title->SetStyle(&own);
  const auto check = [](CWnd& page) {
    return CButton(page.GetDlgItem(CXCellFmtPg::IDC_IGNORE_MARGINS)->GetSafeHwnd()).GetCheck();
  };
  std::vector<int> seen;
  RunSheet({name, title}, [&](CXCellFmtPg& cells) {
    seen.push_back(check(cells));
    for (int i = 0; i < 2; ++i) {
      cells.SendMessage(WM_COMMAND, MAKEWPARAM(CXCellFmtPg::IDC_IGNORE_MARGINS, BN_CLICKED),
                        LPARAM(cells.GetDlgItem(CXCellFmtPg::IDC_IGNORE_MARGINS)->GetSafeHwnd()));
      seen.push_back(check(cells));
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}));
  // Checked keeps the margins: neither item has borders of its own now.
  EXPECT_FALSE(ItemFlags(title) & kOwnBordersFlag);
  EXPECT_EQ(helper.GetBorderMode(), 1u);
}

TEST_F(CellFormatTest, SeveralItemsWithTextsShowTheFieldNamePlaceholder) {
  struct Case {
    std::vector<vlxl6::ILSItem*> items;
    std::string text;
  };
  for (const Case& c : {Case{{name}, "Name"}, Case{{name, title}, "<Field Name>"}}) {
    CL6LabelPropHelper fresh(&page, nullptr, nullptr);
    CStdPropList list;
    list.SetEvent(&fresh);
    std::vector<XPtr<vlxl6::ILSItem>> items;
    for (auto* item : c.items) items.push_back(XPtr<vlxl6::ILSItem>(item));
    CollectCellFormat(items, list, false, nullptr);
    CString shown;
    fresh.GetLabelText(&shown);
    EXPECT_EQ(ToUtf8(shown.str()), c.text);
    list.ClearEvent();
  }
}

TEST_F(CellFormatTest, ItemsBesideTheGridCannotHaveTheirBordersEdited) {
  ASSERT_TRUE(layout->InsertRow(0, -4));
  vlxl6::ILSItem* above = Place(layout.get(), 0, -4, -1);
  CStdPropList list;
  list.SetEvent(&helper);
  CollectCellFormat({XPtr<vlxl6::ILSItem>(name), XPtr<vlxl6::ILSItem>(above)}, list, false, nullptr);
  EXPECT_EQ(helper.GetOptionBits(), 3u);
  auto* box = dynamic_cast<CBoxStyle*>(list.Find(XP_BOX));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->members & (CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE), 0);
  list.ClearEvent();
}

// --- The table page ---

struct CTable : vlx::CObj, XChDrawingTable {
  CDrawingTableStyle style;
  COLORREF grid = 0xFF000000;
  bool GetTableStyle(CDrawingTableStyle& out) override {
    if (out.members & CDrawingTableStyle::M_COLUMN_COUNT) out.columnCount = style.columnCount;
    if (out.members & CDrawingTableStyle::M_ROW_COUNT) out.rowCount = style.rowCount;
    return true;
  }
  bool GetLineStyle(CLineStyle& out) override {
    out.color = grid;
    out.members = CLineStyle::M_COLOR;
    return true;
  }
  bool GetItem(int, int, XChDrawingTableItem**) override { return false; }
  void MoveColumn(int, int) override {}
  void MoveRow(int, int) override {}
};

class TablePageTest : public ::testing::Test {
protected:
  static bool Checked(CWnd& page) {
    return CButton(page.GetDlgItem(CXTableProp::IDC_SAME_AS_BORDER)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  }
  static void Type(CWnd& page, int id, const char16_t* text) { page.GetDlgItem(id)->SetWindowText(text); }
};

TEST_F(TablePageTest, WithoutATableTwoByTwoFollowTheBorderColour) {
  CXTableProp page(nullptr);
  ASSERT_TRUE(page.Create(nullptr));
  EXPECT_EQ(ToUtf8(page.GetDlgItem(CXTableProp::IDC_ROWS)->GetWindowText().str()), "2");
  EXPECT_EQ(ToUtf8(page.GetDlgItem(CXTableProp::IDC_COLUMNS)->GetWindowText().str()), "2");
  EXPECT_TRUE(Checked(page));
  EXPECT_FALSE(page.GetDlgItem(CXTableProp::IDC_COLOR_LABEL)->IsWindowEnabled());
  EXPECT_FALSE(CXBasePicker::FromDlgItem(&page, CXTableProp::IDC_GRID_COLOR)->IsWindowEnabled());
  EXPECT_TRUE(page.isDirty());
}

TEST_F(TablePageTest, CountsOutsideTheirRangesShowOneMessage) {
  struct Case {
    const char16_t *columns, *rows;
    std::vector<std::string> messages;
  };
  for (const Case& c : {Case{u"12", u"70", {"Incorrect value of columns count"}},
                        Case{u"3", u"", {"Incorrect value of rows count"}}, Case{u"9", u"63", {}}}) {
    CXTableProp page(nullptr);
    ASSERT_TRUE(page.Create(nullptr));
    Type(page, CXTableProp::IDC_COLUMNS, c.columns);
    Type(page, CXTableProp::IDC_ROWS, c.rows);
    std::vector<std::string> shown;
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      shown.push_back(ToUtf8(request.text.str()));
      return IDOK;
    });
    EXPECT_EQ(page.doApply(), c.messages.empty());
    EXPECT_EQ(shown, c.messages);
  }
}

TEST_F(TablePageTest, ARealGridColourIsShownAndCheckingTheBoxAppliesTheBorderColour) {
  XPtr<CTable> table(new CTable);
  table->style.columnCount = 4;
  table->style.rowCount = 5;
  table->grid = RGB(0, 128, 0);
  CXTableProp page(table.get());
  ASSERT_TRUE(page.Create(nullptr));
  EXPECT_FALSE(Checked(page));
  EXPECT_EQ(dynamic_cast<CColorPicker*>(CXBasePicker::FromDlgItem(&page, CXTableProp::IDC_GRID_COLOR))->GetColor(),
            RGB(0, 128, 0));
  ASSERT_TRUE(page.doApply());
  EXPECT_EQ(page.line().color, RGB(0, 128, 0));
  EXPECT_EQ(page.table().columnCount, 4);
  EXPECT_EQ(page.table().rowCount, 5);
  CButton(page.GetDlgItem(CXTableProp::IDC_SAME_AS_BORDER)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  ASSERT_TRUE(page.doApply());
  EXPECT_EQ(page.line().color, CXTableProp::kBorderColour);
}

// The sink of the table sheet: what each apply hands back.
struct CTableSheetSink : IXPropEvent {
  bool onApply(CStdPropList* list, EApplyMode) override {
    const XProperty* table = list ? list->Find(XP_DRAWING_TABLE) : nullptr;
    columns.push_back(table ? dynamic_cast<const CDrawingTableStyle&>(*table).columnCount : 0);
    return true;
  }
  EPropEventType GetType() override { return 15; }
  std::vector<int> columns;
};

TEST_F(TablePageTest, TheTableSheetOpensOnTheTablePageAndAWrongCountKeepsItOpenWithItsOneMessage) {
  CStdPropList list;
  CTableSheetSink sink;
  list.SetEvent(&sink);
  XPtr<XProperty> box;
  XCreateProp(&box, XP_BOX);
  box->SetMembers(CBoxStyle::M_BACKGROUND);
  list.Add(box.get());
  int messages = 0;
  CMessageBoxScript script([&messages](const MessageBoxRequest&) { return ++messages, IDOK; });
  bool onTablePage = false, openAfterWrongCount = false;
  QTimer::singleShot(0, [&] {
    auto* sheet = dynamic_cast<CXNewPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_TRUE(sheet);
    CPropertyPage* page = sheet->GetActivePage();
    onTablePage = dynamic_cast<CXTableProp*>(page) != nullptr;
    Type(*page, CXTableProp::IDC_COLUMNS, u"12");
    sheet->SendMessage(WM_COMMAND, IDOK, 0);
    openAfterWrongCount = sheet->GetSafeHwnd() && sheet->GetSafeHwnd()->isVisible() && sheet->GetActivePage() == page;
    Type(*page, CXTableProp::IDC_COLUMNS, u"3");
    sheet->SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(DoXTableProperties(&list, nullptr, nullptr), IDOK);
  list.ClearEvent();
  EXPECT_TRUE(onTablePage) << "the table page, though the list has a box page";
  EXPECT_TRUE(openAfterWrongCount);
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(sink.columns, std::vector<int>{3}) << "nothing applied before the counts were right";
}

}  // namespace
}  // namespace designer
