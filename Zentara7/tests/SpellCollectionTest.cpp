// The texts a chart window hands to a spell check, by the choices of the spelling settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <set>

#include "ChartWindowFixture.h"
#include "WordBridge/WordBridge.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "document/ZTEditSelection.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "spelling/ISpellChecker.h"
#include "view/SpellDialog.h"
#include "spelling/ISpellInfo.h"
#include "spelling/SpellItem.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"

namespace chartwin {
namespace {

struct CCollected {
  vlx::XObj* object;
  std::u16string text;
  LONG flag;
  LONG kind;  // -1: no item
};

class CRecordingSink : public ISpellChecker {
public:
  ~CRecordingSink() override { Release(); }
  void AddText(vlx::XObj* object, const CString& text, CSpellItem* item, LONG flag) override {
    texts.push_back({object, text.str(), flag, item ? item->kind : -1});
    delete item;
  }
  bool Check() override { return true; }
  void Release() override {
    for (CCollected& text : texts) text.object->Release();
    texts.clear();
  }
  std::vector<CCollected> texts;
};

struct CChoices : ISpellInfo {
  bool IsFieldChecked(LONG id) const override { return !rejected.count(id); }
  bool IncludeTexts() const override { return includeTexts; }
  LONG GetScope() const override { return scope; }
  std::set<LONG> rejected;
  bool includeTexts = true;
  LONG scope = kActiveSubChart;
};

size_t Count(const std::vector<CCollected>& texts, LONG flag) {
  return std::count_if(texts.begin(), texts.end(), [flag](const CCollected& text) { return text.flag == flag; });
}

std::vector<CCollected> Collect(CZentaraView* view, const CChoices& choices) {
  CRecordingSink sink;
  view->CollectSpellTexts(&sink, const_cast<CChoices*>(&choices));
  std::vector<CCollected> texts = sink.texts;
  for (CCollected& text : texts) text.object->AddRef();  // kept past the sink
  return texts;
}

void ReleaseAll(std::vector<CCollected>& texts) {
  for (CCollected& text : texts) text.object->Release();
  texts.clear();
}

LONG FieldId(const CCollected& text) {
  auto* field = dynamic_cast<XChField*>(text.object);
  return field ? field->GetId() : -1;
}

TEST_F(ChartWindowTest, TheChoicesDecideWhichTextsAreCollected) {
  CZentaraView* view = Open();
  // A title as the master page shows it, read in the second title pass.
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(0, &title) && title);
  CSpellItem master;
  master.kind = CSpellItem::kSecondTitlePass;
  view->ReplaceSpellText(title.get(), u"Master page title", &master);

  CChoices choices;
  std::vector<CCollected> all = Collect(view, choices);
  // Titles of the first pass, then those of the second, then free texts, then the fields.
  std::vector<std::pair<LONG, LONG>> order;
  for (const CCollected& text : all)
    if (order.empty() || order.back() != std::make_pair(text.flag, text.kind)) order.push_back({text.flag, text.kind});
  const std::vector<std::pair<LONG, LONG>> expected = {{1, 0}, {1, CSpellItem::kSecondTitlePass}, {1, 0}, {0, -1}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(all[0].text, u"Example Corporation\r\nOrganisation chart");
  const size_t fields = Count(all, 0);
  ASSERT_GT(fields, 10u);
  const std::vector<CZTBox*> boxes = Boxes(view);
  ASSERT_GE(boxes.size(), 3u);

  struct Case {
    const char* name;
    LONG scope;
    bool includeTexts;
    int selectedBoxes;
    bool rejectFirstField;
  };
  const Case cases[] = {
      {"active sub-chart without texts", ISpellInfo::kActiveSubChart, false, 0, false},
      {"entire chart", ISpellInfo::kEntireChart, true, 0, false},
      {"selection", ISpellInfo::kSelection, true, 2, false},
      {"empty selection", ISpellInfo::kSelection, true, 0, false},
      {"a rejected field", ISpellInfo::kActiveSubChart, true, 0, true},
  };
  const LONG firstField = FieldId(*std::find_if(all.begin(), all.end(), [](const CCollected& t) { return t.flag == 0; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->ClearSelection(false, false);
    CZTElementList selected(false);
    for (int i = 0; i < c.selectedBoxes; ++i) selected.AddTail(boxes[i]);
    if (c.selectedBoxes) view->SelectElements(selected, true);
    CChoices these;
    these.scope = c.scope;
    these.includeTexts = c.includeTexts;
    if (c.rejectFirstField) these.rejected.insert(firstField);
    std::vector<CCollected> texts = Collect(view, these);
    const bool titles = c.includeTexts && c.scope != ISpellInfo::kSelection;
    EXPECT_EQ(Count(texts, 1), titles ? Count(all, 1) : 0u);
    if (c.rejectFirstField) {
      EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [&](const CCollected& t) { return t.flag == 0 && FieldId(t) == firstField; }));
      EXPECT_LT(Count(texts, 0), fields);
    } else if (c.selectedBoxes) {
      for (const CCollected& text : texts) {
        XPtr<XChPosition> box;
        ASSERT_TRUE(dynamic_cast<XChField*>(text.object)->GetBox(&box));
        EXPECT_TRUE(box.get() == boxes[0]->GetXPosition() || box.get() == boxes[1]->GetXPosition());
      }
      EXPECT_GT(Count(texts, 0), 0u);
    } else if (c.scope == ISpellInfo::kEntireChart) {
      EXPECT_GE(Count(texts, 0), fields);
    } else {
      EXPECT_EQ(Count(texts, 0), fields);
    }
    ReleaseAll(texts);
  }
  ReleaseAll(all);
}

// Runs the script on the dialog that opens next; it closes the dialog itself.
void OnNextDialog(const std::function<void(CDialog&)>& script) {
  QTimer::singleShot(0, [script] {
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(dialog, nullptr);
    script(*dialog);
    if (dialog->GetSafeHwnd() && dialog->GetSafeHwnd()->isVisible()) dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
}

bool IsChecked(CDialog& dialog, int id) { return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
void SetChecked(CDialog& dialog, int id, bool on) {
  CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// The installed English dictionary, and a word list of the test's own.
class CEnglishSpelling {
public:
  CEnglishSpelling() {
    for (const char* name : {"DICPATH", "LC_ALL", "LC_MESSAGES", "LANG", "XDG_CONFIG_HOME"}) {
      const char* value = getenv(name);
      m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      unsetenv(name);
    }
    setenv("LANG", "en_US.UTF-8", 1);
    m_config = std::filesystem::temp_directory_path() / ("zt-spell-" + std::to_string(getpid()));
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
  }
  ~CEnglishSpelling() {
    for (auto& [name, value] : m_saved) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::filesystem::remove_all(m_config);
  }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
  std::filesystem::path m_config;
};

std::u16string TitleText(XChSubTitle* title) {
  XVariant text;
  title->GetPlainText(text, false);
  return text.GetText();
}

TEST_F(ChartWindowTest, SpellCheckCorrectsABoxAndATitleInStepsThatUndoAndKeepsItsChoices) {
  ASSERT_TRUE(std::filesystem::exists("/usr/share/hunspell/en_US.dic")) << "hunspell-en-us is not installed";
  CEnglishSpelling english;
  CZentaraView* view = Open();
  XChField* field = Boxes(view).front()->GetFirstField()->GetXField();
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(field && subChart->GetSubTitle(0, &title) && title);
  view->ReplaceSpellText(field, u"Managr", nullptr);
  view->ReplaceSpellText(title.get(), u"Anual report", nullptr);
  XProject* project = document->GetXProject();
  const int steps = UndoCount(project);
  EXPECT_TRUE(StateIn(view, 335).enabled);

  int listed = 0;
  OnNextDialog([&](CDialog& dialog) {
    EXPECT_FALSE(IsChecked(dialog, CSpellDialog::IDC_INCLUDE_TEXTS));
    SetChecked(dialog, CSpellDialog::IDC_INCLUDE_TEXTS, true);
    SetChecked(dialog, CSpellDialog::IDC_ENTIRE_CHART, false);
    SetChecked(dialog, CSpellDialog::IDC_SELECTION, false);
    SetChecked(dialog, CSpellDialog::IDC_ACTIVE_SUBCHART, true);
    CCheckListBox fields(dialog.GetDlgItem(CSpellDialog::IDC_FIELDS)->GetSafeHwnd());
    listed = fields.GetCount();
    for (int index = 0; index < fields.GetCount(); ++index) fields.SetCheck(index, 1);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  std::vector<CString> asked;
  std::vector<std::vector<CString>> suggestions;
  CSpellWindowScript window([&](const CSpellQuestion& question, CString& replacement) {
    const CString word = question.text.Mid(question.start, question.length);
    asked.push_back(word);
    suggestions.push_back(question.suggestions);
    if (word == u"Managr") return replacement = u"Manager", SpellAnswer::Change;
    if (word == u"Anual") return replacement = u"Annual", SpellAnswer::Change;
    return SpellAnswer::IgnoreAll;
  });
  doctest::CShownBoxes boxes;
  Run(view, 335);
  Pump();
  ASSERT_GT(listed, 0);
  // Titles first, then the boxes.
  const auto anual = std::find(asked.begin(), asked.end(), CString(u"Anual"));
  const auto managr = std::find(asked.begin(), asked.end(), CString(u"Managr"));
  ASSERT_TRUE(anual != asked.end() && managr != asked.end());
  EXPECT_LT(anual, managr);
  const std::vector<CString>& offered = suggestions[managr - asked.begin()];
  EXPECT_NE(std::find(offered.begin(), offered.end(), CString(u"Manager")), offered.end());
  EXPECT_TRUE(boxes.Shown("Spell check is complete."));
  EXPECT_EQ(FieldText(field), u"Manager");
  EXPECT_EQ(TitleText(title.get()), u"Annual report");
  EXPECT_EQ(UndoCount(project), steps + 2);
  EXPECT_EQ(LastStep(project), u"Replace text on spelling");
  ASSERT_TRUE(document->GetModel().Undo());
  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(FieldText(field), u"Managr");
  EXPECT_EQ(TitleText(title.get()), u"Anual report");

  // The next run starts from the choices of this one.
  bool includeTexts = false, activeSubChart = false;
  int checked = 0;
  OnNextDialog([&](CDialog& dialog) {
    includeTexts = IsChecked(dialog, CSpellDialog::IDC_INCLUDE_TEXTS);
    activeSubChart = IsChecked(dialog, CSpellDialog::IDC_ACTIVE_SUBCHART);
    CCheckListBox fields(dialog.GetDlgItem(CSpellDialog::IDC_FIELDS)->GetSafeHwnd());
    for (int index = 0; index < fields.GetCount(); ++index) checked += fields.GetCheck(index);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  boxes.texts.clear();
  Run(view, 335);
  Pump();
  EXPECT_TRUE(includeTexts && activeSubChart);
  EXPECT_EQ(checked, listed);
  // Cancelled: nothing is checked and nothing is said.
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(FieldText(field), u"Managr");
}

TEST_F(ChartWindowTest, WithoutADictionaryTheCheckSaysSoAndChangesNothing) {
  CEnglishSpelling english;
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / ("zt-nodict-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  setenv("DICPATH", empty.c_str(), 1);
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  const int steps = UndoCount(project);
  OnNextDialog([&](CDialog& dialog) {
    SetChecked(dialog, CSpellDialog::IDC_INCLUDE_TEXTS, true);
    CCheckListBox fields(dialog.GetDlgItem(CSpellDialog::IDC_FIELDS)->GetSafeHwnd());
    for (int index = 0; index < fields.GetCount(); ++index) fields.SetCheck(index, 1);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  int asked = 0;
  CSpellWindowScript window([&](const CSpellQuestion&, CString&) {
    ++asked;
    return SpellAnswer::Change;
  });
  doctest::CShownBoxes boxes;
  Run(view, 335);
  Pump();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(boxes.Shown("Cannot proceed spell checking."));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(UndoCount(project), steps);
  std::filesystem::remove_all(empty);
}

TEST_F(ChartWindowTest, SpellingProposesTheSelectionOnlyWhenItHoldsBoxesWithTheirMarksShown) {
  CZentaraView* view = Open();
  const std::vector<CZTBox*> boxes = Boxes(view);
  struct Case {
    const char* name;
    int selectedBoxes;
    bool marksShown;
    bool selectionEnabled, selectionChecked;
  };
  const Case cases[] = {
      {"nothing selected", 0, true, false, false},
      {"boxes with their marks", 2, true, true, true},
      {"boxes without their marks", 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->ClearSelection(false, false);
    CZTElementList selected(false);
    for (int i = 0; i < c.selectedBoxes; ++i) selected.AddTail(boxes[i]);
    if (c.selectedBoxes) view->SelectElements(selected, true);
    view->GetEditSelection()->ShowSelection(c.marksShown);
    bool enabled = false, selection = false, active = false;
    OnNextDialog([&](CDialog& dialog) {
      enabled = dialog.GetDlgItem(CSpellDialog::IDC_SELECTION)->IsWindowEnabled() != FALSE;
      selection = IsChecked(dialog, CSpellDialog::IDC_SELECTION);
      active = IsChecked(dialog, CSpellDialog::IDC_ACTIVE_SUBCHART);
      dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CSpellDialog(document->GetXProject(), view->GetEditSelection(), view).DoModal();
    EXPECT_EQ(enabled, c.selectionEnabled);
    EXPECT_EQ(selection, c.selectionChecked);
    EXPECT_EQ(active, !c.selectionChecked);
  }
  view->GetEditSelection()->ShowSelection(true);
}

}  // namespace
}  // namespace chartwin
