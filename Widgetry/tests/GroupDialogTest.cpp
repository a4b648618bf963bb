// The group sheet: its header modes, what OK stores into the group and what Cancel leaves, the
// display options bit by bit, a criterion that does not read, and the group holder running the
// sheet until the name is given and free.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <QTimer>
#include <QWidget>

#include "DialogProbes.h"
#include "ItemsFixture.h"
#include "ModalAnswerer.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/CTypeChange.h"
#include "ZTViewCtrl/ExprParser.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "Widgetry/GroupDialog.h"
#include "Widgetry/ManageDialog.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XUpdator.h"

namespace {

std::string Written(CExpression* expression) {
  std::u16string text;
  if (expression) expression->Stringize(text, nullptr);
  return ToUtf8(text);
}


class GroupDialogTest : public ::testing::Test {
protected:
  GroupDialogTest() : project(ProjectWithFields(host, {{u"Name"}, {u"Title"}})) {}

  XPtr<CExpression> Parse(const char16_t* text) {
    CExprParser parser(false, nullptr, true);
    return parser.ReadExpression(CString(text), project.get());
  }
  XPtr<XGroup> StoredGroup(const char16_t* name, const char16_t* criterion, DWORD display = 0) {
    XPtr<XGroup> group(new XGroup);
    group->name = name;
    if (criterion) group->expression = Parse(criterion);
    group->displayOptions = display;
    group->members = 0;
    return group;
  }
  // Runs the sheet and hands it to `act` once it is open; `act` ends it with one of its buttons.
  template <class Act>
  INT_PTR Run(CGroupDialog& dialog, Act act) {
    QTimer::singleShot(0, [&] { act(dialog); });
    return dialog.DoModal();
  }
  static void Press(CGroupDialog& dialog, int id) { Button(&dialog, id)->click(); }
  static void TypeName(CGroupDialog& dialog, const char16_t* name) {
    qobject_cast<QLineEdit*>(dialog.ExpressionPage().GetDlgItem(CGroupExprPg::IDC_NAME)->GetSafeHwnd())
        ->setText(QString::fromUtf16(name));
  }

  CNullHost host;
  XPtr<XProject> project;
};

TEST_F(GroupDialogTest, HeaderModesNameTheSheetAndItsPages) {
  struct Case {
    int mode;
    const char* title;
    std::vector<std::string> tabs;
    const char* nameLabel;
    int helpId;
  };
  const Case cases[] = {
      {0, "Manage Groups Properties", {"Define Group Expression", "Group Display Options"}, "&Group Name:", 262},
      {1, "Edit Group", {"Define Group Expression", "Group Display Options"}, "&Group Name:", 262},
      {2, "Conditional Formatting Properties", {"Define Condition"}, "Con&dition Name:", 35},
      {3, "Chart Rules Properties", {"Define Chart Rule"}, "Chart R&ule Name:", 270},
      {9, "Group Options", {"Define Group Expression", "Group Display Options"}, "&Group Name:", 262},
  };
  for (const Case& c : cases) {
    XPtr<XGroup> group = StoredGroup(u"G", nullptr, 2);
    CGroupDialog dialog(project.get(), group.get(), true, nullptr, nullptr, false, CGroupDialog::EHeaderMode(c.mode));
    EXPECT_EQ(dialog.GetHelpID(), c.helpId) << c.mode;
    Run(dialog, [&](CGroupDialog& sheet) {
      EXPECT_EQ(sheet.GetSafeHwnd()->windowTitle().toStdString(), c.title) << c.mode;
      std::vector<std::string> tabs;
      auto* bar = sheet.GetSafeHwnd()->findChild<QTabBar*>();
      for (int i = 0; bar && i < bar->count(); ++i) tabs.push_back(bar->tabText(i).toStdString());
      EXPECT_EQ(tabs, c.tabs) << c.mode;
      EXPECT_EQ(Utf8(sheet.ExpressionPage().GetDlgItem(CGroupExprPg::IDC_NAME_LABEL)->GetWindowText()), c.nameLabel);
      EXPECT_TRUE(sheet.GetDlgItem(CGroupDialog::IDC_CONSTANTS)->GetSafeHwnd()->isVisible());
      Press(sheet, IDOK);
    });
    EXPECT_EQ(group->displayOptions, 2u) << "mode " << c.mode << " keeps the display option";
  }
}

TEST_F(GroupDialogTest, OkStoresTheNameAndCriterionAndCancelNothing) {
  XPtr<XGroup> group = StoredGroup(u"Old", u"[Title] = \"Engineer\"");
  const std::string criterion = Written(group->expression.get());
  CGroupDialog cancelled(project.get(), group.get(), true, nullptr, nullptr, false, CGroupDialog::ehmEdit);
  EXPECT_EQ(Run(cancelled,
                [&](CGroupDialog& sheet) {
                  TypeName(sheet, u"Engineers");
                  sheet.SetActivePage(1);
                  Button(&sheet.DisplayPage(), CGroupDispOptsDlg::IDC_KEEP_HIERARCHY)->click();
                  Press(sheet, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(Utf8(group->name), "Old");
  EXPECT_EQ(group->displayOptions, 0u);
  EXPECT_FALSE(group->IsModified());

  CGroupDialog confirmed(project.get(), group.get(), true, nullptr, nullptr, false, CGroupDialog::ehmEdit);
  EXPECT_EQ(Run(confirmed,
                [&](CGroupDialog& sheet) {
                  TypeName(sheet, u"Engineers");
                  Press(sheet, IDOK);
                }),
            IDOK);
  EXPECT_EQ(Utf8(group->name), "Engineers");
  EXPECT_EQ(Written(group->expression.get()), criterion);
  EXPECT_EQ(group->members, XGroup::kAllFields);
}

TEST_F(GroupDialogTest, AnEmptyCriterionTakesInEveryBox) {
  XPtr<XGroup> group(new XGroup);
  CGroupDialog dialog(project.get(), group.get(), true, nullptr, nullptr, false, CGroupDialog::ehmManage);
  EXPECT_EQ(Run(dialog, [&](CGroupDialog& sheet) { Press(sheet, IDOK); }), IDOK);
  ASSERT_TRUE(group->expression);
  EXPECT_EQ(Written(group->expression.get()), Written(CExpression::New(true).get()));
}

TEST_F(GroupDialogTest, DisplayOptionsBitByBit) {
  using P = CGroupDispOptsDlg;
  struct Case {
    const char* what;
    DWORD stored;
    std::vector<int> clicks;
    DWORD expected;
    bool contentEnabled;
  };
  const Case cases[] = {
      {"grey to hidden keeping the hierarchy", 0, {P::IDC_KEEP_HIERARCHY}, 2, true},
      {"and the content hidden", 0, {P::IDC_KEEP_HIERARCHY, P::IDC_HIDE_CONTENT}, 3, true},
      {"back to grey boxes and content", 3, {P::IDC_GRAY_BOXES, P::IDC_GRAY_CONTENT}, 0, true},
      {"a stored hidden-boxes value unchanged", 6, {}, 6, false},
      {"a stored hidden-boxes value replaced", 6, {P::IDC_GRAY_BOXES}, 0, true},
      {"hidden boxes with hidden content unchanged", 5, {}, 5, false},
  };
  for (const Case& c : cases) {
    XPtr<XGroup> group = StoredGroup(u"G", nullptr, c.stored);
    CGroupDialog dialog(project.get(), group.get(), true, nullptr, nullptr, false, CGroupDialog::ehmEdit);
    Run(dialog, [&](CGroupDialog& sheet) {
      ASSERT_TRUE(sheet.SetActivePage(1));
      CGroupDispOptsDlg& page = sheet.DisplayPage();
      EXPECT_FALSE(Button(&page, P::IDC_HIDE_BOXES)->isVisible()) << c.what;
      EXPECT_EQ(Button(&page, P::IDC_HIDE_BOXES)->isChecked(), bool(c.stored & 4)) << c.what;
      for (int id : c.clicks) Button(&page, id)->click();
      EXPECT_EQ(Button(&page, P::IDC_HIDE_CONTENT)->isEnabled(), c.contentEnabled) << c.what;
      Press(sheet, IDOK);
    });
    EXPECT_EQ(group->displayOptions, c.expected) << c.what;
    EXPECT_EQ(bool(group->members & CExpGroupStyle::M_DISPLAY_OPTIONS), true) << c.what;
  }
}

TEST_F(GroupDialogTest, ACriterionThatDoesNotReadKeepsThePage) {
  XPtr<XGroup> group = StoredGroup(u"G", nullptr);
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8(request.text));
    return IDOK;
  });
  CGroupDialog dialog(project.get(), group.get(), true, nullptr, nullptr, false, CGroupDialog::ehmEdit);
  EXPECT_EQ(Run(dialog,
                [&](CGroupDialog& sheet) {
                  CExpressionCtrl& editor = sheet.ExpressionPage().Editor();
                  Button(&editor, CExpressionCtrl::IDC_MANUALLY)->click();
                  editor.Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Title] = = 1");
                  EXPECT_FALSE(sheet.SetActivePage(1));
                  Press(sheet, IDOK);
                  EXPECT_TRUE(sheet.GetSafeHwnd()->isVisible()) << "OK closed the sheet";
                  Press(sheet, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(shown.size(), 2u) << "leaving the page and OK each report the criterion";
  EXPECT_FALSE(group->IsModified());
}

TEST_F(GroupDialogTest, ViewGroupBoxShowsOnlyWhenAskedFor) {
  for (bool show : {false, true}) {
    XPtr<XGroup> group = StoredGroup(u"G", nullptr);
    CGroupDialog dialog(project.get(), group.get(), true, nullptr, nullptr, show, CGroupDialog::ehmEdit);
    dialog.SetSelGroup(1);
    Run(dialog, [&](CGroupDialog& sheet) {
      QAbstractButton* box = Button(&sheet.ExpressionPage(), CGroupExprPg::IDC_VIEW_GROUP);
      EXPECT_EQ(box->isVisible(), show);
      EXPECT_TRUE(box->isChecked());
      if (show) box->click();
      Press(sheet, IDOK);
    });
    EXPECT_EQ(dialog.GetSelGroup(), show ? 0 : 1) << show;
  }
}

TEST_F(GroupDialogTest, TheHolderAsksAgainForAMissingOrTakenName) {
  XGroupHolder holder;
  holder.LoadGroups(project.get(), 0);
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(Utf8(request.text));
    return IDOK;
  });
  const auto named = [](const char16_t* name) {
    return [name](CGroupDialog& sheet) {
      TypeName(sheet, name);
      Press(sheet, IDOK);
    };
  };
  {
    ModalAnswerer<CGroupDialog> answerer({named(u""), named(u"Engineers")});
    EXPECT_TRUE(holder.AddItem(nullptr, project.get(), nullptr, nullptr));
  }
  ModalAnswerer<CGroupDialog> answerer({named(u"Engineers")});
  EXPECT_FALSE(holder.AddItem(nullptr, project.get(), nullptr, nullptr));
  EXPECT_EQ(answerer.answered, 2) << "a taken name opens the sheet again";
  ASSERT_EQ(holder.GetSize(), 1);
  EXPECT_EQ(Utf8(holder.NameAt(0)), "Engineers");
  EXPECT_EQ(shown, (std::vector<std::string>{"Please enter a group name.",
                                             "Group \"Engineers\" already exists. Please enter a unique group name."}));
}

// One update that removed a field, for the project it names.
class FieldRemoved : public XUpdator, public vlx::CAutoObj {
public:
  FieldRemoved(XProject* project, vlx::XObj* field, vlx::CTypeChange* change) : m_project(project), m_changes{{field, change}} {}
  DWORD GetObjectFlags(vlx::XObj*) override { return 0; }
  bool EnumChanged(DWORD, LONG, XIterator**) override { return false; }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>& changes) override {
    changes.insert(m_changes.begin(), m_changes.end());
    return true;
  }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}

private:
  XProject* m_project;
  std::map<vlx::XObj*, vlx::CTypeChange*> m_changes;
};

TEST_F(GroupDialogTest, AFieldRemovedWhileTheSheetIsOpenRetypesTheEditorNotTheGroup) {
  XPtr<XGroup> group = StoredGroup(u"G", u"[Title] = \"Engineer\"");
  const std::string criterion = Written(group->expression.get());
  XPtr<XChFieldDef> title = ProjectItems<XChFieldDef>(&XChProject::EnumFieldDefs, project.get())[1];
  XVariant old;
  old.SetString(u"Engineer");
  vlx::CTypeChange removed(old);
  removed.SetRemoved(true);
  CNullHost otherHost;
  XPtr<XProject> other = ProjectWithFields(otherHost, {{u"Title"}});
  FieldRemoved elsewhere(other.get(), title.get(), &removed), here(project.get(), title.get(), &removed);
  CGroupDialog dialog(project.get(), group.get(), true, nullptr, nullptr, false, CGroupDialog::ehmEdit);
  Run(dialog, [&](CGroupDialog& sheet) {
    const auto shown = [&] {
      XPtr<CExpression> edited;
      sheet.ExpressionPage().Editor().getExpression(&edited, false);
      return Written(edited.get());
    };
    sheet.OnItemsChanged(&elsewhere);
    EXPECT_EQ(shown(), criterion) << "another project's change";
    sheet.OnItemsChanged(&here);
    EXPECT_NE(shown(), criterion) << "the removed field is gone from the editor";
    Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(Written(group->expression.get()), criterion) << "Cancel leaves the group's criterion";
}

// What Manage Groups, Add... does with the real sheet: the new row is checked and selected, the
// change is one applier step, and the group reaches the project with its criterion and display.
TEST_F(GroupDialogTest, AGroupAddedInTheManageDialogIsCheckedSelectedAndSaved) {
  XGroupHolder holder;
  holder.LoadGroups(project.get(), 0);
  RecordingApplyer applyer([&] { holder.SaveGroups(project.get(), nullptr); });
  ModalAnswerer<CGroupDialog> sheets({[](CGroupDialog& sheet) {
    TypeName(sheet, u"Engineers");
    CExpressionCtrl& editor = sheet.ExpressionPage().Editor();
    Button(&editor, CExpressionCtrl::IDC_MANUALLY)->click();
    editor.Item(CExpressionCtrl::IDC_TEXT)->SetWindowText(u"[Title] CONTAINS \"Engineer\"");
    ASSERT_TRUE(sheet.SetActivePage(1));
    Button(&sheet.DisplayPage(), CGroupDispOptsDlg::IDC_KEEP_HIERARCHY)->click();
    Press(sheet, IDOK);
  }});
  CManageDialog dialog(CManageDialog::edtGroups, &holder, &applyer, project.get(), true, nullptr, nullptr);
  ModalAnswerer<CManageDialog> manage({[](CManageDialog& open) {
    Button(&open, CManageDialog::IDC_ADD)->click();
    auto* list = qobject_cast<QTreeWidget*>(open.GetDlgItem(CManageDialog::IDC_LIST)->GetSafeHwnd());
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "Engineers");
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    open.EndDialog(IDCANCEL);
  }});
  dialog.DoModal();
  EXPECT_EQ(applyer.calls, "begin apply end ");
  XPtr<XGroup> reread;
  for (const XPtr<XChExpGroup>& stored : ProjectItems<XChExpGroup>(&XChProject::EnumRefGroups, project.get()))
    if (NameOf(stored.get()) == u"Engineers") XGroup::NewGroup(&reread, stored.get());
  ASSERT_TRUE(reread) << "the group is in the project";
  EXPECT_EQ(reread->displayOptions & 7, DWORD(CExpGroupStyle::F_HIDE_KEEP_HIERARCHY));
  EXPECT_EQ(Written(reread->expression.get()), "[Title] CONTAINS \"Engineer\"");
}

}  // namespace
