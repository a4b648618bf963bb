// The level dialogs: the levels the check list starts with and hands back, and the level the
// show-level list starts at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ZtCommon/LevelDialogs.h"

namespace {

// Runs the script on the dialog once it is shown, then closes it with OK.
void WhenShown(std::function<void(CDialog&)> script) {
  QTimer::singleShot(0, [script] {
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_TRUE(dialog);
    script(*dialog);
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
  });
}

template <class T>
T* Item(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

std::vector<int> CheckedRows(QListWidget* list) {
  std::vector<int> rows;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->checkState() == Qt::Checked) rows.push_back(row);
  return rows;
}

TEST(LevelDialogs, TheCheckListStartsWithTheCallersLevelsAndHandsBackTheCheckedOnes) {
  std::vector<long> levels = {2, 7, 0};
  CSelectLevelsDlg dialog(4, levels, nullptr);
  WhenShown([](CDialog& shown) {
    QListWidget* list = Item<QListWidget>(shown, CCheckListDialog::IDC_LIST);
    EXPECT_EQ(shown.GetSafeHwnd()->windowTitle(), "Select Levels");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), "Level 4");
    EXPECT_EQ(CheckedRows(list), std::vector<int>{1});
    Item<QPushButton>(shown, CCheckListDialog::IDC_CHECK_ALL)->click();
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(levels, (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(dialog.GetLevels(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(dialog.IsNeedToCheck(0));
}

TEST(LevelDialogs, ClearAllHandsBackNoLevelAndCancelKeepsTheCallers) {
  std::vector<long> levels = {1, 3};
  CSelectLevelsDlg cleared(3, levels, nullptr);
  WhenShown([](CDialog& shown) { Item<QPushButton>(shown, CCheckListDialog::IDC_CLEAR_ALL)->click(); });
  ASSERT_EQ(cleared.DoModal(), IDOK);
  EXPECT_TRUE(levels.empty());
  levels = {1, 3};
  CSelectLevelsDlg cancelled(3, levels, nullptr);
  QTimer::singleShot(0, [] { CWnd::FromHandle(QApplication::activeModalWidget())->SendMessage(WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(levels, (std::vector<long>{1, 3}));
}

TEST(LevelDialogs, TheShowLevelListStartsAtTheProposedLevelBroughtIntoIt) {
  struct Case {
    long count;
    long proposed;
    long picked;  // after OK on the list as it starts
  };
  const Case cases[] = {{5, 9, 5}, {5, 0, 1}, {5, 3, 3}, {1, 1, -1}};
  for (const Case& test : cases) {
    CShowLevelDlg dialog(u"Levels", test.count, test.proposed, nullptr);
    WhenShown([&test](CDialog& shown) {
      EXPECT_EQ(Item<QComboBox>(shown, CShowLevelDlg::IDC_LEVELS)->count(), test.count >= 2 ? test.count : 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetCurLevel(), test.picked) << test.count << " " << test.proposed;
  }
}

}  // namespace
