// The Define Fields dialog's field table on the offscreen platform: what the rows show, how names
// are checked, what type and category changes ask and do, deletion with its dependents, and
// sorting.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "dialogs/fields/FieldTable.h"
#include "VLZtxx/CMapsTo6.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

template <class Style>
XPtr<XProperty> Prop(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

class FieldTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
    Field(u"Name", efsName);
    Field(u"Title", efsTitle);
    Field(u"Photo", efsPicture);
  }
  XPtr<XChFieldDef> Field(const std::u16string& name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    EXPECT_GE(project->CreateFieldDef(&field, -1), 0);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = schema;
    kind.owner = efoPerson;
    project->ExecuteCommand(XCommand(Prop(XP_FIELD_DEF, kind).get(), field.get()));
    project->ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
    return field;
  }
  CCmnFieldDef* ByName(const std::u16string& name) {
    for (CCmnFieldDef* field : *list)
      if (field->m_name.str() == name) return field;
    return nullptr;
  }
  // A new mapped field keyed on Title with one row.
  CCmnFieldDef* Department() {
    CCmnFieldDef* department = list->addNewField(EFieldSchema(efsGeneral | efsCalculated), u"Department", false, false);
    if (auto* kind = dynamic_cast<CFieldDefStyle*>(department->getProp(XP_FIELD_DEF))) kind->owner = efoComputed;
    department->getFormula()->function = ef6Map;
    department->doSetMappedFD(ByName(u"Title"));
    auto* row = new CCmnFieldDef::CMapRow;
    row->setKey(u"Accountant", false);
    row->setValue(u"Finance", false);
    department->GetMappedList().push_back(row);
    return department;
  }
  // Runs the dialog and the steps inside it, with the answers to its questions.
  void Run(const std::function<void(CCGridDefineLabels&, CFldTbl&)>& steps, std::vector<int> answers = {}) {
    shown.clear();
    CMessageBoxScript script([&](const MessageBoxRequest& request) {
      shown.push_back(ToUtf8(request.text.str()));
      if (answers.empty()) return IDYES;
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
    CCGridDefineLabels dialog(*list, nullptr, nullptr);
    QTimer::singleShot(0, [&] {
      if (CFldTbl* table = dialog.getTable()) steps(dialog, *table);
      else ADD_FAILURE() << "no field table";
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
  }
  static void Store(CFldTbl& table, ROWCOL row, ROWCOL col, const CString& value) {
    const CGXStyle style = CGXStyle().SetValue(value);
    table.StoreStyleRowCol(row, col, &style, gxOverride);
  }
  static ROWCOL RowOf(CFldTbl& table, const CCmnFieldDef* field) {
    for (ROWCOL row = 1; row <= table.GetRowCount(); ++row)
      if (table.getFldDef(row) == field) return row;
    return 0;
  }

  CNullHost host;
  XPtr<XProject> project;
  std::unique_ptr<CCmnFieldDefList> list;
  std::vector<std::string> shown;
};

TEST_F(FieldTableTest, RowsShowNamesTypesCategoriesAndTheButtonsTheirFieldsNeed) {
  list = std::make_unique<CCmnFieldDefList>(project.get());
  CCmnFieldDef* department = Department();
  list->addNewField(EFieldSchema(efsNumber | efsCalculated), u"Count", false, false);
  Run([&](CCGridDefineLabels&, CFldTbl& table) {
    ASSERT_EQ(table.GetRowCount(), 5u);
    struct Row {
      std::u16string icon, name, type, category, link, options;
    } const expected[] = {
        {u"5", u"Name", u"1", u"1794", u"0", u""},   {u"5", u"Title", u"1", u"1537", u"0", u""},
        {u"0", u"Photo", u"5", u"", u"0", u""},      {u"7", u"Department", u"1", u"257", u"0", u"7"},
        {u"2", u"Count", u"0", u"2308", u"", u"2"},
    };
    for (ROWCOL row = 1; row <= 5; ++row) {
      const Row& want = expected[row - 1];
      EXPECT_EQ(table.GetValueRowCol(row, CFldTbl::ecnIcon).str(), want.icon) << row;
      EXPECT_EQ(table.GetValueRowCol(row, CFldTbl::ecnName).str(), want.name) << row;
      EXPECT_EQ(table.GetValueRowCol(row, CFldTbl::ecnType).str(), want.type) << row;
      EXPECT_EQ(table.GetValueRowCol(row, CFldTbl::ecnCategory).str(), want.category) << row;
      EXPECT_EQ(table.GetValueRowCol(row, CFldTbl::ecnLink).str(), want.link) << row;
      EXPECT_EQ(table.GetValueRowCol(row, CFldTbl::ecnOptions).str(), want.options) << row;
    }
    // A mapped field is offered text, picture and number only.
    const CString mapTypes = table.ComposeStyleRowCol(RowOf(table, department), CFldTbl::ecnType).GetChoiceListRef();
    EXPECT_EQ(mapTypes.str(), u"Text\t1\nPicture\t5\nNumber\t4\n");
    EXPECT_EQ(table.ComposeStyleRowCol(1, CFldTbl::ecnFormat).GetControl(), CFldTbl::kFmtCtl);  // a name format
    EXPECT_EQ(table.ComposeStyleRowCol(2, CFldTbl::ecnFormat).GetControl(), GX_IDS_CTRL_STATIC);
    EXPECT_EQ(table.ComposeStyleRowCol(1, CFldTbl::ecnFormat).GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT).str(),
              u"Click here to change name format");
    EXPECT_EQ(table.GetValueRowCol(0, CFldTbl::ecnCategory).str(), u"Category");
  });
}

TEST_F(FieldTableTest, NamesAreNeverEmptyNeverDuplicatedAndKeepNoLineBreak) {
  list = std::make_unique<CCmnFieldDefList>(project.get());
  Run([&](CCGridDefineLabels&, CFldTbl& table) {
    Store(table, 1, CFldTbl::ecnName, u"Full\r\nName");
    EXPECT_EQ(list->front()->m_name.str(), u"Full Name");
    EXPECT_EQ(list->front()->m_nState, CCmnFieldDef::stChanged);

    table.SetCurrentCell(3, CFldTbl::ecnName);
    ASSERT_TRUE(table.StartEditing());
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : table.GetSafeHwnd()->findChildren<QLineEdit*>())
      if (open->isVisible()) editor = open;
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), QString("Photo"));  // emptying is refused keystroke by keystroke
    editor->setText("Title");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(ByName(u"Photo") != nullptr, true);
    CFldTbl::TValidateInfo* info = nullptr;
    EXPECT_FALSE(table.isValidFld(&info));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->row, 3u);
    EXPECT_EQ(info->message.str(), u"Please enter a unique field name.");
  });
  EXPECT_EQ(shown, std::vector<std::string>{"Please enter a unique field name."});
}

TEST_F(FieldTableTest, TypeChangesAskFirstAndNoKeepsTheField) {
  struct Case {
    const char* what;
    std::u16string field;
    int type;
    std::vector<int> answers;
    std::vector<std::string> asked;
    bool changed, departmentGone;
  } const cases[] = {
      {"the key of a mapped field to a date",
       u"Title",
       eftDate,
       {IDYES, IDYES},
       {"Changing field type to Date will remove Department field. Do you want to continue?",
        "Changing the field type may cause conditional formats, reports and groups to become invalid. Do you want to "
        "continue?"},
       true,
       true},
      {"the key of a mapped field to a number",
       u"Title",
       eftAmount,
       {IDYES, IDNO},
       {"Changing the field type can remove some Map Table entries in Department. This field is a key for Department "
        "field. Do you want to continue?",
        "Changing the field type may cause conditional formats, reports and groups to become invalid. Do you want to "
        "continue?"},
       false,
       false},
      {"a mapped field with rows",
       u"Department",
       eftAmount,
       {IDNO},
       {"Changing the field type of a Mapped Field may result in removal of some or all of the Mapping definitions. Do "
        "you want to continue?"},
       false,
       false},
  };
  for (const Case& c : cases) {
    list = std::make_unique<CCmnFieldDefList>(project.get());
    CCmnFieldDef* department = Department();
    Run(
        [&](CCGridDefineLabels&, CFldTbl& table) {
          CCmnFieldDef* field = ByName(c.field);
          const EFieldSchema before = field->getSchema();
          Store(table, RowOf(table, field), CFldTbl::ecnType, FromUtf8(std::to_string(c.type)));
          EXPECT_EQ(field->getSchema() != before, c.changed) << c.what;
          EXPECT_EQ(department->m_nState == CCmnFieldDef::stDeleted, c.departmentGone) << c.what;
          EXPECT_EQ(table.IsRowHidden(RowOf(table, department)) != FALSE, c.departmentGone) << c.what;
        },
        c.answers);
    EXPECT_EQ(shown, c.asked) << c.what;
  }
}

TEST_F(FieldTableTest, PercentagesTakeAKnownNegativePatternAndMoneyTheCurrencySymbol) {
  list = std::make_unique<CCmnFieldDefList>(project.get());
  // A formula field keeps its properties across category changes.
  CCmnFieldDef* pay = list->addNewField(EFieldSchema(efsPercentage | efsCalculated), u"Pay", false, false);
  auto* money = dynamic_cast<CMoneyStyle*>(pay->getProp(XP_MONEY));
  ASSERT_TRUE(money);
  Run([&](CCGridDefineLabels& dialog, CFldTbl&) {
    money->SetCurrencySymbol(u"%");
    ASSERT_TRUE(dialog.ChangeFieldCategory(pay, EFieldSchema(efsMoney | efsCalculated)));
    EXPECT_EQ(std::u16string(money->currencySymbol), u"$");
    money->negativeOrder = 1;
    ASSERT_TRUE(dialog.ChangeFieldCategory(pay, EFieldSchema(efsPercentage | efsCalculated)));
    EXPECT_EQ(money->negativeOrder, 4);
    money->negativeOrder = 13;
    ASSERT_TRUE(dialog.ChangeFieldCategory(pay, EFieldSchema(efsMoney | efsCalculated)));
    ASSERT_TRUE(dialog.ChangeFieldCategory(pay, EFieldSchema(efsPercentage | efsCalculated)));
    EXPECT_EQ(money->negativeOrder, 13);
  });
  EXPECT_TRUE(shown.empty());
}

TEST_F(FieldTableTest, DeletingAFieldRemovesTheFormulasThatUseItAndKeepsAPrimaryEmail) {
  list = std::make_unique<CCmnFieldDefList>(project.get());
  CCmnFieldDef* length = list->addNewField(EFieldSchema(efsNumber | efsCalculated), u"Length", false, false);
  length->getFormula()->function = ef6Len;
  length->getFormula()->setLineFdId(0, ByName(u"Title")->getID());
  CCmnFieldDef* work = list->addNewField(efsEMail, u"Work mail", false, false);
  CCmnFieldDef* home = list->addNewField(efsEMail, u"Home mail", false, false);
  Run(
      [&](CCGridDefineLabels& dialog, CFldTbl& table) {
        dialog.doCheckForPrimaryEmail();
        bool primary = false;
        ASSERT_TRUE(work->isEmail(&primary) && primary);
        // No to the question leaves everything.
        table.SetCurrentCell(RowOf(table, ByName(u"Title")), CFldTbl::ecnName);
        table.doDeleteFld(true);
        EXPECT_NE(ByName(u"Title")->m_nState, CCmnFieldDef::stDeleted);
        table.doDeleteFld(true);
        EXPECT_EQ(ByName(u"Title")->m_nState, CCmnFieldDef::stDeleted);
        EXPECT_EQ(length->m_nState, CCmnFieldDef::stDeleted);
        EXPECT_TRUE(table.IsRowHidden(RowOf(table, length)));
        table.SetCurrentCell(RowOf(table, work), CFldTbl::ecnName);
        table.doDeleteFld(false);
        EXPECT_TRUE(home->isEmail(&primary) && primary);
      },
      {IDNO, IDYES});
  EXPECT_EQ(shown, (std::vector<std::string>{"Do you want to permanently delete this field?",
                                             "Do you want to permanently delete this field?"}));
}

TEST_F(FieldTableTest, HeaderClicksSortBothWaysAndDeletedRowsStayHidden) {
  list = std::make_unique<CCmnFieldDefList>(project.get());
  Run([&](CCGridDefineLabels&, CFldTbl& table) {
    auto names = [&] {
      std::vector<std::u16string> shownNames;
      for (ROWCOL row = 1; row <= table.GetRowCount(); ++row)
        if (!table.IsRowHidden(row)) shownNames.push_back(table.getFldDef(row)->m_name.str());
      return shownNames;
    };
    table.doHideFieldDefRow(ByName(u"Name"));
    table.OnLButtonHitHeader(0, CFldTbl::ecnName, 0, CPoint());
    QCoreApplication::processEvents();
    bool ascending = false;
    EXPECT_TRUE(table.needMarkCol(CFldTbl::ecnName, ascending) && ascending);
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Photo", u"Title"}));
    table.OnLButtonHitHeader(0, CFldTbl::ecnName, 0, CPoint());
    QCoreApplication::processEvents();
    EXPECT_TRUE(table.needMarkCol(CFldTbl::ecnName, ascending) && !ascending);
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Title", u"Photo"}));
    EXPECT_EQ(table.getFldDef(3)->m_name.str(), u"Name");
    EXPECT_TRUE(table.IsRowHidden(3));
  });
}

TEST_F(FieldTableTest, PredefinedFieldsAreAddedInOneBatchWithClashingNamesNumbered) {
  list = std::make_unique<CCmnFieldDefList>(project.get());
  Run([&](CCGridDefineLabels& dialog, CFldTbl& table) {
    void* token = dialog.OnStartAdd();
    dialog.AddField(efsTitle, u"Title", false);
    dialog.AddField(efsEMail, u"E-mail", true);
    dialog.OnFinishAdd(token);
    EXPECT_EQ(table.GetRowCount(), 5u);
    EXPECT_EQ(table.getFldDef(4)->m_name.str(), u"Title1");
    bool primary = false;
    EXPECT_TRUE(table.getFldDef(5)->isEmail(&primary) && primary);
    EXPECT_TRUE(table.getFldDef(5)->isLink());
  });
}

}  // namespace
