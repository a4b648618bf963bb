// The duplicates dialog fills itself from its applier and hands the choice back: the show mode
// picks the radio buttons and the Format button, and without identification everything is off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "ZT5Wizard/DottedLineSetup.h"
#include "platform/ui/Controls.h"

namespace {

struct CNotedApplier : IApplyDottedLine {
  void InitKeyControls(CComboBox* keys, CButton* identify, CButton*) override {
    for (LONG id : {7, 8}) keys->SetItemData(keys->AddString(id == 7 ? u"Name" : u"Title"), DWORD_PTR(id));
    keys->SetCurSel(0);
    identify->SetCheck(BST_CHECKED);
  }
  void Apply(LONG key, bool autoUpdate, LONG mode, LONG first, LONG second) override {
    applied = {key, autoUpdate ? 1 : 0, mode, first, second};
  }
  bool CanAutoUpdate(LONG key) override { return key == 7; }
  LONG FillShowFieldCombo(CComboBox* combo, bool withEmpty) override {
    if (withEmpty) combo->SetItemData(combo->AddString(u""), DWORD_PTR(LONG(-1)));
    combo->SetItemData(combo->AddString(u"Title"), DWORD_PTR(8));
    combo->SetCurSel(withEmpty ? 0 : 0);
    return mode;
  }
  void FillFormatProperties(CStdPropList*) override {}
  LONG mode = 2;
  std::vector<LONG> applied;
};

void RunDialog(CNotedApplier& applier, const std::function<void(CDottedLineSetup&)>& steps) {
  CDottedLineSetup dialog(&applier);
  QTimer::singleShot(0, [&] {
    steps(dialog);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  dialog.DoModal();
}

bool IsBoxChecked(CDottedLineSetup& dialog, int id) {
  return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

TEST(DottedLineSetupTest, ShownAsPartOfTheBoxTheFormatButtonIsOnAndOkHandsTheChoiceBack) {
  CNotedApplier applier;
  bool inBox = false, format = false, callout = true;
  RunDialog(applier, [&](CDottedLineSetup& dialog) {
    inBox = IsBoxChecked(dialog, CDottedLineSetup::IDC_SHOW_MANAGERS_BOX);
    callout = IsBoxChecked(dialog, CDottedLineSetup::IDC_SHOW_CALLOUT);
    format = dialog.GetDlgItem(CDottedLineSetup::IDC_FORMAT)->IsWindowEnabled();
    CComboBox second(dialog.GetDlgItem(CDottedLineSetup::IDC_SHOW_FIELD1)->GetSafeHwnd());
    second.SetCurSel(0);
  });
  EXPECT_TRUE(inBox);
  EXPECT_FALSE(callout);
  EXPECT_TRUE(format);
  EXPECT_EQ(applier.applied, (std::vector<LONG>{7, 0, 2, 8, -1}));
}

TEST(DottedLineSetupTest, WithoutIdentificationEverythingIsTurnedOff) {
  CNotedApplier applier;
  applier.mode = 0;
  bool format = true;
  RunDialog(applier, [&](CDottedLineSetup& dialog) {
    format = dialog.GetDlgItem(CDottedLineSetup::IDC_FORMAT)->IsWindowEnabled();
    CButton(dialog.GetDlgItem(CDottedLineSetup::IDC_IDENTIFY)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDottedLineSetup::IDC_IDENTIFY, BN_CLICKED), 0);
    EXPECT_FALSE(dialog.GetDlgItem(CDottedLineSetup::IDC_KEY)->IsWindowEnabled());
  });
  EXPECT_FALSE(format);  // a callout has no format
  EXPECT_EQ(applier.applied, (std::vector<LONG>{-1, 0, 0, -1, -1}));
}

}  // namespace

namespace {

TEST(DottedLineSetupTest, TheFocusStartsTwoControlsOnFromTheFirst) {
  CNotedApplier applier;
  bool there = false;
  std::string focused = "no focus";
  CDottedLineSetup dialog(&applier);
  QTimer::singleShot(50, [&] {
    QWidget* focus = QApplication::focusWidget();
    if (auto* button = qobject_cast<QAbstractButton*>(focus)) focused = button->text().toStdString();
    there = focus && focus == dialog.GetDlgItem(CDottedLineSetup::IDC_AUTO_UPDATE)->GetSafeHwnd();
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  dialog.DoModal();
  EXPECT_TRUE(there) << focused;
}

}  // namespace
