// The chart view's group commands over the sample: naming, creating, editing, managing, choosing
// and showing the project's groups, each change one undo step.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "ToolFixture.h"
#include "ZTChart/elements/content/CComparer.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "Widgetry/GroupDialog.h"
#include "Widgetry/ManageDialog.h"
#include "ZtCommon/GroupSelection.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace chartwin {
namespace {

constexpr UINT kManageGroups = 319, kCreateGroup = 32870, kSelectGroup = 32871, kEditGroup = 33038;

class GroupCommandsTest : public ToolTest {
protected:
  XProject* Project() { return document->GetXProject(); }
  // A listed group of the name, in a step of its own.
  XPtr<XChExpGroup> AddGroup(const char16_t* name) {
    CZTTransaction step(&document->GetModel(), u"Group");
    XPtr<XChExpGroup> group;
    Project()->CreateRefGroup(&group);
    EXPECT_TRUE(group);
    Project()->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(group.get())));
    XPtr<XProperty> property;
    XCreateProp(&property, XP_EXP_GROUP);
    auto* style = dynamic_cast<CExpGroupStyle*>(property.get());
    style->active = 1;
    style->members = CExpGroupStyle::M_ACTIVE;
    Project()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), group.get()));
    return group;
  }
  XPtr<XChExpGroup> Shown() {
    XPtr<XChExpGroup> group;
    if (view->GetXChart()->GetFilterGroup(&group) <= 0) return {};
    return group;
  }
  XPtr<XChExpGroup> Named(const CString& name) {
    XPtr<XIterator> groups;
    Project()->EnumRefGroups(&groups);
    for (XPtr<vlx::XObj> item; groups && groups->GetNext(&item);)
      if (GetObjectName(item.get()) == name) return XPtr<XChExpGroup>(item.get());
    return {};
  }
  CString NewName() {
    CString name;
    CZentaraView::MakeNewGroupName(Project(), name);
    return name;
  }
  void Apply(LONG id) {
    view->SendMessage(UM_APPLYGROUP, WPARAM(id), 0);
    Pump();
  }
  // Runs the script on the window that opens modally next; a window still open is cancelled.
  static void OnNextModal(const std::function<void(CWnd&)>& script) {
    QTimer::singleShot(0, [script] {
      CWnd* window = CWnd::FromHandle(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      script(*window);
      if (window->GetSafeHwnd() && window->GetSafeHwnd()->isVisible()) window->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
  }
  static void Ok(CWnd& window) { window.SendMessage(WM_COMMAND, IDOK, 0); }
};

}  // namespace

TEST_F(GroupCommandsTest, ANewGroupTakesTheFirstNumberNoGroupNamedGroupAndDigitsTakes) {
  struct Case {
    const char16_t* added[4];
    const char* expected;
  };
  // Each case adds to the groups of the cases before it.
  const Case cases[] = {
      {{}, "Group1"},
      {{u"Group1", u"Group2", u"Group"}, "Group3"},
      {{u"Group1a", u"Groups4", u"My Group3"}, "Group3"},
      {{u"group3", u"GROUP4", u"Group5", u"Group6"}, "Group7"},
      {{u"group7"}, "Group8"},
  };
  for (const Case& test : cases) {
    for (const char16_t* name : test.added)
      if (name) AddGroup(name);
    EXPECT_EQ(ToUtf8(NewName().str()), test.expected);
  }
}

TEST_F(GroupCommandsTest, ApplyingAGroupShowsItInOneStepAndTheShownOrAnUnknownOneMakesNone) {
  const XPtr<XChExpGroup> first = AddGroup(u"First"), second = AddGroup(u"Second");
  const int steps = Steps();
  Apply(first->GetId());
  EXPECT_EQ(Shown().get(), first.get());
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Change groups"));
  Apply(first->GetId());
  Apply(-1);
  EXPECT_EQ(Steps(), steps + 1) << "the shown group and none of the project's make no step";
  EXPECT_EQ(Shown().get(), first.get());
  Apply(second->GetId());
  EXPECT_EQ(Shown().get(), second.get());
  document->GetModel().Undo();
  EXPECT_EQ(Shown().get(), first.get());
}

TEST_F(GroupCommandsTest, CreateGroupSavesTheProposedGroupAndShowsItWhenTheViewOptionIsOn) {
  AddGroup(u"Group1");
  for (const bool shown : {true, false}) {
    const XPtr<XChExpGroup> before = Shown();
    const CString proposed = NewName();
    CString offered;
    AfxGetApp()->WriteProfileInt(u"GroupsDialog", u"ViewGroup", shown ? 1 : 0);
    OnNextModal([&](CWnd& window) {
      auto& sheet = dynamic_cast<CGroupDialog&>(window);
      offered = sheet.ExpressionPage().m_name;
      EXPECT_EQ(sheet.GetSelGroup(), shown ? 1 : 0) << "preset from the profile";
      Ok(sheet);
    });
    Run(view, kCreateGroup);
    Pump();
    EXPECT_EQ(offered, proposed);
    const XPtr<XChExpGroup> made = Named(proposed);
    ASSERT_TRUE(made);
    EXPECT_EQ(Shown().get(), shown ? made.get() : before.get());
  }
  // Cancel makes nothing.
  const CString next = NewName();
  const int steps = Steps();
  OnNextModal([](CWnd&) {});
  Run(view, kCreateGroup);
  Pump();
  EXPECT_FALSE(Named(next));
  EXPECT_EQ(Steps(), steps);
}

TEST_F(GroupCommandsTest, EditGroupRenamesTheShownGroupInOneStep) {
  const XPtr<XChExpGroup> group = AddGroup(u"Shown");
  Apply(group->GetId());
  EXPECT_TRUE(StateIn(view, kEditGroup).enabled);
  const int steps = Steps();
  OnNextModal([](CWnd& window) {
    auto& sheet = dynamic_cast<CGroupDialog&>(window);
    EXPECT_EQ(sheet.ExpressionPage().m_name, CString(u"Shown"));
    sheet.ExpressionPage().GetDlgItem(CGroupExprPg::IDC_NAME)->SetWindowText(u"Renamed");
    Ok(sheet);
  });
  Run(view, kEditGroup);
  Pump();
  EXPECT_EQ(GetObjectName(group.get()), CString(u"Renamed"));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Edit group"));
}

TEST_F(GroupCommandsTest, ManageGroupsClosedWithCancelChangesNothing) {
  const XPtr<XChExpGroup> group = AddGroup(u"Kept");
  Apply(group->GetId());
  const int steps = Steps();
  bool opened = false;
  OnNextModal([&](CWnd& window) {
    opened = dynamic_cast<CManageDialog*>(&window) != nullptr;
    window.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  Run(view, kManageGroups);
  Pump();
  EXPECT_TRUE(opened);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Shown().get(), group.get());
  EXPECT_EQ(GetObjectName(group.get()), CString(u"Kept"));
}

TEST_F(GroupCommandsTest, GroupsShowsTheGroupPickedInTheDialog) {
  const XPtr<XChExpGroup> first = AddGroup(u"First"), second = AddGroup(u"Second");
  Apply(first->GetId());
  EXPECT_TRUE(StateIn(view, kSelectGroup).enabled);
  int offered = -1;
  OnNextModal([&](CWnd& window) {
    auto& dialog = dynamic_cast<CSelectGroupDlg&>(window);
    CComboBox groups(dialog.GetDlgItem(CSelectGroupDlg::IDC_GROUPS)->GetSafeHwnd());
    offered = int(LONG(groups.GetItemData(groups.GetCurSel())));
    for (int i = 0; i < groups.GetCount(); ++i)
      if (LONG(groups.GetItemData(i)) == second->GetId()) groups.SetCurSel(i);
    Ok(dialog);
  });
  Run(view, kSelectGroup);
  Pump();
  EXPECT_EQ(offered, int(first->GetId())) << "the dialog opens on the shown group";
  EXPECT_EQ(Shown().get(), second.get());
}

}  // namespace chartwin
