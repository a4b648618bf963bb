// The Manage dialog: which buttons work for the selection, which row is selected after each
// change, each change one applier step, check boxes a group may not take, in-place renames.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ItemsFixture.h"
#include "Widgetry/ManageDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

class ManageDialogTest : public ::testing::Test {
protected:
  // Runs the dialog over the holder and hands it to `act` once it is open.
  template <class Dialog = CManageDialog, class Act>
  void Run(Act act, bool allowDelete = true) {
    Dialog dialog(CManageDialog::edtGroups, &holder, &applyer, nullptr, allowDelete, nullptr, nullptr);
    QTimer::singleShot(0, [&] {
      act(dialog);
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
  }
  static QTreeWidget* List(CManageDialog& dialog) {
    return qobject_cast<QTreeWidget*>(dialog.GetDlgItem(CManageDialog::IDC_LIST)->GetSafeHwnd());
  }
  static void Click(CManageDialog& dialog, int id) {
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetSafeHwnd())->click();
  }
  static void Select(CManageDialog& dialog, int row) { List(dialog)->setCurrentItem(List(dialog)->topLevelItem(row)); }
  static int Selected(CManageDialog& dialog) {
    QTreeWidgetItem* current = List(dialog)->currentItem();
    return current && current->isSelected() ? List(dialog)->indexOfTopLevelItem(current) : -1;
  }
  // The enabled buttons, in the dialog's order: A(dd) E(dit) C(opy) D(elete) U(p) O (down).
  static std::string Enabled(CManageDialog& dialog) {
    std::string enabled;
    const std::pair<int, char> buttons[] = {{CManageDialog::IDC_ADD, 'A'}, {CManageDialog::IDC_EDIT, 'E'},
                                            {CManageDialog::IDC_COPY, 'C'}, {CManageDialog::IDC_DELETE, 'D'},
                                            {CManageDialog::IDC_UP, 'U'}, {CManageDialog::IDC_DOWN, 'O'}};
    for (const auto& [id, letter] : buttons)
      if (dialog.GetDlgItem(id)->IsWindowEnabled()) enabled += letter;
    return enabled;
  }
  static std::vector<std::string> Rows(CManageDialog& dialog) {
    std::vector<std::string> rows;
    for (int i = 0; i < List(dialog)->topLevelItemCount(); ++i)
      rows.push_back(List(dialog)->topLevelItem(i)->text(0).toStdString());
    return rows;
  }

  ScriptedGroups holder;
  RecordingApplyer applyer{[] {}};
};

TEST_F(ManageDialogTest, ButtonsFollowTheSelection) {
  Run<>([&](CManageDialog& dialog) { EXPECT_EQ(Enabled(dialog), "A") << "an empty list"; });
  for (const char16_t* name : {u"A", u"B", u"C"}) holder.Add(name);
  Run<>([&](CManageDialog& dialog) {
    const struct {
      int row;
      const char* enabled;
    } cases[] = {{0, "AECDO"}, {1, "AECDUO"}, {2, "AECDU"}};
    for (const auto& c : cases) {
      Select(dialog, c.row);
      EXPECT_EQ(Enabled(dialog), c.enabled) << "row " << c.row;
    }
  });
  Run<>(
      [&](CManageDialog& dialog) {
        Select(dialog, 1);
        EXPECT_EQ(Enabled(dialog), "AECUO") << "deleting not allowed";
      },
      false);
  // As the pointer does it: a click makes its row current before it selects it, and a click on
  // the current row only selects it.
  Run<>([&](CManageDialog& dialog) {
    QTreeWidget* list = List(dialog);
    const QPoint last = list->visualItemRect(list->topLevelItem(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last);
    EXPECT_EQ(Enabled(dialog), "AECDU") << "a row clicked";
    list->clearSelection();
    EXPECT_EQ(Enabled(dialog), "A") << "no row selected";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last);
    EXPECT_EQ(Enabled(dialog), "AECDU") << "the current row clicked again";
  });
}

TEST_F(ManageDialogTest, EachChangeIsOneStepAndKeepsTheRightRowSelected) {
  for (const char16_t* name : {u"A", u"B", u"C"}) holder.Add(name);
  std::vector<std::u16string> asked;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    asked.push_back(request.text.str());
    return IDYES;
  });
  Run<>([&](CManageDialog& dialog) {
    Select(dialog, 0);
    Click(dialog, CManageDialog::IDC_DOWN);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(Selected(dialog), 1) << "the moved item";
    Click(dialog, CManageDialog::IDC_UP);
    EXPECT_EQ(Selected(dialog), 0);
    Click(dialog, CManageDialog::IDC_COPY);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "B", "C", "Copy of A"}));
    EXPECT_EQ(Selected(dialog), 3) << "the copy";
    EXPECT_EQ(List(dialog)->selectedItems().size(), 1) << "the copy alone, so that Edit edits it";
    Select(dialog, 1);
    Click(dialog, CManageDialog::IDC_DELETE);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "C", "Copy of A"}));
    EXPECT_EQ(Selected(dialog), 1) << "the row that moved into the deleted one's place";
    Select(dialog, 2);
    Click(dialog, CManageDialog::IDC_DELETE);
    EXPECT_EQ(Selected(dialog), -1) << "after the last row";
    holder.runs = {[](XGroup& group) {
      group.name = u"New";
      return true;
    }};
    Click(dialog, CManageDialog::IDC_ADD);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "C", "New"}));
    EXPECT_EQ(Selected(dialog), 2) << "the added item";
  });
  EXPECT_EQ(applyer.calls, std::string("begin apply end ").append("begin apply end ").append("begin apply end ")
                               .append("begin apply end ").append("begin apply end ").append("begin apply end "));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], u"Are you sure you want to delete the selected group? Any other functionality that depends on "
                      u"the group will also be affected.");
}

TEST_F(ManageDialogTest, ARowThatCannotBeCheckedStaysUncheckedAndGrey) {
  XPtr<FakeGroup> plain(new FakeGroup), filtering(new FakeGroup);
  filtering->filtering = true;
  holder.AddStored(u"Plain", plain);
  holder.AddStored(u"Filtering", filtering);
  struct Probe : CManageDialog {
    using CManageDialog::CManageDialog;
    using CManageDialog::m_list;
  };
  Run<Probe>([&](Probe& dialog) {
    List(dialog)->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(List(dialog)->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(holder.IsIncluded(1));
    List(dialog)->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(holder.IsIncluded(0));
    EXPECT_EQ(Selected(dialog), 0) << "a checked row is selected";
    EXPECT_EQ(dialog.m_list.GetRowTextColour(1), CManageDialog::kGreyRow);
    EXPECT_EQ(dialog.m_list.GetRowTextColour(0), CListCtrl::CLR_DEFAULT);
  });
}

// An in-place rename to nothing keeps the old name; the same name again applies nothing; a new
// name is one step.
TEST_F(ManageDialogTest, AnInPlaceRenameToNothingKeepsTheOldName) {
  holder.Add(u"Engineers");
  Run<>([&](CManageDialog& dialog) {
    Select(dialog, 0);
    for (const char* typed : {"", "Engineers", "Testers"}) {
      List(dialog)->editItem(List(dialog)->topLevelItem(0), 0);
      const QList<QLineEdit*> editors = List(dialog)->findChildren<QLineEdit*>();
      ASSERT_FALSE(editors.isEmpty());
      QLineEdit* editor = editors.back();
      editor->setText(typed);
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
    }
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Testers"}));
  });
  EXPECT_EQ(holder.NameAt(0).str(), u"Testers");
  EXPECT_EQ(applyer.calls, "begin apply end ") << "only the new name is applied, in a step of its own";
}

}  // namespace
