// The date stamp dialog: its sample list, the entry a stored format selects, the prefix, the
// description of each kind, and the format OK hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "document/DateStampDialog.h"

namespace {

template <class T>
T* DialogItem(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

// Runs the script once the dialog shows, then its result.
INT_PTR RunDialog(CDateStampDlg& dialog, std::function<void(CDateStampDlg&)> script) {
  QTimer::singleShot(0, [&dialog, script] { script(dialog); });
  return dialog.DoModal();
}

TEST(DateStampDialog, TheStoredFormatSelectsItsSampleAndKeepsThePrefix) {
  struct Case {
    const char16_t* stored;
    int selected;
  };
  const Case cases[] = {
      {u"<Prefix>dd.MM.yyyy\n", 0},
      {u"\nHH:mm:ss", 5},
      {u"MMMM dd, yyyy\nhh:mm", 9},
      {u"yyyy-MM-dd\n", 0},  // matches no entry
  };
  for (const Case& test : cases) {
    CDateStampDlg dialog(CDateStampDlg::kLastPrint, test.stored, u"Date Stamp", nullptr);
    RunDialog(dialog, [&](CDateStampDlg& shown) {
      QListWidget* list = DialogItem<QListWidget>(shown, CDateStampDlg::IDC_DATES);
      ASSERT_EQ(list->count(), CDateStampDlg::kFormatCount);
      EXPECT_EQ(list->currentRow(), test.selected) << ToUtf8(test.stored);
      EXPECT_EQ(list->item(0)->text(), "19.03.1999");
      EXPECT_EQ(list->item(5)->text(), "22:15:00");
      EXPECT_TRUE(DialogItem<QCheckBox>(shown, CDateStampDlg::IDC_PREFIX)->isChecked());
      EXPECT_TRUE(DialogItem<QRadioButton>(shown, CDateStampDlg::IDC_PRINT)->isChecked());
      EXPECT_EQ(shown.GetSafeHwnd()->windowTitle(), "Date Stamp");
      shown.SendMessage(WM_COMMAND, IDCANCEL);
    });
  }
}

TEST(DateStampDialog, OkHandsBackTheKindAndTheChosenFormat) {
  CDateStampDlg dialog(CDateStampDlg::kCreation, u"dd.MM.yyyy\n", nullptr, nullptr);
  const INT_PTR result = RunDialog(dialog, [](CDateStampDlg& shown) {
    auto* label = DialogItem<QLabel>(shown, CDateStampDlg::IDC_DESCRIPTION);
    EXPECT_EQ(label->text(), "This date will remain fixed at today's date");
    DialogItem<QRadioButton>(shown, CDateStampDlg::IDC_MODIFICATION)->click();
    EXPECT_EQ(label->text(), "This date will be automatically updated each time the chart is saved");
    DialogItem<QCheckBox>(shown, CDateStampDlg::IDC_PREFIX)->setChecked(false);
    DialogItem<QListWidget>(shown, CDateStampDlg::IDC_DATES)->setCurrentRow(5);
    DialogItem<QPushButton>(shown, IDOK)->click();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.m_kind, CDateStampDlg::kLastModification);
  EXPECT_EQ(dialog.m_format, CString(u"\nHH:mm:ss"));

  CDateStampDlg prefixed(CDateStampDlg::kCreation, nullptr, nullptr, nullptr);
  RunDialog(prefixed, [](CDateStampDlg& shown) {
    DialogItem<QListWidget>(shown, CDateStampDlg::IDC_DATES)->setCurrentRow(1);
    shown.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(prefixed.m_format, CString(u"<Prefix>MM/dd/yy\nHH:mm"));
}

}  // namespace
