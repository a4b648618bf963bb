// Name-key sort settings: the keys checked against the project's fields, and the "Sort
// Properties" dialog over them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>
#include <QWidget>
#include <functional>
#include <string>

#include "ModalWatcher.h"
#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "controls/SortExtDlg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

struct SortExtDlgTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;

  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
    info = std::make_unique<CSortInfoExt>(project.get());
    ASSERT_GE(info->GetSortableNames().size(), 2u);
  }
  CString Name(size_t i) const { return info->GetSortableNames()[i]; }
  // Runs the dialog with the script, then OK unless the script closed it.
  int RunDialog(const std::function<void(CSortExtDlg&)>& script) {
    CModalWatcher watcher([&](QWidget* modal) {
      auto* dialog = dynamic_cast<CSortExtDlg*>(CWnd::FromHandle(modal));
      if (!dialog) return;
      script(*dialog);
      if (dialog->GetSafeHwnd() && dialog->GetSafeHwnd()->isVisible()) dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    return info->doSortDlgModal(nullptr);
  }
  static QComboBox* List(CSortExtDlg& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)->GetSafeHwnd()); }
  static bool Checked(CSortExtDlg& dialog, int id) { return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

  std::unique_ptr<CSortInfoExt> info;
};

// Update drops the keys that name no sortable field; the later keys move up with their direction.
TEST_F(SortExtDlgTest, UpdateDropsKeysOfUnknownFields) {
  struct Case {
    const char* what;
    CString keys[3];
    bool ascending[3];
    CString expected[3];
    bool expectedAscending[3];
  } const cases[] = {
      {"all known", {Name(0), Name(1), Name(0)}, {false, true, false}, {Name(0), Name(1), Name(0)}, {false, true, false}},
      {"first unknown", {u"No such field", Name(1), Name(0)}, {true, false, true}, {Name(1), Name(0), u""}, {false, true, true}},
      {"unknown in the middle", {Name(0), u"Gone", Name(1)}, {true, true, false}, {Name(0), Name(1), u""}, {true, false, true}},
      {"a key after a gap", {Name(0), u"", Name(0)}, {false, true, false}, {Name(0), u"", u""}, {false, true, true}},
  };
  for (const Case& test : cases) {
    for (int i = 0; i < 3; ++i) info->setStrInfo(i, test.keys[i], test.ascending[i]);
    info->Update();
    for (int i = 0; i < 3; ++i) {
      bool ascending = false;
      EXPECT_EQ(info->getStrInfo(i, ascending), test.expected[i]) << test.what << " key " << i;
      EXPECT_EQ(ascending, test.expectedAscending[i]) << test.what << " key " << i;
    }
  }
  CSortInfoExt alone(nullptr);
  alone.setStrInfo(0, Name(0), false);
  alone.Update();
  EXPECT_TRUE(alone.IsSortEmpty());
}

TEST_F(SortExtDlgTest, TheDialogShowsTheKeysAndStoresTheChoiceAndTheScope) {
  info->setStrInfo(0, Name(1), false);
  info->setStrInfo(1, Name(0), true);
  info->SetSortWhat(CSortInfoExt::kActiveSubChart);
  const int result = RunDialog([&](CSortExtDlg& dialog) {
    EXPECT_EQ(dialog.GetHelpID(), 197);
    EXPECT_EQ(List(dialog, CSortExtDlg::IDC_KEY1)->currentText().toStdU16String(), Name(1).str());
    EXPECT_TRUE(Checked(dialog, 12604));
    EXPECT_EQ(List(dialog, CSortExtDlg::IDC_KEY2)->currentText().toStdU16String(), Name(0).str());
    EXPECT_EQ(List(dialog, CSortExtDlg::IDC_KEY3)->currentIndex(), 0);
    EXPECT_TRUE(List(dialog, CSortExtDlg::IDC_KEY3)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(12599)->IsWindowEnabled());
    EXPECT_TRUE(Checked(dialog, CSortExtDlg::IDC_ACTIVE_SUBCHART));
    // The second key back to "<none>" disables the third.
    List(dialog, CSortExtDlg::IDC_KEY2)->setCurrentIndex(0);
    EXPECT_FALSE(List(dialog, CSortExtDlg::IDC_KEY3)->isEnabled());
    CButton(dialog.GetDlgItem(CSortExtDlg::IDC_ACTIVE_SUBCHART)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    CButton(dialog.GetDlgItem(CSortExtDlg::IDC_ENTIRE_CHART)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  });
  EXPECT_EQ(result, IDOK);
  bool ascending = true;
  EXPECT_EQ(info->getStrInfo(0, ascending), Name(1));
  EXPECT_FALSE(ascending);
  EXPECT_TRUE(info->getSecondStr().IsEmpty());
  EXPECT_EQ(info->GetSortWhat(), CSortInfoExt::kEntireChart);
}

TEST_F(SortExtDlgTest, NoFirstKeyIsACancelAndSelectionIsOffWithoutPositions) {
  info->SetNoSelection(true);
  const int result = RunDialog([&](CSortExtDlg& dialog) {
    EXPECT_FALSE(dialog.GetDlgItem(CSortExtDlg::IDC_SELECTION)->IsWindowEnabled());
    // A new setting starts on the first name.
    EXPECT_EQ(List(dialog, CSortExtDlg::IDC_KEY1)->currentIndex(), 1);
    CComboBox(dialog.GetDlgItem(CSortExtDlg::IDC_KEY1)->GetSafeHwnd()).SetCurSel(0);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(info->IsSortEmpty());
}

}  // namespace
