// The Define Fields dialog's buttons: adding plain and mapped fields, the duplicate key cleared by
// deletion, and Add and OK refused while a name is a duplicate.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "dialogs/fields/FieldTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/CTypeChange.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XUpdator.h"

namespace {

class DefineFieldsDlgTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove); }
  INT_PTR Run(CCmnFieldDefList& list, const std::function<void(CCGridDefineLabels&)>& steps) {
    shown.clear();
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      shown.push_back(ToUtf8(request.text.str()));
      return IDYES;
    });
    CCGridDefineLabels dialog(list, nullptr, nullptr);
    QTimer::singleShot(0, [&] {
      steps(dialog);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) Click(dialog, IDCANCEL);
    });
    return dialog.DoModal();
  }
  static void Click(CCGridDefineLabels& dialog, int id) { dialog.SendMessage(WM_COMMAND, WPARAM(id), 0); }
  static bool Enabled(CCGridDefineLabels& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }

  CNullHost host;
  XPtr<XProject> project;
  std::vector<std::string> shown;
};

TEST_F(DefineFieldsDlgTest, AMappedFieldNeedsAKeyAndTakesTheFirstThatCanServe) {
  CCmnFieldDefList list(project.get());
  list.addNewField(efsPicture, u"Photo", false, false);
  list.addNewField(efsDate, u"Start", false, false);
  CCmnFieldDef* count = list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"Count", false, false);
  Run(list, [&](CCGridDefineLabels& dialog) {
    EXPECT_FALSE(Enabled(dialog, CCGridDefineLabels::IDC_ADD_MAPPED));
    dialog.getTable()->doHideFieldDefRow(count);
    dialog.AddField(efsTitle, u"Title", false);
    EXPECT_TRUE(Enabled(dialog, CCGridDefineLabels::IDC_ADD_MAPPED));
    Click(dialog, CCGridDefineLabels::IDC_ADD_MAPPED);
    CCmnFieldDef* mapped = list.back();
    EXPECT_TRUE(mapped->isMap());
    ASSERT_TRUE(mapped->getMappedFD());
    EXPECT_EQ(mapped->getMappedFD()->m_name.str(), u"Title");
  });
}

TEST_F(DefineFieldsDlgTest, DeletingTheDuplicateKeyClearsIt) {
  CCmnFieldDefList list(project.get());
  list.addNewField(efsName, u"Name", false, false);
  CCmnFieldDef* title = list.addNewField(efsTitle, u"Title", false, false);
  list.m_nDuplicateKeyId = title->getID();
  Run(list, [&](CCGridDefineLabels& dialog) {
    dialog.getTable()->SetCurrentCell(2, CFldTbl::ecnName);
    Click(dialog, CCGridDefineLabels::IDC_DELETE);
  });
  EXPECT_EQ(title->m_nState, CCmnFieldDef::stDeleted);
  EXPECT_EQ(list.m_nDuplicateKeyId, -1);
}

TEST_F(DefineFieldsDlgTest, ADuplicateNameStopsAddAndOkOnItsCell) {
  CCmnFieldDefList list(project.get());
  list.addNewField(efsName, u"Name", false, false);
  list.addNewField(efsTitle, u"Title", false, false);
  const INT_PTR result = Run(list, [&](CCGridDefineLabels& dialog) {
    Click(dialog, CCGridDefineLabels::IDC_ADD);
    ASSERT_EQ(list.size(), 3u);
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : dialog.getTable()->GetSafeHwnd()->findChildren<QLineEdit*>())
      if (open->isVisible()) editor = open;
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QString("UnnamedField"));
    editor->setText("Title");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    Click(dialog, CCGridDefineLabels::IDC_ADD);
    Click(dialog, IDOK);
    EXPECT_EQ(list.size(), 3u);
    ROWCOL row = 0, col = 0;
    dialog.getTable()->GetCurrentCell(&row, &col);
    EXPECT_EQ(row, 3u);
    EXPECT_EQ(col, ROWCOL(CFldTbl::ecnName));
  });
  EXPECT_EQ(result, IDCANCEL);
  // Refused when typed, at Add and at OK.
  EXPECT_EQ(shown, std::vector<std::string>(3, "Please enter a unique field name."));
  EXPECT_EQ(list.back()->m_name.str(), u"UnnamedField");
}

TEST_F(DefineFieldsDlgTest, TheDuplicatesListsOfferWhatCanIdentifyAndShowAPerson) {
  CCmnFieldDefList list(project.get());
  list.addNewField(efsTitle, u"Title", false, false);
  list.addNewField(efsName, u"Name", false, false);
  list.addNewField(efsPicture, u"Photo", false, false);
  list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"Count", false, false);
  Run(list, [&](CCGridDefineLabels& dialog) {
    QComboBox combo;
    CComboBox lines(&combo);
    const auto texts = [&] {
      std::vector<std::u16string> all;
      for (int i = 0; i < lines.GetCount(); ++i) {
        CString text;
        lines.GetLBText(i, text);
        all.push_back(text.str());
      }
      return all;
    };
    dialog.InitKeyControls(&lines, nullptr, nullptr);
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"Title", u"Name", u"Photo"}));
    dialog.FillShowFieldCombo(&lines, false);
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"Title", u"Name", u"Count"}));
    EXPECT_EQ(lines.GetCurSel(), 1);  // a person's name when no key was chosen
    dialog.FillShowFieldCombo(&lines, true);
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"", u"Title", u"Name", u"Count"}));
    EXPECT_EQ(lines.GetCurSel(), 0);
  });
}

}  // namespace

namespace {

// A change description of one project that reports field-type changes.
class CTypeChanges : public XUpdator, public vlx::CObj {
public:
  explicit CTypeChanges(XProject* project) : m_project(project) {}
  DWORD GetObjectFlags(vlx::XObj*) override { return 0; }
  bool EnumChanged(DWORD, LONG, XIterator** objects) override {
    *objects = nullptr;
    return false;
  }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return !changes.empty(); }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>& out) override {
    for (auto& [field, change] : changes) out[field] = change.get();
    return !changes.empty();
  }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}
  std::map<vlx::XObj*, std::unique_ptr<vlx::CTypeChange>> changes;

private:
  XProject* m_project;
};

XPtr<XChFieldDef> ProjectField(XProject* project, const char16_t* name) {
  XPtr<XChFieldDef> field;
  project->CreateFieldDef(&field, -1);
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
  return field;
}

// A condition "field = North" over an engine field.
XPtr<CExpression> IsNorth(XChFieldDef* field) {
  XVariant text;
  text.SetString(u"North");
  return XPtr<CExpression>(new CExpression(
      new expression::CExprBinaryNode(new expression::CExprValueNode(static_cast<vlx::XObj*>(field)),
                                      new expression::CExprConstNode(text, false), expression::CExprBinaryNode::opEQ),
      nullptr));
}

TEST_F(DefineFieldsDlgTest, DeletingAFieldDropsTheConditionsThatUseItAndKeepsTheOthers) {
  const XPtr<XChFieldDef> region = ProjectField(project.get(), u"Region"), office = ProjectField(project.get(), u"Office");
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* byRegion = list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"North Count", false, false);
  CCmnFieldDef* byOffice = list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"Office Count", false, false);
  byRegion->getFormula()->expression = IsNorth(region.get());
  byRegion->getFormula()->hasExpression = 1;
  byOffice->getFormula()->expression = IsNorth(office.get());
  byOffice->getFormula()->hasExpression = 1;
  Run(list, [&](CCGridDefineLabels& dialog) {
    CFldTbl& table = *dialog.getTable();
    for (ROWCOL row = 1; row <= table.GetRowCount(); ++row)
      if (CCmnFieldDef* field = table.getFldDef(row); field && field->m_engine == region) table.SetCurrentCell(row, CFldTbl::ecnName);
    Click(dialog, CCGridDefineLabels::IDC_DELETE);
  });
  CCmnFieldDef* regionDef = nullptr;
  for (CCmnFieldDef* field : list)
    if (field->m_engine == region) regionDef = field;
  ASSERT_TRUE(regionDef);
  EXPECT_EQ(regionDef->m_nState, CCmnFieldDef::stDeleted);
  EXPECT_FALSE(byRegion->getFormula()->expression);
  EXPECT_EQ(byRegion->getFormula()->hasExpression, 0);
  EXPECT_EQ(byRegion->m_nState, CCmnFieldDef::stNew);
  EXPECT_TRUE(byOffice->getFormula()->expression);
}

TEST_F(DefineFieldsDlgTest, TypeChangesInTheProjectRetypeTheFormulasArgumentsWhileOpen) {
  const XPtr<XChFieldDef> region = ProjectField(project.get(), u"Region"), office = ProjectField(project.get(), u"Office");
  XPtr<XProject> other;
  ASSERT_LE(XCreateProject(&other, &host, false, nullptr), kFailureAbove);
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* total = list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"Total", false, false);
  XVariant changedOne, otherOne, after;
  changedOne.SetObject(region.get());
  otherOne.SetObject(office.get());
  after.SetDouble(7);
  total->getFormula()->arguments = {{0, changedOne}, {1, otherOne}};
  CCmnFieldDef* plain = list.front();
  Run(list, [&](CCGridDefineLabels& dialog) {
    // Another project's change concerns nobody here.
    CTypeChanges elsewhere(other.get());
    elsewhere.changes[region.get()] = std::make_unique<vlx::CTypeChange>(after);
    dialog.OnItemsChanged(&elsewhere);
    EXPECT_EQ(total->getFormula()->arguments[0].second.Tag(), XVariant::kObject);
    CTypeChanges here(project.get());
    here.changes[region.get()] = std::make_unique<vlx::CTypeChange>(after);
    dialog.OnItemsChanged(&here);
  });
  ASSERT_EQ(total->getFormula()->arguments.size(), 2u);
  EXPECT_EQ(total->getFormula()->arguments[0].second.Tag(), XVariant::kNumber);
  EXPECT_EQ(total->getFormula()->arguments[1].second.GetObject(), static_cast<vlx::XObj*>(office.get()));
  EXPECT_EQ(plain->m_nState, CCmnFieldDef::stUnchanged) << "a field without a formula is not touched";
}

}  // namespace
