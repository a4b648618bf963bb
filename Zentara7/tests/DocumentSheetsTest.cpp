// The sheets and dialogs that other libraries' sheets ask the document to open.
#include <algorithm>

#include "DocumentFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/view/CZTView.h"
#include "document/ModelProperties.h"
#include "platform/ui/Frame.h"
#include "sheets/WizardSheets.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace doctest {
namespace {

// The wizard library's entries as the document calls them; each answers 1 (OK).
class CRecordingSheets : public IWizardSheets {
public:
  CRecordingSheets() { Set(this); }
  ~CRecordingSheets() { Set(nullptr); }

  int DoXPropSheetModal(CStdPropList* list, CWnd* parent, UINT start, UINT caption, IPropPreview* preview,
                        ControllerType controller, bool, bool fullBox) override {
    calls.push_back({"list sheet", list, parent, start, caption, preview != nullptr, controller, false, fullBox});
    return 1;
  }
  int DoXPropSheetModal(CXPropInfo* info, IXPropSelector* selector, CWnd* parent, UINT start, UINT caption,
                        IPropPreview* preview, ControllerType controller, bool textOnly, bool, CStdPropList* baseList,
                        XProject* project) override {
    calls.push_back({"info sheet", info, parent, start, caption, preview != nullptr || selector != nullptr, controller,
                     textOnly, false, baseList, project});
    return 1;
  }
  int DoXDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT start, XProject* project) override {
    calls.push_back({"property dialog", list, parent, start, UINT(kind), false, 0, false, false, nullptr, project});
    return 1;
  }
  int DoXFormulasPropSheet(XProperty* property, CWnd* parent, XProject* project, IConstantEdit* constants) override {
    calls.push_back({"formulas", property, parent, 0, 0, false, 0, false, false, constants, project});
    return 1;
  }
  int DoDottedLineSetup(IApplyDottedLine* applier) override {
    calls.push_back({"duplicates", applier});
    return 1;
  }

  struct Call {
    std::string what;
    const void* first = nullptr;
    CWnd* parent = nullptr;
    UINT start = 0;
    UINT caption = 0;
    bool extras = false;
    int controller = 0;
    bool firstFlag = false;
    bool secondFlag = false;
    const void* last = nullptr;
    XProject* project = nullptr;
  };
  std::vector<Call> calls;
};

template <class T>
T* Fake(uintptr_t address) {
  return reinterpret_cast<T*>(address);
}

TEST_F(DocumentTest, TheSheetsCalledBackOpenOverTheDocumentsProject) {
  const auto document = NewDocument();
  // Without the wizard library nothing is shown.
  EXPECT_EQ(document->runPropSheet(nullptr, nullptr, 0), 2);
  EXPECT_EQ(document->runDialogBasedProperty(nullptr, EXProperty(12), nullptr, 0), 2);

  CRecordingSheets sheets;
  CWnd parent;
  auto* list = Fake<CStdPropList>(0x1000);
  auto* info = Fake<CXPropInfo>(0x2000);
  EXPECT_EQ(document->runPropSheet(list, &parent, 3), 1);
  EXPECT_EQ(document->runFullPropSheet(info, &parent, 4, list), 1);
  EXPECT_EQ(document->runDialogBasedProperty(list, EXProperty(12), &parent, 0), 1);
  document->ShowDottedLineDialog(Fake<IApplyDottedLine>(0x3000));
  ASSERT_EQ(sheets.calls.size(), 4u);
  const auto& sheet = sheets.calls[0];
  EXPECT_EQ(sheet.what, "list sheet");
  EXPECT_EQ(sheet.first, list);
  EXPECT_EQ(sheet.parent, &parent);
  EXPECT_EQ(sheet.start, 3u);
  EXPECT_EQ(sheet.caption, 0u);
  EXPECT_FALSE(sheet.extras || sheet.controller || sheet.secondFlag);
  const auto& full = sheets.calls[1];
  EXPECT_EQ(full.what, "info sheet");
  EXPECT_EQ(full.first, info);
  EXPECT_EQ(full.start, 4u);
  EXPECT_FALSE(full.extras || full.controller);
  EXPECT_TRUE(full.firstFlag);
  EXPECT_EQ(full.last, list);
  EXPECT_EQ(full.project, nullptr);
  const auto& dialog = sheets.calls[2];
  EXPECT_EQ(dialog.what, "property dialog");
  EXPECT_EQ(dialog.caption, 12u);
  EXPECT_EQ(dialog.project, document->GetXProject());
  EXPECT_EQ(sheets.calls[3].what, "duplicates");
  EXPECT_EQ(sheets.calls[3].first, Fake<IApplyDottedLine>(0x3000));
}

TEST_F(DocumentTest, TheFormulaSheetOpensOnlyForTheDocumentOfTheActiveChartView) {
  const auto document = NewDocument();
  const auto other = NewDocument();
  CRecordingSheets sheets;
  auto* property = Fake<XProperty>(0x1000);
  // No active view.
  EXPECT_EQ(document->runFormulasSheet(property, nullptr), 2);

  const CRect rect(0, 0, 400, 300);
  CMDIFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, u"Main", 0, rect, nullptr, 0));
  app.m_pMainWnd = &main;
  CMDIChildWnd child;
  ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD, rect, &main, 1));
  CZTView view;
  ASSERT_TRUE(view.CreateView(&child, rect));
  child.SetActiveView(&view);
  main.MDIActivate(&child);
  other->AddView(&view);
  // The active view shows another document.
  EXPECT_EQ(document->runFormulasSheet(property, nullptr), 2);
  EXPECT_TRUE(sheets.calls.empty());

  other->RemoveView(&view);
  document->AddView(&view);
  CWnd parent;
  EXPECT_EQ(document->runFormulasSheet(property, &parent), 1);
  ASSERT_EQ(sheets.calls.size(), 1u);
  EXPECT_EQ(sheets.calls[0].first, property);
  EXPECT_EQ(sheets.calls[0].parent, &parent);
  EXPECT_EQ(sheets.calls[0].project, document->GetXProject());
  EXPECT_EQ(sheets.calls[0].last, static_cast<IConstantEdit*>(&view));
  document->RemoveView(&view);
  app.m_pMainWnd = nullptr;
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
