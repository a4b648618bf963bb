// The "Sort" dialog over id keys, and a project sorted by such keys.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "ModalWatcher.h"
#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "controls/AdvSortDlg.h"
#include "platform/ui/Controls.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

struct AdvSortDlgTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChPosition> top;
  LONG nameField = -1;

  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart));
    XPtr<XChHierarchy> hierarchy;
    chart->GetHierarchy(&hierarchy);
    XPtr<XIterator> records;
    hierarchy->EnumDown(&records);
    XPtr<vlx::XObj> item;
    ASSERT_TRUE(records && records->GetNext(&item));
    ASSERT_TRUE(XPtr<XChRecord>(item.get())->GetBox(chart.get(), &top));
    XPtr<XIterator> fields;
    top->EnumFields(&fields);
    ASSERT_TRUE(fields && fields->GetNext(&item));
    nameField = XPtr<XChField>(item.get())->GetId();
  }
  XPtr<XChPosition> Subordinate(const WCHAR* name) {
    XPtr<XChPosition> box;
    top->InsertSubordinate(&box, -1, true);
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    if (box->GetOffice(&office) && office->GetPerson(&person) && person->GetFieldVal(nameField, &value))
      project->ExecuteCommand(XCommand(name, value.get()));
    return box;
  }
  std::vector<LONG> ChildIds() const {
    std::vector<LONG> ids;
    for (LONG i = 0, count = top->GetChildCount(nullptr); i < count; ++i) {
      XPtr<XChPosition> child;
      top->GetChild(i, &child);
      ids.push_back(child ? child->GetId() : -1);
    }
    return ids;
  }
  // Runs the dialog over the settings with the script, then OK.
  bool RunDialog(CAdvSortInfo& info, const std::function<void(CAdvSortDlg&)>& script) {
    CModalWatcher watcher([&](QWidget* modal) {
      auto* dialog = dynamic_cast<CAdvSortDlg*>(CWnd::FromHandle(modal));
      if (!dialog) return;
      script(*dialog);
      if (dialog->GetSafeHwnd() && dialog->GetSafeHwnd()->isVisible()) dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    return info.doSortDlgModal(nullptr);
  }
  static QComboBox* List(CAdvSortDlg& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)->GetSafeHwnd()); }
};

TEST_F(AdvSortDlgTest, SortingTheProjectOrdersEverySubordinateByTheKeys) {
  const XPtr<XChPosition> c = Subordinate(u"Cid"), a = Subordinate(u"Ann"), b = Subordinate(u"Bea");
  CAdvSortInfo info(project.get(), CAdvSortInfo::kPlaceImport);
  info.SetSortInfo(0, nameField, true);
  info.SortProject();
  EXPECT_EQ(ChildIds(), (std::vector<LONG>{a->GetId(), b->GetId(), c->GetId()}));
  info.SetSortInfo(0, nameField, false);
  info.SortProject();
  EXPECT_EQ(ChildIds(), (std::vector<LONG>{c->GetId(), b->GetId(), a->GetId()}));
}

TEST_F(AdvSortDlgTest, TheDialogShowsTheKeysAndEnablesOnlyWhatFollowsAFirstKey) {
  CAdvSortInfo info(project.get(), CAdvSortInfo::kPlaceImport);
  bool enabledSecond = true;
  QString firstShown;
  EXPECT_FALSE(RunDialog(info, [&](CAdvSortDlg& dialog) {
    firstShown = List(dialog, CAdvSortDlg::IDC_KEY1)->currentText();
    enabledSecond = List(dialog, CAdvSortDlg::IDC_KEY2)->isEnabled();
  })) << "OK without a change is Cancel";
  EXPECT_EQ(firstShown, QString("<none>"));
  EXPECT_FALSE(enabledSecond);
  EXPECT_TRUE(info.IsEmpty());
}

TEST_F(AdvSortDlgTest, ChosenKeysAreStoredWithTheirDirection) {
  CAdvSortInfo info(project.get(), CAdvSortInfo::kPlaceRefresh);
  QString caption;
  EXPECT_TRUE(RunDialog(info, [&](CAdvSortDlg& dialog) {
    caption = dialog.GetSafeHwnd()->windowTitle();
    QComboBox* first = List(dialog, CAdvSortDlg::IDC_KEY1);
    const int name = first->findData(QVariant::fromValue<qulonglong>(DWORD_PTR(nameField)));
    ASSERT_GE(name, 1);
    first->setCurrentIndex(name);
    CButton(dialog.GetDlgItem(12604)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    CButton(dialog.GetDlgItem(12597)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
  }));
  EXPECT_EQ(caption, QString("Refresh Sort"));
  ASSERT_EQ(info.GetSortFieldsNum(), 1);
  bool ascending = true;
  EXPECT_EQ(info.GetSortInfo(0, ascending), nameField);
  EXPECT_FALSE(ascending);
}

TEST_F(AdvSortDlgTest, NoneLeadsTheListsEvenBeforeNamesThatSortFirst) {
  for (const char16_t* name : {u"#Staff", u"1st line", u"(Cost centre)"}) {
    XPtr<XChFieldDef> field;
    ASSERT_GE(project->CreateFieldDef(&field, -1), 0);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
  }
  CAdvSortInfo info(project.get(), CAdvSortInfo::kPlaceImport);
  std::vector<QString> leading;
  EXPECT_FALSE(RunDialog(info, [&](CAdvSortDlg& dialog) {
    for (int id : {CAdvSortDlg::IDC_KEY1, CAdvSortDlg::IDC_KEY2, CAdvSortDlg::IDC_KEY3}) {
      QComboBox* list = List(dialog, id);
      leading.push_back(list->itemText(0) + u'|' + list->currentText());
    }
  })) << "OK without a change stores no key";
  EXPECT_EQ(leading, std::vector<QString>(3, QString("<none>|<none>")));
  EXPECT_TRUE(info.IsEmpty());

  // A key shows its own field among them.
  info.SetSortInfo(0, nameField, false);
  QString shown;
  bool descending = false;
  EXPECT_FALSE(RunDialog(info, [&](CAdvSortDlg& dialog) {
    QComboBox* first = List(dialog, CAdvSortDlg::IDC_KEY1);
    shown = first->currentData().toULongLong() == DWORD_PTR(nameField) ? first->currentText() : QString();
    descending = CButton(dialog.GetDlgItem(12604)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  }));
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_TRUE(descending);
  bool ascending = true;
  EXPECT_EQ(info.GetSortInfo(0, ascending), nameField);
  EXPECT_FALSE(ascending);
}

}  // namespace
