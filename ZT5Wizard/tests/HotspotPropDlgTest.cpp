// Hotspot Properties over a real layout: the profile written to the selection or to the entire
// box, taken off again, and the items' other settings kept.
#include <QTimer>
#include <functional>

#include "DesignerFixture.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "platform/ui/Controls.h"
#include "sheets/designer/HotspotPropDlg.h"
#include "vlx/XChReports.h"

namespace designer {
namespace {

class HotspotPropDlgTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    layout = MakeLayout(2, 1);
    name = Place(layout.get(), 0, 0, NewField(u"Name"));
    text = Place(layout.get(), 1, 0, -1);
    ASSERT_NE(project->CreateProfile(&first), -1);
    ASSERT_NE(project->CreateProfile(&second), -1);
    selection.setLayout(layout.get());
  }
  void Run(const std::function<void(CHotspotPropDlg&)>& script) {
    CHotspotPropDlg dialog(project.get(), nullptr, selection, nullptr);
    QTimer::singleShot(0, [&] {
      script(dialog);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  static void Check(CWnd& dialog, int id, bool on) {
    CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    dialog.SendMessage(WM_COMMAND, id, 0);
  }
  static void Choose(CWnd& dialog, int index) { CComboBox(dialog.GetDlgItem(CHotspotPropDlg::IDC_PROFILE)->GetSafeHwnd()).SetCurSel(index); }
  static LONG ProfileOf(vlxl6::ILSItem* item) { return item->GetProfile(nullptr); }

  XPtr<vlxl6::ILSBoxLayout> layout;
  vlxl6::ILSItem* name = nullptr;
  vlxl6::ILSItem* text = nullptr;
  XPtr<XChProfile> first, second;
  CLayoutItemSelection selection;
};

TEST_F(HotspotPropDlgTest, TheSelectionTakesAndLosesItsProfile) {
  selection.click(name, false, false);
  Run([](CHotspotPropDlg& dialog) {
    Check(dialog, CHotspotPropDlg::IDC_MAKE_HOTSPOT, true);
    Choose(dialog, 1);
  });
  EXPECT_EQ(ProfileOf(name), second->GetId());
  EXPECT_EQ(ProfileOf(text), -1);
  // Opening again shows it; unchecking takes it off.
  Run([&](CHotspotPropDlg& dialog) {
    EXPECT_EQ(CButton(dialog.GetDlgItem(CHotspotPropDlg::IDC_MAKE_HOTSPOT)->GetSafeHwnd()).GetCheck(), BST_CHECKED);
    EXPECT_EQ(CComboBox(dialog.GetDlgItem(CHotspotPropDlg::IDC_PROFILE)->GetSafeHwnd()).GetCurSel(), 1);
    Check(dialog, CHotspotPropDlg::IDC_MAKE_HOTSPOT, false);
  });
  EXPECT_EQ(ProfileOf(name), -1);
}

TEST_F(HotspotPropDlgTest, TheEntireBoxTakesTheProfileAndTheCommonSettingsButNoPictureFlags) {
  CL6ItemStyle truncated(CL6ItemStyle::M_TRUNCATED);
  truncated.itemFlags = CL6ItemStyle::F_TRUNCATED;
  ASSERT_TRUE(name->SetStyle(&truncated));
  const DWORD textFlags = ItemFlags(text) & (kPictureFlag | kTextBoxFlag);
  selection.click(name, false, false);
  Run([](CHotspotPropDlg& dialog) {
    Check(dialog, CHotspotPropDlg::IDC_MAKE_HOTSPOT, true);
    Choose(dialog, 0);
    Check(dialog, CHotspotPropDlg::IDC_SELECTION, false);
    Check(dialog, CHotspotPropDlg::IDC_ENTIRE_BOX, true);
  });
  EXPECT_EQ(ProfileOf(name), first->GetId());
  EXPECT_EQ(ProfileOf(text), first->GetId());
  EXPECT_TRUE(ItemFlags(text) & kTruncateFlag);
  EXPECT_EQ(ItemFlags(text) & (kPictureFlag | kTextBoxFlag), textFlags);
}

// Items with different profiles: the field is unset, and OK with the entry left as it is writes
// no profile to them.
TEST_F(HotspotPropDlgTest, MixedProfilesStayAsTheyAre) {
  CL6ItemStyle hot(CL6ItemStyle::M_ITEM_OBJECT);
  hot.itemObject = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(second.get()));
  ASSERT_TRUE(name->SetStyle(&hot));
  hot.itemObject = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(first.get()));
  ASSERT_TRUE(text->SetStyle(&hot));
  selection.click(name, false, false);
  selection.click(text, false, true);
  Run([](CHotspotPropDlg&) {});
  EXPECT_EQ(ProfileOf(name), second->GetId());
  EXPECT_EQ(ProfileOf(text), first->GetId());
}

}  // namespace
}  // namespace designer
