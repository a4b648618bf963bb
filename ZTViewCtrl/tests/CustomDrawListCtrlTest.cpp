// Lists that are asked for their cells' colours and fonts while they draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTreeWidget>
#include <iterator>
#include <cstdlib>

#include "ZTViewCtrl/CustomDrawListCtrl.h"
#include "ZTViewCtrl/CustomDrawTreeCtrl.h"
#include "ZTViewCtrl/UnicodeBoxes.h"
#include "platform/ui/Dialog.h"

namespace {

constexpr int IDC_CELLS = 1201;
constexpr DLGITEMTEMPLATE kItems[] = {{EDlgItemKind::ListView, IDC_CELLS, u"", 0, 0, 200, 100, LVS_REPORT}};
constexpr DLGTEMPLATE kCellsDialog{0, u"Cells", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

// A modeless dialog with two columns and two rows taken over by the list under test.
struct CCellsDialog : CDialog {
  explicit CCellsDialog(CCustomDrawListCtrl& list) : CDialog(kCellsDialog) {
    Create();
    EXPECT_TRUE(list.SubclassDlgItem(IDC_CELLS, this));
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, u"Title", LVCFMT_LEFT, 100);
    for (const WCHAR* name : {u"Anna", u"Ben"}) list.SetItemText(list.InsertItem(list.GetItemCount(), name), 1, u"Clerk");
  }
  ~CCellsDialog() override { DestroyWindow(); }
};

TEST(CustomDrawListCtrlTest, ARowSetWinsOnlyWhenRowsComeFirst) {
  const COLORREF rowText = RGB(200, 0, 0), columnText = RGB(0, 150, 0);
  for (const bool rowsFirst : {true, false}) {
    CListDecorModel model(rowsFirst);
    model.SetRowTextDecor(1, {RGB(255, 255, 0), rowText, nullptr});
    model.SetColTextDecor(1, {RGB(0, 255, 255), columnText, nullptr});
    CCustomDecoratedListCtrl list(&model);
    CCellsDialog dialog(list);
    EXPECT_EQ(list.GetCellLook(1, 1).text, rowsFirst ? rowText : columnText);
    EXPECT_EQ(list.GetCellLook(1, 0).text, rowText) << "only the row decorates the first column";
    EXPECT_EQ(list.GetCellLook(0, 1).text, columnText);
    EXPECT_EQ(list.GetCellLook(0, 0).text, CLR_DEFAULT) << "an undecorated cell keeps the list's colours";
  }
}

// Answers one text colour for every cell.
class CColouredList : public CCustomDrawListCtrl {
public:
  COLORREF colour = CLR_DEFAULT;
  bool IsNotifyItemDraw() override { return true; }
  bool IsNotifySubItemDraw(int, UINT, LPARAM) override { return true; }
  COLORREF FgColorForSubItem(int, int, UINT, LPARAM) override { return colour; }
};

TEST(CustomDrawListCtrlTest, PureBlueTextIsDrawnOneStepOff) {
  const struct {
    COLORREF asked, drawn;
  } cases[] = {{RGB(0, 0, 255), RGB(0, 0, 254)}, {RGB(0, 0, 254), RGB(0, 0, 254)}, {RGB(1, 0, 255), RGB(1, 0, 255)},
               {CLR_DEFAULT, CLR_DEFAULT}};
  CColouredList list;
  CCellsDialog dialog(list);
  for (const auto& row : cases) {
    list.colour = row.asked;
    EXPECT_EQ(list.GetCellLook(0, 1).text, row.drawn) << std::hex << row.asked;
  }
}

TEST(CustomDrawListCtrlTest, OnlyTextsOutsideTheAnsiPageGetAFontOnce) {
  CCodePageCustomDrawListCtrl list;
  CCellsDialog dialog(list);
  list.SetItemText(1, 1, u"\u0391\u03b8\u03ae\u03bd\u03b1");
  EXPECT_EQ(list.RememberedCodePage(0, 0), nullptr) << "nothing is worked out before it is asked";
  EXPECT_EQ(list.GetCellLook(0, 0).font, nullptr);
  ASSERT_NE(list.RememberedCodePage(0, 0), nullptr);
  EXPECT_EQ(*list.RememberedCodePage(0, 0), -1);
  CFont* greek = list.GetCellLook(1, 1).font;
  ASSERT_NE(greek, nullptr);
  EXPECT_EQ(greek->LogFont().lfCharSet, 161) << "the Greek character set";
  EXPECT_EQ(greek->LogFont().lfHeight, 12);
  EXPECT_EQ(list.GetCellLook(1, 1).font, greek) << "one font per code page";
}

TEST(CustomDrawListCtrlTest, TheDecorationShowsInThePaintedList) {
  CListDecorModel model(true, true, RGB(0, 0, 128));
  model.SetRowTextDecor(0, {RGB(255, 255, 0), RGB(0, 0, 0), nullptr});
  CCustomDecoratedListCtrl list(&model);
  CCellsDialog dialog(list);
  auto* tree = qobject_cast<QTreeWidget*>(list.GetSafeHwnd());
  tree->resize(300, 200);
  const QImage picture = tree->viewport()->grab().toImage();
  const QRect firstRow = tree->visualItemRect(tree->topLevelItem(0));
  EXPECT_EQ(picture.pixelColor(firstRow.right() - 3, firstRow.center().y()), QColor(255, 255, 0));
  EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2), QColor(0, 0, 128)) << "the filled background";
}

TEST(CustomDrawListCtrlTest, AHeaderTitleInGreekKeepsAFontOfItsCodePageWithItsColumn) {
  CCustomDecoratedListCtrl list;
  CCellsDialog dialog(list);
  CCustomDecoratedListCtrlHeader* header = list.GetCustomHeaderCtrl();
  const auto shownFont = [&](int item) {
    LOGFONT font{};
    return header->GetItemFont(item, &font) ? int(font.lfCharSet) : -1;
  };
  EXPECT_EQ(header->GetFontForItem(0, 0), nullptr) << "a Latin title";
  EXPECT_EQ(shownFont(0), -1);

  list.SetColumnHeading(1, u"\u039f\u03bd\u03bf\u03bc\u03b1");
  ASSERT_NE(header->GetFontForItem(1, 0), nullptr);
  EXPECT_EQ(shownFont(1), 161) << "the header shows the Greek character set's font";
  EXPECT_EQ(header->GetItemCodePage(1), 1253);

  // A column inserted before it: the font stays with the Greek title.
  list.InsertColumn(0, u"Id", LVCFMT_LEFT, 40);
  EXPECT_EQ(header->GetFontForItem(1, 0), nullptr);
  EXPECT_EQ(shownFont(1), -1);
  EXPECT_EQ(shownFont(2), 161);
  list.DeleteColumn(0);
  EXPECT_EQ(shownFont(1), 161);
  EXPECT_EQ(header->GetItemCodePage(2), -1);

  list.DeleteColumn(1);
  EXPECT_EQ(header->GetItemCodePage(1), -1) << "deleting the column drops its font";
  list.InsertColumn(1, u"Title", LVCFMT_LEFT, 60);
  EXPECT_EQ(header->GetFontForItem(1, 0), nullptr);
  EXPECT_EQ(shownFont(1), -1);
  list.SetColumnHeading(1, u"\u0394");
  list.SetColumnHeading(1, u"Plain");
  EXPECT_EQ(header->GetFontForItem(1, 0), nullptr) << "a Latin title takes the binding away";
}

}  // namespace

namespace {

constexpr int IDC_TREE = 1202;
constexpr DLGITEMTEMPLATE kTreeItems[] = {{EDlgItemKind::TreeView, IDC_TREE, u"", 0, 0, 200, 100, TVS_LINESATROOT}};
constexpr DLGTEMPLATE kTreeDialog{0, u"Tree", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kTreeItems, std::size(kTreeItems)};

// Answers CLR_DEFAULT for every item but the one it colours.
class CColouredTree : public CCustomDrawTreeCtrl {
public:
  HTREEITEM coloured = nullptr;
  bool IsNotifyItemDraw() override { return true; }
  COLORREF FgColorForItem(HTREEITEM item, UINT, LPARAM) override { return item == coloured ? RGB(200, 0, 0) : CLR_DEFAULT; }
};

TEST(CustomDrawTreeCtrlTest, TheDefaultColourKeepsTheTreesOwnText) {
  CDialog dialog(kTreeDialog);
  dialog.Create();
  CColouredTree tree;
  ASSERT_TRUE(tree.SubclassDlgItem(IDC_TREE, &dialog));
  const HTREEITEM top = tree.InsertItem(u"Top");
  tree.coloured = tree.InsertItem(u"Child", top);
  tree.Expand(top, TVE_EXPAND);
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  widget->resize(300, 200);
  widget->setCurrentItem(nullptr);
  const QImage picture = widget->viewport()->grab().toImage();
  // Whether the item's text shows ink close to the colour (the text is smoothed at its edges).
  const auto inked = [&](QTreeWidgetItem* item, QColor colour) {
    const QRect place = widget->visualItemRect(item);
    for (int x = place.left(); x <= place.right(); ++x) {
      for (int y = place.top(); y <= place.bottom(); ++y) {
        const QColor ink = picture.pixelColor(x, y);
        if (std::abs(ink.red() - colour.red()) + std::abs(ink.green() - colour.green()) + std::abs(ink.blue() - colour.blue()) < 40)
          return true;
      }
    }
    return false;
  };
  const QColor own = widget->palette().color(QPalette::Text), red(200, 0, 0);
  EXPECT_TRUE(inked(widget->topLevelItem(0)->child(0), red)) << "the asked colour";
  EXPECT_FALSE(inked(widget->topLevelItem(0)->child(0), own));
  EXPECT_TRUE(inked(widget->topLevelItem(0), own)) << "the tree's own text colour";
  EXPECT_FALSE(inked(widget->topLevelItem(0), red));
  dialog.DestroyWindow();
}

TEST(CustomDrawTreeCtrlTest, AnItemForgetsItsCodePageWhenDeleted) {
  CDialog dialog(kTreeDialog);
  dialog.Create();
  CCustomUnicodeTreeCtrl tree;
  ASSERT_TRUE(tree.SubclassDlgItem(IDC_TREE, &dialog));
  const HTREEITEM latin = tree.InsertItem(u"Anna"), greek = tree.InsertItem(u"\u0391\u03b8\u03ae\u03bd\u03b1");
  EXPECT_EQ(tree.GetItemLook(latin).font, nullptr);
  EXPECT_EQ(*tree.RememberedCodePage(latin), -1);
  ASSERT_NE(tree.GetItemLook(greek).font, nullptr);
  static_cast<CTreeCtrl*>(dialog.GetDlgItem(IDC_TREE))->DeleteItem(greek);
  EXPECT_EQ(tree.RememberedCodePage(greek), nullptr) << "whichever wrapper deleted it";
  dialog.DestroyWindow();
}

}  // namespace

namespace {

constexpr int IDC_NAMES = 1203, IDC_NAME_LIST = 1204;
constexpr DLGITEMTEMPLATE kBoxItems[] = {{EDlgItemKind::ComboBox, IDC_NAMES, u"", 0, 0, 100, 60, CBS_DROPDOWNLIST},
                                         {EDlgItemKind::ListBox, IDC_NAME_LIST, u"", 0, 20, 100, 60, 0}};
constexpr DLGTEMPLATE kBoxDialog{0, u"Boxes", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kBoxItems, std::size(kBoxItems)};

TEST(UnicodeBoxesTest, EachStringKeepsTheFontOfItsCodePageInTheBoxesOrder) {
  CDialog dialog(kBoxDialog);
  dialog.Create();
  CUnicodeComboBox combo(dialog.GetDlgItem(IDC_NAMES)->GetSafeHwnd());
  CUnicodeListBox list(dialog.GetDlgItem(IDC_NAME_LIST)->GetSafeHwnd());
  for (auto* box : std::initializer_list<CWnd*>{&combo, &list}) {
    SCOPED_TRACE(box == &combo ? "combo box" : "list box");
    const auto add = [&](int index, const WCHAR* text) {
      return box == &combo ? combo.InsertString(index, text) : list.InsertString(index, text);
    };
    const auto font = [&](int index) { return box == &combo ? combo.GetItemFont(index) : list.GetItemFont(index); };
    const auto remove = [&](int index) { return box == &combo ? combo.DeleteString(index) : list.DeleteString(index); };
    EXPECT_EQ(add(-1, u"Anna"), 0);
    EXPECT_EQ(add(0, u"\u0391\u03b8\u03ae\u03bd\u03b1"), 0);
    EXPECT_NE(font(0), nullptr) << "the Greek string";
    EXPECT_EQ(font(1), nullptr) << "the Latin one moved down with its entry";
    EXPECT_EQ(remove(5), -1) << "past the end";
    EXPECT_NE(font(0), nullptr);
    EXPECT_GE(remove(0), 0);
    EXPECT_EQ(font(0), nullptr);
  }
  EXPECT_EQ(CUnicodeListBox::CompareItem(u"b", u"a"), 1);
  EXPECT_EQ(CUnicodeListBox::CompareItem(u"B", u"a"), 0) << "case-sensitive";
  dialog.DestroyWindow();
}

}  // namespace
