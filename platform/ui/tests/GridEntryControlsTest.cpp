// The kit's date, money and masked cells in a real grid: the date parser, the calendar editor and
// the text it stores, the money cell's keystroke check by the cell's separators, the mask.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>

#include <string>

#include "platform/OleDate.h"
#include "platform/ui/grid/GridCurrencyEdit.h"
#include "platform/ui/grid/GridDateTimeCtrl.h"
#include "platform/ui/grid/GridMaskEdit.h"
#include "platform/ui/grid/GridWnd.h"

namespace {

class CEntryGrid : public CGXGridWnd {
public:
  CEntryGrid() {
    Create(WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1);
    Initialize();
    SetRowCount(1);
    SetColCount(1);
    RegisterControl(GX_IDS_CTRL_DATETIME, new CGXDateTimeCtrl(this, GX_IDS_CTRL_DATETIME));
    RegisterControl(GX_IDS_CTRL_CURRENCY, new CGXCurrencyEdit(this, GX_IDS_CTRL_CURRENCY));
    RegisterControl(GX_IDS_CTRL_MASKEDIT, new CGXMaskControl(this, GX_IDS_CTRL_MASKEDIT, u"(999) 999-9999"));
  }

  // The cell made current with the control and the text, its editor open.
  template <class Editor>
  Editor* Edit(WORD control, const CString& text, const CGXStyle& more = CGXStyle()) {
    CGXStyle style(more);
    SetStyleRange(CGXRange(1, 1), style.SetControl(control).SetValue(text));
    SetCurrentCell(1, 1);
    if (!StartEditing()) return nullptr;
    for (Editor* open : GetSafeHwnd()->findChildren<Editor*>())
      if (open->isVisible()) return open;
    return nullptr;
  }
};

TEST(GridEntryControls, TheDateParserReadsIsoAndLocaleDatesAndRefusesOthers) {
  struct Case {
    const char16_t* text;
    bool read;
    COleDateParts parts;
  };
  const Case cases[] = {
      {u"2020-01-02", true, {2020, 1, 2, 0, 0, 0}},
      {u" 1999-12-31T13:45:10 ", true, {1999, 12, 31, 13, 45, 10}},
      {u"never", false, {}},
      {u"", false, {}},
      {u"2020-13-40", false, {}},
  };
  for (const Case& c : cases) {
    double date = -1;
    ASSERT_EQ(CGXDateTimeCtrl::ParseDateTime(c.text, date), c.read) << ToUtf8(c.text);
    if (c.read) EXPECT_DOUBLE_EQ(date, PartsToOleDate(c.parts)) << ToUtf8(c.text);
  }
}

TEST(GridEntryControls, ADateCellEditsInACalendarFieldAndStoresAReadableDate) {
  CEntryGrid grid;
  auto* editor = grid.Edit<QDateEdit>(GX_IDS_CTRL_DATETIME, u"2021-03-04");
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->calendarPopup());
  EXPECT_EQ(editor->date(), QDate(2021, 3, 4));
  editor->setDate(QDate(2022, 5, 6));
  ASSERT_TRUE(grid.EndEditing());
  const CString stored = grid.GetValueRowCol(1, 1);
  EXPECT_EQ(stored, CString(u"2022-05-06"));
  double date = 0;
  EXPECT_TRUE(CGXDateTimeCtrl::ParseDateTime(stored, date));
}

TEST(GridEntryControls, AMoneyCellTakesOnlyANumberWithTheCellsSeparators) {
  struct Case {
    const char* typed;
    bool taken;
  };
  // The cell's separators: '.' for thousands, ',' for the decimals.
  const Case cases[] = {{"1.234,50", true}, {"-12", true}, {"", true},      {"12,5,0", false},
                        {"1-2", false},     {"--1", false}, {"12.5x", false}, {"1 000", true}};
  CEntryGrid grid;
  CGXStyle separators;
  separators.SetUserAttribute(GX_IDS_UA_CURRENCYSEP, u".,");
  auto* editor = grid.Edit<QLineEdit>(GX_IDS_CTRL_CURRENCY, u"", separators);
  ASSERT_TRUE(editor);
  for (const Case& c : cases) {
    editor->clear();
    editor->insert(QString::fromUtf8(c.typed));
    EXPECT_EQ(editor->text() == QString::fromUtf8(c.typed), c.taken) << c.typed;
  }
}

TEST(GridEntryControls, AMaskedCellShowsTheMaskAndTakesOnlyWhatItAllows) {
  CEntryGrid grid;
  auto* editor = grid.Edit<QLineEdit>(GX_IDS_CTRL_MASKEDIT, u"");
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->inputMask().left(14), QString("(999) 999-9999"));
  editor->clear();
  editor->insert("5551234567");
  EXPECT_EQ(editor->text(), QString("(555) 123-4567"));
  editor->clear();
  editor->insert("abc");
  EXPECT_FALSE(editor->hasAcceptableInput());
}

}  // namespace
