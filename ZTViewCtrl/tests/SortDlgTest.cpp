// The name-key "Sort" dialog: it shows the stored keys and directions, OK stores the choice,
// Cancel changes nothing, and a caption given replaces its own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>
#include <functional>
#include <memory>

#include "ModalWatcher.h"
#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "controls/SortDlg.h"
#include "platform/ui/Controls.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

struct SortDlgTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  std::unique_ptr<CSortInfo> info;

  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
    info = std::make_unique<CSortInfo>(project.get());
    ASSERT_GE(info->GetSortableNames().size(), 2u);
  }
  CString Name(size_t i) const { return info->GetSortableNames()[i]; }
  // Runs the dialog with the script, which ends it with the command given.
  int RunDialog(const std::function<UINT(CSortDlg&)>& script, const WCHAR* caption = nullptr) {
    CModalWatcher watcher([&](QWidget* modal) {
      auto* dialog = dynamic_cast<CSortDlg*>(CWnd::FromHandle(modal));
      if (!dialog) return;
      const UINT command = script(*dialog);
      if (dialog->GetSafeHwnd() && dialog->GetSafeHwnd()->isVisible()) dialog->SendMessage(WM_COMMAND, command, 0);
    });
    return info->doSortDlgModal(nullptr, caption);
  }
  static QComboBox* List(CSortDlg& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)->GetSafeHwnd()); }
  static CString Shown(CSortDlg& dialog, int id) { return CString(List(dialog, id)->currentText().toStdU16String().c_str()); }
  static bool Checked(CSortDlg& dialog, int id) { return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
  void ExpectKey(int i, const CString& name, bool ascending) {
    bool stored = !ascending;
    EXPECT_EQ(info->getStrInfo(i, stored), name) << "key " << i;
    EXPECT_EQ(stored, ascending) << "key " << i;
  }
};

TEST_F(SortDlgTest, ShowsTheStoredKeysAndOkStoresTheChoice) {
  info->setStrInfo(0, Name(1), false);
  info->setStrInfo(1, Name(0), true);
  const int result = RunDialog([&](CSortDlg& dialog) -> UINT {
    EXPECT_EQ(dialog.GetHelpID(), 72);
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, CString(u"Sort"));
    EXPECT_EQ(Shown(dialog, CSortDlg::IDC_KEY1), Name(1));
    EXPECT_TRUE(Checked(dialog, 12604));
    EXPECT_EQ(Shown(dialog, CSortDlg::IDC_KEY2), Name(0));
    EXPECT_TRUE(Checked(dialog, 12598));
    EXPECT_EQ(Shown(dialog, CSortDlg::IDC_KEY3), CString(u"<none>"));
    EXPECT_TRUE(List(dialog, CSortDlg::IDC_KEY3)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(12599)->IsWindowEnabled());
    // The third key takes a name, descending; the first turns ascending.
    CComboBox third(dialog.GetDlgItem(CSortDlg::IDC_KEY3)->GetSafeHwnd());
    List(dialog, CSortDlg::IDC_KEY3)->setCurrentIndex(third.FindStringExact(-1, Name(1)));
    EXPECT_TRUE(dialog.GetDlgItem(12599)->IsWindowEnabled());
    CButton(dialog.GetDlgItem(12599)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    CButton(dialog.GetDlgItem(12606)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    CButton(dialog.GetDlgItem(12604)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    CButton(dialog.GetDlgItem(12597)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  ExpectKey(0, Name(1), true);
  ExpectKey(1, Name(0), true);
  ExpectKey(2, Name(1), false);
}

TEST_F(SortDlgTest, CancelChangesNothingAndACaptionReplacesTheDialogs) {
  info->setStrInfo(0, Name(0), false);
  const int result = RunDialog(
      [&](CSortDlg& dialog) -> UINT {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, CString(u"Sort Directory"));
        CComboBox(dialog.GetDlgItem(CSortDlg::IDC_KEY1)->GetSafeHwnd()).SetCurSel(2);
        return IDCANCEL;
      },
      u"Sort Directory");
  EXPECT_EQ(result, IDCANCEL);
  ExpectKey(0, Name(0), false);
  ExpectKey(1, CString(), true);
}

TEST_F(SortDlgTest, NoFirstKeyIsACancelAndNamesWithoutAProjectUseTheOtherTopic) {
  const int result = RunDialog([&](CSortDlg& dialog) -> UINT {
    // A new setting starts on the first name of the sorted list.
    EXPECT_EQ(List(dialog, CSortDlg::IDC_KEY1)->currentIndex(), 1);
    CComboBox first(dialog.GetDlgItem(CSortDlg::IDC_KEY1)->GetSafeHwnd());
    List(dialog, CSortDlg::IDC_KEY1)->setCurrentIndex(first.FindStringExact(-1, u"<none>"));
    EXPECT_FALSE(List(dialog, CSortDlg::IDC_KEY2)->isEnabled());
    return IDOK;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(info->IsSortEmpty());
  CSortInfo names(nullptr);
  CSortDlg dialog(names, nullptr);
  EXPECT_EQ(dialog.GetHelpID(), 197);
}

}  // namespace
