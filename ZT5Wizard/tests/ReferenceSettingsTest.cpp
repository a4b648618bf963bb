// Reference data on the data-settings page: command 4657 runs a second wizard over a reference
// source, whose page chooses the two keys, and joins its fields into the staff records; Cancel
// there changes nothing. The reference page alone: which fields each key combo offers, and a
// renamed field keeps its place among the reference keys.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "WizardPageFixture.h"
#include "ProgressWindowWatch.h"
#include "WizardWalker.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/steps/CDataSettingsWA.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XProject.h"
#include "wizard/CDMReferenceSettings.h"

namespace reference_settings_test {
namespace {

using Ref = CDMReferenceSettings;
constexpr int kDataSettingsStep = 1;

std::vector<std::string> Entries(CWnd& page, int id) {
  auto* combo = qobject_cast<QComboBox*>(Widget(page, id));
  std::vector<std::string> entries;
  for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemText(i).toStdString());
  return entries;
}

// The reference source: each code's department and budget, code "3" twice, and a special column.
constexpr const char* kReference =
    "code\tboss\tdept\tbudget\tisassistant\n"
    "1\t\tBoard\t100\tno\n"
    "2\t1\tSales\t200\tno\n"
    "3\t1\tWorks\t300\tno\n"
    "3\t1\tOther\t999\tno\n";

struct ReferenceSettingsTest : WizardPageFixture {
  std::filesystem::path referenceFile;

  void SetUp() override {
    WizardPageFixture::SetUp();
    referenceFile = folder / "depts.tab";
    std::ofstream(referenceFile) << kReference;
    CImportManager::LoadAdaptersInfo(true);
    // The staff's fields typed as the reference's are.
    ASSERT_TRUE(manager->GetActionList()->GetAt(kDataSettingsStep)->Load());
  }
  // Chooses the reference file in the open dialog once it shows.
  void WhenOpenDialog() {
    QTimer::singleShot(0, [this] {
      QWidget* shown = QApplication::activeModalWidget();
      CWnd* dialog = shown ? CWnd::FromHandle(shown) : nullptr;
      if (!dialog || !dialog->GetDlgItem(IDC_FD_NAME)) return WhenOpenDialog();
      qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_FD_NAME)->GetSafeHwnd())->setText(QString::fromStdString(referenceFile.string()));
      qobject_cast<QToolButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
  }
  // Runs the command on one data-settings page once per entry of `cancels`, each time going through
  // the reference wizard with Next: on its data-settings page `onReferencePage` chooses the keys,
  // and Cancel or Finish ends it; `after` runs after each run.
  void RunCommand(const std::vector<bool>& cancels, const std::function<void(CWnd&)>& onReferencePage,
                  const std::function<void(int)>& after) {
    CInteractiveRun interactive;
    ShowStepPage<CDMDataSettings>(kDataSettingsStep, [&](CDMDataSettings& page, CNotingSheet& outer) {
      for (size_t run = 0; run < cancels.size(); ++run) {
        WhenOpenDialog();
        bool reached = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
          auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
          if (!sheet || sheet == &outer || !sheet->GetSafeHwnd()->isVisible() || ShownProgressWindow()) return;
          auto* referencePage = dynamic_cast<Ref*>(sheet->GetActivePage());
          if (referencePage) {
            reached = true;
            poll.stop();
            EXPECT_EQ(Narrow(referencePage->GetWindowText()), "Reference Data Wizard - Data Settings");
            onReferencePage(*referencePage);
          }
          const int button = !referencePage ? int(ID_WIZNEXT) : cancels[run] ? IDCANCEL : int(ID_WIZFINISH);
          qobject_cast<QAbstractButton*>(sheet->GetDlgItem(button)->GetSafeHwnd())->click();
        });
        poll.start(20);
        page.SendMessage(WM_COMMAND, CDMDataSettings::IDC_REFERENCE, 0);
        EXPECT_TRUE(reached) << "the reference wizard showed its data-settings page";
        after(int(run));
      }
    });
  }
  std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (const XPtr<XChFieldDef>& field : ProjectFields(project.get())) names.push_back(FieldName(field->GetId()));
    return names;
  }
  // Per staff record of the ids, the texts of the fields named.
  std::vector<std::string> Rows(const std::vector<std::string>& ids, const std::vector<const char*>& fields) {
    std::vector<LONG> columns;
    for (const char* name : fields) {
      LONG found = -1;
      for (const XPtr<XChFieldDef>& field : ProjectFields(project.get()))
        if (Narrow(NameOf(field.get())) == name) found = field->GetId();
      columns.push_back(found);
    }
    std::vector<std::string> rows;
    for (const std::string& id : ids) {
      XPtr<XIterator> persons;
      FirstScenario()->EnumPersons(&persons);
      for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
        XPtr<XChPerson> person(item.get());
        XPtr<XChFieldVal> value;
        if (!person->GetFieldVal(FieldId(u"id"), &value) || Narrow(GetFieldValText(value.get())) != id) continue;
        std::string row = id;
        for (LONG column : columns)
          row += "," + (column >= 0 && person->GetFieldVal(column, &value) ? Narrow(GetFieldValText(value.get())) : "?");
        rows.push_back(row);
      }
    }
    return rows;
  }
  XPtr<XChScenario> FirstScenario() {
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> first;
    return XPtr<XChScenario>(scenarios && scenarios->GetNext(&first) ? first.get() : nullptr);
  }
};

TEST_F(ReferenceSettingsTest, FinishJoinsTheFirstMatchOfTheChosenKeysCancelChangesNothingAndARunReplacesTheLast) {
  const std::vector<std::string> before = FieldNames();
  std::vector<std::string> sourceKeys, referenceKeys;
  RunCommand(
      {true, false, false},
      [&](CWnd& page) {
        sourceKeys = Entries(page, Ref::IDC_SOURCE_KEY);
        referenceKeys = Entries(page, Ref::IDC_REFERENCE_KEY);
        EXPECT_TRUE(Choose(page, Ref::IDC_SOURCE_KEY, FieldName(FieldId(u"id"))));
        EXPECT_TRUE(Choose(page, Ref::IDC_REFERENCE_KEY, "code"));
      },
      [&](int run) {
        SCOPED_TRACE(run);
        if (run == 0) {
          EXPECT_EQ(FieldNames(), before) << "Cancel joins nothing";
          EXPECT_EQ(sourceKeys, before) << "the import's fields in its order";
          EXPECT_EQ(std::count(referenceKeys.begin(), referenceKeys.end(), "isassistant"), 0) << "a special column is no key";
          EXPECT_EQ(std::count(referenceKeys.begin(), referenceKeys.end(), "code"), 1);
          return;
        }
        std::vector<std::string> joined = before;
        joined.insert(joined.end(), {"dept", "budget"});
        EXPECT_EQ(FieldNames(), joined) << "the key, the reference's reports-to and its special column stay out; a run replaces the last";
        EXPECT_EQ(Rows({"1", "2", "3", "4"}, {"dept", "budget"}),
                  (std::vector<std::string>{"1,Board,100", "2,Sales,200", "3,Works,300", "4,,"}))
            << "the first record of a code wins; a code of no reference record leaves the fields empty";
      });
}

TEST_F(ReferenceSettingsTest, TheManagerHoldsTheChosenKeysFromTheStartAndARenamedFieldKeepsItsPlaceAmongTheKeys) {
  std::vector<LONG> keys;
  std::vector<std::string> before, after;
  std::string chosen;
  RunCommand(
      {true},
      [&](CWnd& page) {
        auto* manager = dynamic_cast<CReferenceManager*>(dynamic_cast<CXWizardPage&>(page).GetAction()->GetManager());
        ASSERT_NE(manager, nullptr);
        keys.push_back(manager->GetSrcFldId());
        keys.push_back(manager->GetRefFldId());
        EXPECT_TRUE(Choose(page, Ref::IDC_SOURCE_KEY, FieldName(FieldId(u"last"))));
        EXPECT_TRUE(Choose(page, Ref::IDC_REFERENCE_KEY, "dept"));
        keys.push_back(manager->GetSrcFldId());
        before = Entries(page, Ref::IDC_REFERENCE_KEY);
        EXPECT_TRUE(Choose(page, Ref::IDC_SOURCE_FIELD, "dept"));
        Type(page, Ref::IDC_NAME, "division");
        after = Entries(page, Ref::IDC_REFERENCE_KEY);
        chosen = Chosen(page, Ref::IDC_REFERENCE_KEY);
      },
      [](int) {});
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], ProjectFields(project.get()).front()->GetId()) << "the first source field";
  EXPECT_GE(keys[1], 0) << "the first reference field";
  EXPECT_EQ(keys[2], FieldId(u"last"));
  std::vector<std::string> renamed = before;
  std::replace(renamed.begin(), renamed.end(), std::string("dept"), std::string("division"));
  EXPECT_EQ(after, renamed);
  EXPECT_EQ(chosen, "division") << "still the chosen key";
}

}  // namespace
}  // namespace reference_settings_test
