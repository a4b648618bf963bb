#include "ZTChart/text/DateFormatDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "ZTChart/text/DateTimeFormats.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "platform/ui/Controls.h"

namespace {

QListWidget* List(CDialog& dialog, int id) { return qobject_cast<QListWidget*>(dialog.GetDlgItem(id)->GetSafeHwnd()); }
QAbstractButton* Box(CDialog& dialog, int id) {
  return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetSafeHwnd());
}

TEST(DateFormatDlg, OpensOnTheCodeAndOkGivesTheChosenCode) {
  CDateFormatDlg dialog(0xC0D5);  // date id 85 is out of range; time 1; time and prefix shown
  QTimer::singleShot(0, [&] {
    QListWidget* dates = List(dialog, CDateFormatDlg::IDC_DATE_LIST);
    QListWidget* times = List(dialog, CDateFormatDlg::IDC_TIME_LIST);
    ASSERT_TRUE(dates && times);
    EXPECT_EQ(dates->count(), CZTDateTimeFormats::DateFormatCount);
    EXPECT_EQ(times->count(), CZTDateTimeFormats::TimeFormatCount);
    EXPECT_TRUE(dates->item(0)->text().endsWith('*'));
    EXPECT_TRUE(times->item(0)->text().endsWith('*'));
    EXPECT_FALSE(dates->item(1)->text().endsWith('*'));
    EXPECT_EQ(dates->currentRow(), 0);
    EXPECT_EQ(times->currentRow(), 1);
    EXPECT_TRUE(Box(dialog, CDateFormatDlg::IDC_INCLUDE_TIME)->isChecked());
    EXPECT_TRUE(Box(dialog, CDateFormatDlg::IDC_INCLUDE_PREFIX)->isChecked());
    EXPECT_TRUE(times->isEnabled());

    Box(dialog, CDateFormatDlg::IDC_INCLUDE_TIME)->click();
    EXPECT_FALSE(times->isEnabled());
    Box(dialog, CDateFormatDlg::IDC_INCLUDE_TIME)->click();
    // Order 19 is "%B %#d, %Y", id 13; time 2 is "%I:%M %p".
    dates->setCurrentRow(19);
    times->setCurrentRow(2);
    Box(dialog, CDateFormatDlg::IDC_INCLUDE_PREFIX)->click();
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetFormat(), 0x4000 + (2 << 7) + 13);
  CString format;
  CZTDateTimeFormats::GetDateTimeFormats().GetTagDateTimeFormat(format, dialog.GetFormat());
  EXPECT_EQ(format, u"%B %#d, %Y\n%I:%M %p");
}

TEST(DateFormatDlg, WithoutTimeTheTimeListIsOffAndCancelKeepsTheCode) {
  unsigned short code = 0x8000;
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(List(*dialog, CDateFormatDlg::IDC_TIME_LIST)->isEnabled());
    EXPECT_FALSE(Box(*dialog, CDateFormatDlg::IDC_INCLUDE_TIME)->isChecked());
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(FormatDateTime(code));
  EXPECT_EQ(code, 0x8000);
}

// A date field's format command opens the dialog on its code and keeps the confirmed one; fields
// without formats open nothing.
TEST(DateFormatDlg, ADateFieldsFormatCommandStoresTheChosenCode) {
  const CHFTargetList& fields = GetHFTargetList();
  unsigned short code = 0x8000;
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(dialog, nullptr);
    List(*dialog, CDateFormatDlg::IDC_DATE_LIST)->setCurrentRow(19);
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(fields.GetTag(aatToday)->FormatTag(code));
  EXPECT_EQ(code & 0x7F, 13);
  unsigned short untouched = 0x8000;
  EXPECT_FALSE(fields.GetTag(aatPageNumber)->FormatTag(untouched));
  EXPECT_EQ(untouched, 0x8000);
}

}  // namespace
