// The data-settings page over 40 staff records: the grid of the first records, renames, type and
// category changes, excluding and including, and the merge-fields dialog it opens.
#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <cctype>
#include <string>
#include <vector>

#include "WizardPageFixture.h"
#include "import/steps/CDataSettingsWA.h"
#include "platform/ui/ListCtrl.h"
#include "sheets/CSelectFormatDlg.h"
#include "wizard/CDMDataSettings.h"
#include "wizard/CDMMergeData.h"

namespace {

using Page = CDMDataSettings;
constexpr int kDataSettingsStep = 1;

struct DataSettingsPageTest : WizardPageFixture {
  void Show(const std::function<void(Page&, CNotingSheet&)>& during) { ShowStepPage<Page>(kDataSettingsStep, during); }
  CDataSettingsWA* Action() { return dynamic_cast<CDataSettingsWA*>(manager->GetActionList()->GetAt(kDataSettingsStep)); }
};

CListCtrl Grid(Page& page) { return CListCtrl(Widget(page, Page::IDC_GRID)); }

// Answers the type-change warning that opens next and notes its text.
void AnswerTypeWarning(UINT answer, std::string& text) {
  QTimer::singleShot(0, [answer, &text] {
    auto* warning = dynamic_cast<CSelectFormatDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(warning, nullptr);
    text = Narrow(warning->GetDlgItem(CSelectFormatDlg::IDC_TEXT)->GetWindowText());
    warning->SendMessage(WM_COMMAND, answer, 0);
  });
}

// The grid column headed so, or -1.
int ColumnHeaded(Page& page, const std::string& heading) {
  CListCtrl grid = Grid(page);
  for (int column = 0; column < grid.GetColumnCount(); ++column)
    if (Narrow(grid.GetColumnHeading(column)) == heading) return column;
  return -1;
}

TEST_F(DataSettingsPageTest, TheGridShowsTheFirstRecordsAndTheBoxTheSourcesColumns) {
  Show([&](Page& page, CNotingSheet& sheet) {
    CListCtrl grid = Grid(page);
    EXPECT_EQ(grid.GetItemCount(), Page::kPreviewRows) << "25 of 40 records";
    ASSERT_EQ(grid.GetColumnCount(), FieldCount());
    const int last = ColumnHeaded(page, FieldName(FieldId(u"last")));
    ASSERT_GE(last, 0);
    EXPECT_EQ(Narrow(grid.GetItemText(24, last)), "Smith25");
    auto* fields = qobject_cast<QComboBox*>(Widget(page, Page::IDC_SOURCE_FIELD));
    ASSERT_EQ(fields->count(), FieldCount());
    EXPECT_NE(fields->findText("home page"), -1) << "the source's own name";
    EXPECT_EQ(fields->currentIndex(), 0);
    EXPECT_TRUE(sheet.forwardEnabled);
    EXPECT_FALSE(Widget(page, Page::IDC_REFERENCE)->isVisible());
  });
}

TEST_F(DataSettingsPageTest, ANameIsTakenUnlessItIsEmptyOrAnotherFieldsExactName) {
  const LONG first = FieldId(u"first");
  const std::string last = FieldName(FieldId(u"last"));
  const struct {
    std::string typed, kept, shown;  // the field's name afterwards and the edit's text
  } cases[] = {{last, FieldName(first), last}, {"", FieldName(first), FieldName(first)}, {"FIRST", "FIRST", "FIRST"}};
  Show([&](Page& page, CNotingSheet&) {
    ASSERT_TRUE(Choose(page, Page::IDC_SOURCE_FIELD, "first"));
    for (const auto& row : cases) {
      SCOPED_TRACE(row.typed);
      Type(page, Page::IDC_NAME, row.typed);
      EXPECT_EQ(FieldName(first), row.kept);
      EXPECT_EQ(Text(page, Page::IDC_NAME), row.shown);
      EXPECT_NE(ColumnHeaded(page, row.kept), -1);
    }
  });
  EXPECT_EQ(FieldName(FieldId(u"last")), last) << "the other field keeps its name";
}

TEST_F(DataSettingsPageTest, ATypeChangesTheSchemaOnlyWhenItsBaseKindDiffers) {
  Show([&](Page& page, CNotingSheet&) {
    ASSERT_TRUE(Choose(page, Page::IDC_SOURCE_FIELD, "salary"));
    ASSERT_EQ(Schema(FieldId(u"salary")), 2563) << "read as money";
    EXPECT_EQ(Chosen(page, Page::IDC_TYPE), "Number");
    EXPECT_EQ(Chosen(page, Page::IDC_CATEGORY), "Money");
    auto* categories = qobject_cast<QComboBox*>(Widget(page, Page::IDC_CATEGORY));
    std::vector<std::string> listed;
    for (int i = 0; i < categories->count(); ++i) listed.push_back(categories->itemText(i).toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"Money", "Number", "Percentage"})) << "a sorted box";
    EXPECT_FALSE(Enabled(page, Page::IDC_HYPERLINKED));
    ASSERT_TRUE(Choose(page, Page::IDC_TYPE, "Text"));
    ASSERT_TRUE(Choose(page, Page::IDC_TYPE, "Number"));
    EXPECT_EQ(Schema(FieldId(u"salary")), 2308);
    EXPECT_EQ(Chosen(page, Page::IDC_CATEGORY), "Number");
    ASSERT_TRUE(Choose(page, Page::IDC_CATEGORY, "Money"));
    EXPECT_EQ(Schema(FieldId(u"salary")), 2563);

    ASSERT_TRUE(Choose(page, Page::IDC_SOURCE_FIELD, "home page"));
    if (!Checked(page, Page::IDC_HYPERLINKED)) Click(page, Page::IDC_HYPERLINKED);
    ASSERT_TRUE(Action()->IsHyperlinked(FieldId(u"home page")));
    std::string warning;
    AnswerTypeWarning(IDOK, warning);
    ASSERT_TRUE(Choose(page, Page::IDC_TYPE, "Date"));
    EXPECT_NE(warning.find("does not match the type detected"), std::string::npos) << "links are no dates";
    EXPECT_FALSE(Action()->IsHyperlinked(FieldId(u"home page"))) << "a date is no link";
    EXPECT_FALSE(Checked(page, Page::IDC_HYPERLINKED));
    EXPECT_FALSE(Enabled(page, Page::IDC_HYPERLINKED));
  });
}

// Cancel on the warning keeps the field's type, and the page shows it again.
TEST_F(DataSettingsPageTest, CancelOnTheTypeWarningKeepsTheType) {
  const LONG last = FieldId(u"last");
  const int32_t before = Schema(last);
  std::string kept, warning;
  Show([&](Page& page, CNotingSheet&) {
    ASSERT_TRUE(Choose(page, Page::IDC_SOURCE_FIELD, "last"));
    kept = Chosen(page, Page::IDC_TYPE);
    AnswerTypeWarning(IDCANCEL, warning);
    ASSERT_TRUE(Choose(page, Page::IDC_TYPE, "Date"));
    EXPECT_EQ(Chosen(page, Page::IDC_TYPE), kept);
  });
  EXPECT_FALSE(warning.empty());
  EXPECT_EQ(Schema(last), before);
}

TEST_F(DataSettingsPageTest, ExcludingEveryFieldStopsTheWizardUntilOneIsIncluded) {
  Show([&](Page& page, CNotingSheet& sheet) {
    auto* fields = qobject_cast<QComboBox*>(Widget(page, Page::IDC_SOURCE_FIELD));
    for (int i = 0; i < fields->count(); ++i) {
      fields->setCurrentIndex(i);
      if (!Checked(page, Page::IDC_EXCLUDE)) Click(page, Page::IDC_EXCLUDE);
      EXPECT_FALSE(Enabled(page, Page::IDC_NAME));
    }
    EXPECT_FALSE(sheet.forwardEnabled);
    Click(page, Page::IDC_INCLUDE_ALL);
    EXPECT_TRUE(sheet.forwardEnabled);
    EXPECT_EQ(sheet.forwardMask, kStepNext | kStepLast | kStepFinish);
    EXPECT_TRUE(Enabled(page, Page::IDC_NAME));
    EXPECT_FALSE(Action()->IsNotImported(FieldId(u"id")));
  });
}

// The ids of the From list's entries of these texts, selected.
void Select(CWnd& dialog, int list, const std::vector<std::string>& texts) {
  auto* widget = qobject_cast<QListWidget*>(Widget(dialog, list));
  widget->clearSelection();
  for (const std::string& text : texts)
    for (QListWidgetItem* item : widget->findItems(QString::fromStdString(text), Qt::MatchExactly)) item->setSelected(true);
}

// Merges the fields under the name in the open dialog.
void Merge(CWnd& dialog, const std::vector<std::string>& fields, const std::string& name) {
  Select(dialog, CDMMergeData::IDC_FROM, fields);
  Click(dialog, CDMMergeData::IDC_ADD);
  qobject_cast<QLineEdit*>(Widget(dialog, CDMMergeData::IDC_NEW_NAME))->setText(QString::fromStdString(name));
  Click(dialog, CDMMergeData::IDC_MERGE);
}

TEST_F(DataSettingsPageTest, MergedFieldsJoinTheirValuesByOneBlankAndCancelUndoesTheMerges) {
  const int fieldsBefore = FieldCount();
  const char16_t* const merged[] = {u"id", u"first", u"middle", u"last"};
  Show([&](Page& page, CNotingSheet&) {
    std::vector<bool> excludedBefore;
    for (const char16_t* name : merged) excludedBefore.push_back(Action()->IsNotImported(FieldId(name)));
    WhenShown("Merge Fields", [&](CWnd& dialog) {
      Select(dialog, CDMMergeData::IDC_FROM, {"first"});
      Click(dialog, CDMMergeData::IDC_ADD);
      EXPECT_FALSE(Enabled(dialog, CDMMergeData::IDC_MERGE)) << "one field is no merge";
      Select(dialog, CDMMergeData::IDC_FROM, {"middle", "last"});
      Click(dialog, CDMMergeData::IDC_ADD);
      EXPECT_TRUE(Enabled(dialog, CDMMergeData::IDC_MERGE));
      qobject_cast<QLineEdit*>(Widget(dialog, CDMMergeData::IDC_NEW_NAME))->setText("Full Name");
      Click(dialog, CDMMergeData::IDC_MERGE);
      const LONG full = manager->GetOrigNameFieldId(u"full name");
      ASSERT_GT(full, 0);
      EXPECT_EQ(Narrow(CListCtrl(Widget(dialog, CDMMergeData::IDC_PREVIEW)).GetItemText(0, FieldCount() - 1)), "Ann1 Smith1");
      EXPECT_TRUE(Action()->IsNotImported(FieldId(u"first"))) << "the old columns are excluded";
      Merge(dialog, {"id", "last"}, "Key");
      EXPECT_EQ(FieldCount(), fieldsBefore + 2);
      Click(dialog, IDCANCEL);
    });
    Click(page, Page::IDC_MERGE);
    EXPECT_EQ(FieldCount(), fieldsBefore);
    EXPECT_EQ(Grid(page).GetColumnCount(), fieldsBefore);
    std::vector<bool> excludedAfter;
    for (const char16_t* name : merged) excludedAfter.push_back(Action()->IsNotImported(FieldId(name)));
    EXPECT_EQ(excludedAfter, excludedBefore);
    EXPECT_TRUE(Action()->GetMerges().empty()) << "nothing of the run is stored";
  });
}

TEST_F(DataSettingsPageTest, ANewColumnNeedsANameNoFieldHasExactly) {
  const std::string last = FieldName(FieldId(u"last"));
  std::string upper = last;
  for (char& c : upper) c = char(std::toupper(c));
  const struct {
    std::string name;
    const char* box;  // the message shown, null for a merge
  } cases[] = {{"", "Column name is empty"}, {last, "Column name is already used."}, {upper, nullptr}};
  Show([&](Page& page, CNotingSheet&) {
    WhenShown("Merge Fields", [&](CWnd& dialog) {
      for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        const int before = FieldCount();
        Merge(dialog, {"first", "last"}, row.name);
        EXPECT_EQ(boxes, row.box ? std::vector<std::string>{row.box} : std::vector<std::string>{});
        EXPECT_EQ(FieldCount(), before + (row.box ? 0 : 1));
        Select(dialog, CDMMergeData::IDC_TO, {"first", "last"});
        Click(dialog, CDMMergeData::IDC_REMOVE);
      }
      Click(dialog, IDOK);
    });
    Click(page, Page::IDC_MERGE);
    EXPECT_EQ(Action()->GetMerges().size(), 1u) << "OK keeps the merge";
  });
}

}  // namespace
