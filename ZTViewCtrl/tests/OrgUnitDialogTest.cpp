// The org-unit chart dialog: the levels offered, the default of every level, and the answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "dialogs/OrgUnitDialog.h"

namespace {

TEST(OrgUnitDialogTest, OffersTheLevelsAndHandsOnTheChoice) {
  const struct {
    int levels;
    int choose;  // the index chosen, -1 to keep the default
    bool headcounts;
    std::vector<QString> shown;
    int shownIndex;
    int levelIndex;
  } cases[] = {
      {3, -1, false, {"1", "2", "3"}, 2, 2},
      {3, 0, true, {"1", "2", "3"}, 2, 0},
      {1, -1, true, {"1"}, 0, 0},
      {0, -1, false, {}, -1, -1},
  };
  for (const auto& c : cases) {
    COrgUnitDialog dialog;
    dialog.SetLevelCount(c.levels);
    std::vector<QString> shown;
    int shownIndex = -2;
    QTimer::singleShot(0, [&] {
      auto* list = qobject_cast<QComboBox*>(dialog.GetDlgItem(COrgUnitDialog::IDC_LEVELS)->GetSafeHwnd());
      for (int i = 0; i < list->count(); ++i) shown.push_back(list->itemText(i));
      shownIndex = list->currentIndex();
      if (c.choose >= 0) list->setCurrentIndex(c.choose);
      if (c.headcounts)
        qobject_cast<QCheckBox*>(dialog.GetDlgItem(COrgUnitDialog::IDC_HEADCOUNTS)->GetSafeHwnd())->click();
      qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.levels;
    EXPECT_EQ(shown, c.shown) << c.levels;
    EXPECT_EQ(shownIndex, c.shownIndex) << c.levels;
    EXPECT_EQ(dialog.GetLevelIndex(), c.levelIndex) << c.levels;
    EXPECT_EQ(dialog.IncludesHeadcounts(), c.headcounts) << c.levels;
    EXPECT_EQ(dialog.GetHelpID(), 248);
  }
}

}  // namespace
