// The sheets and dialogs that other libraries' sheets ask the document to open.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "DocumentFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "document/ModelProperties.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "sheets/ApplyDottedLine.h"
#include "sheets/IXPropEvent.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace doctest {
namespace {

// The format sheet's "Apply to:" group and the font page's style box.
constexpr int kScopeGroup = 1263, kFontStyle = 4065;

// Runs the script on the modal window that opens next; Cancel ends it if the script left it open.
void OnNextModal(const std::function<void(CWnd&)>& script) {
  QTimer::singleShot(0, [script] {
    CWnd* modal = CWnd::FromHandle(QApplication::activeModalWidget());
    ASSERT_NE(modal, nullptr);
    script(*modal);
    if (modal->GetSafeHwnd() && modal->GetSafeHwnd()->isVisible()) modal->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
}

struct CNotingSink : IXPropEvent {
  bool onApply(CStdPropList* list, EApplyMode) override {
    XProperty* property = list->Find(XP_TEXT);
    auto* text = dynamic_cast<CTextStyle*>(property);
    weights.push_back(text && (property->GetMembers() & CTextStyle::M_WEIGHT) ? text->font.lfWeight : -1);
    return true;
  }
  EPropEventType GetType() override { return 0; }
  std::vector<LONG> weights;
};

// The duplicates dialog's applier; it only notes that the dialog asked it.
struct CNotedApplier : IApplyDottedLine {
  void InitKeyControls(CComboBox*, CButton*, CButton*) override { asked = true; }
  void Apply(LONG, bool, LONG, LONG, LONG) override {}
  bool CanAutoUpdate(LONG) override { return false; }
  LONG FillShowFieldCombo(CComboBox*, bool) override { return 1; }
  void FillFormatProperties(CStdPropList*) override {}
  bool asked = false;
};

TEST_F(DocumentTest, TheSheetsCalledBackAreTheWizardLibrarysFormatSheetAndDuplicatesDialog) {
  const auto document = NewDocument();
  CNotingSink sink;
  CStdPropList list;
  list.SetEvent(&sink);
  CTextStyle text(CTextStyle::kAllMembers);
  text.SetFaceName(u"Liberation Sans");
  text.font.lfHeight = 10;
  text.font.lfWeight = 400;
  list.Add(MakeProperty(XP_TEXT, text).get());

  std::vector<CString> titles;
  bool scope = true;
  OnNextModal([&](CWnd& modal) {
    auto& sheet = dynamic_cast<CPropertySheet&>(modal);
    for (int i = 0; i < sheet.GetPageCount(); ++i) titles.push_back(sheet.GetPage(i)->GetWindowText());
    scope = sheet.GetDlgItem(kScopeGroup) != nullptr;
    sheet.GetPage(0)->GetDlgItem(kFontStyle)->SetWindowText(u"Bold");
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(document->runPropSheet(&list, nullptr, 0), IDOK);
  EXPECT_EQ(titles, (std::vector<CString>{u"Font", u"Alignment"}));
  EXPECT_FALSE(scope);
  EXPECT_EQ(sink.weights, std::vector<LONG>{700});

  OnNextModal([](CWnd&) {});
  EXPECT_EQ(document->runPropSheet(&list, nullptr, 0), IDCANCEL);
  EXPECT_EQ(sink.weights.size(), 1u);
  list.ClearEvent();

  CNotedApplier applier;
  CString caption;
  OnNextModal([&](CWnd& modal) { caption = modal.GetWindowText(); });
  document->ShowDottedLineDialog(&applier);
  EXPECT_EQ(caption, u"Duplicates");
  EXPECT_TRUE(applier.asked);
}

// The duplicates dialog's settings take effect: in every chart, the boxes of one value of the
// dotted-line field form one ring.
TEST_F(DocumentTest, DottedLineSettingsLinkTheBoxesOfEveryChartInOneStep) {
  const auto document = NewDocument();
  XProject* project = document->GetXProject();
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart));
  XPtr<XChFieldDef> team;
  project->CreateFieldDef(&team, -1);
  ASSERT_TRUE(team);
  CFieldDefStyle field(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  field.schema = efsGeneral;
  field.owner = efoPosition;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, field).get(), team.get()));
  XPtr<XChPosition> top = TopBox(chart.get());
  for (const char16_t* value : {u"Red", u"Blue", u"Red", u""}) {
    XPtr<XChPosition> box;
    XPtr<XChField> shown;
    XPtr<XChFieldVal> held;
    ASSERT_TRUE(top->InsertSubordinate(&box, -1, true) && box->GetField(team->GetId(), &shown) &&
                shown->GetFieldVal(&held));
    project->ExecuteCommand(XCommand(value, static_cast<vlx::XObj*>(held.get())));
  }
  XPtr<XChScenario> scenario;
  XPtr<XChart> copy;
  ASSERT_TRUE(chart->GetScenario(&scenario) >= 0 && scenario);
  ASSERT_GE(scenario->CreateChart(&copy, chart.get(), nullptr, u"Copy", false), 0);
  // The project leaves its dotted lines as they are until asked.
  CProjectStyle manual(CProjectStyle::M_PROJECT_FLAG14);
  manual.projectFlag14 = 0;
  project->ExecuteCommand(XCommand(MakeProperty(XP_PROJECT, manual).get(), static_cast<vlx::XObj*>(project)));
  CFieldDefStyle marked(CFieldDefStyle::M_FLAG4);
  marked.flags = 0x10;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, marked).get(), team.get()));
  project->ClearUndoHistory(true, true);

  // Each box's next in its ring, as its place below the top box (-1: in none).
  const auto rings = [](XChart* of) {
    std::vector<XPtr<XChPosition>> boxes;
    XPtr<XIterator> children;
    TopBox(of)->EnumChildren(&children);
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) boxes.emplace_back(item.get());
    std::vector<int> next;
    for (const XPtr<XChPosition>& box : boxes) {
      XPtr<XChPosition> to;
      const auto at = box->GetNextDotted(&to, nullptr) ? std::find(boxes.begin(), boxes.end(), to.get()) : boxes.end();
      next.push_back(at == boxes.end() ? -1 : int(at - boxes.begin()));
    }
    return next;
  };
  const std::vector<int> none{-1, -1, -1, -1}, reds{2, -1, 0, -1};
  ASSERT_EQ(rings(chart.get()), none);
  ASSERT_EQ(rings(copy.get()), none);

  document->ApplyDotLine();
  EXPECT_EQ(rings(chart.get()), reds);
  EXPECT_EQ(rings(copy.get()), reds);
  EXPECT_EQ(UndoCount(project), 1);
  EXPECT_EQ(LastStep(project), u"Duplicate");
  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(rings(chart.get()), none);
  EXPECT_EQ(rings(copy.get()), none);
}

}  // namespace
}  // namespace doctest
