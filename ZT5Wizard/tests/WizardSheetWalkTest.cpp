// The wizard sheet over steps that answer as told: where Next, Back, Finish and "Last >>" go, what
// they run, how the buttons come back after a step, and buttons that grow to their text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CWizardManager.h"
#include "wizard/CXWizardPropSheet.h"

namespace {

constexpr DLGTEMPLATE kStepPage{0, nullptr, WS_CHILD | DS_CONTROL, 200, 90, u"MS Shell Dlg", 8, nullptr, 0};

struct StepScript {
  bool active = true;
  bool executes = true;
  bool cancels = false;
};

// A step that answers as told and notes each Execute in the shared log.
class CFakeStep : public CWizardAction {
public:
  CFakeStep(CWizardManager* manager, int number, StepScript script, std::string& log)
      : CWizardAction(manager), m_number(number), m_script(script), m_log(log) {}
  bool Execute() override {
    m_log += "E" + std::to_string(m_number) + " ";
    return m_script.executes;
  }
  bool IsActive() override { return m_script.active; }
  bool IsCanceled() override { return m_script.cancels; }
  CXWizardPage* CreatePage() override { return new CXWizardPage(kStepPage); }

private:
  int m_number;
  StepScript m_script;
  std::string& m_log;
};

class CFakeWizard : public CXWizardPropSheet {
public:
  explicit CFakeWizard(CWizardManager* manager) : CXWizardPropSheet(manager, u"Fake Wizard", u"") { initPages(); }
  void EndSheetDialog(int code) override { EndDialog(code); }
};

enum class EPress { Next, Back, Finish, Last };

struct WalkFixture : ImportFixture {
  std::string log;
  std::unique_ptr<CWizardManager> manager;

  void SetUp() override {
    ImportFixture::SetUp();
    manager = std::make_unique<CWizardManager>(db.get());
  }
  void AddSteps(const std::vector<StepScript>& steps) {
    for (size_t i = 0; i < steps.size(); ++i)
      manager->GetActionList()->AddTail(new CFakeStep(manager.get(), int(i), steps[i], log));
  }
  // Runs the sheet, doing `during` once it shows; ends it with Cancel unless it ended itself.
  INT_PTR Run(CFakeWizard& sheet, const std::function<void()>& during) {
    QTimer::singleShot(0, [&] {
      during();
      if (sheet.IsWindowVisible()) sheet.EndDialog(IDCANCEL);
    });
    return sheet.DoModal();
  }
};

void Press(CFakeWizard& sheet, EPress press) {
  auto* page = static_cast<CXWizardPage*>(sheet.GetActivePage());
  switch (press) {
    case EPress::Next:
      page->OnWizardNext();
      break;
    case EPress::Back:
      page->OnWizardBack();
      break;
    case EPress::Finish:
      sheet.GotoFinish();
      break;
    case EPress::Last:
      sheet.GotoLast();
      break;
  }
}

using WizardSheetWalkTest = WalkFixture;

TEST_F(WizardSheetWalkTest, EachPressGoesToTheNearestActivePageAndRunsWhatItShould) {
  const StepScript ok, inactive{false}, fails{true, false}, cancels{true, false, true};
  const struct {
    const char* name;
    std::vector<StepScript> steps;
    int target;  // the run's target kind
    bool option1235;
    int start;
    std::vector<EPress> presses;
    std::vector<int> shown;  // the active page after each press that kept the sheet open
    const char* executed;
    INT_PTR result;
  } cases[] = {
      {"one page", {ok}, 0, true, 0, {EPress::Next}, {0}, "E0 ", IDCANCEL},
      {"security skipped", {ok, ok, ok, ok}, 5, false, 0, {EPress::Next, EPress::Back}, {2, 0}, "E0 ", IDCANCEL},
      {"security shown", {ok, ok, ok, ok}, 5, true, 0, {EPress::Next}, {1}, "E0 ", IDCANCEL},
      {"inactive step", {ok, ok, inactive, ok}, 0, true, 1, {EPress::Next, EPress::Back}, {3, 1}, "E1 ", IDCANCEL},
      {"no later page", {ok, ok, inactive}, 0, true, 1, {EPress::Next}, {1}, "E1 ", IDCANCEL},
      {"failing step", {ok, ok, ok, fails}, 0, true, 1, {EPress::Finish}, {3}, "E1 E2 E3 ", IDCANCEL},
      {"finish", {ok, ok, ok, ok}, 0, true, 0, {EPress::Finish}, {}, "E0 E1 E2 E3 ", ID_WIZFINISH},
      {"last", {ok, ok, ok, ok}, 0, true, 0, {EPress::Last}, {3}, "E0 E1 E2 ", IDCANCEL},
      {"cancelled", {cancels, ok}, 0, true, 0, {EPress::Next}, {}, "E0 ", IDCANCEL},
  };
  for (const auto& walk : cases) {
    SCOPED_TRACE(walk.name);
    manager->RemoveAllActions();
    AddSteps(walk.steps);
    CIPInfo info;
    info.m_nTarget = EIPTarget(walk.target);
    manager->SetIPInfo(info);
    manager->PutParamBool(1235, walk.option1235, -1);
    CFakeWizard sheet(manager.get());
    ASSERT_TRUE(sheet.IsValidActions());
    std::vector<int> shown;
    const INT_PTR result = Run(sheet, [&] {
      sheet.SetActivePage(walk.start);
      log.clear();
      for (const EPress press : walk.presses) {
        Press(sheet, press);
        if (!sheet.IsWindowVisible()) break;
        shown.push_back(sheet.GetActiveIndex());
      }
    });
    EXPECT_EQ(shown, walk.shown);
    EXPECT_EQ(log, walk.executed);
    EXPECT_EQ(result, walk.result);
  }
}

// The buttons after a step: the first page offers going on, the last going back, and a page
// between gets back what it had before the step.
TEST_F(WizardSheetWalkTest, RestoredButtonsFollowThePagesPlace) {
  AddSteps({{}, {}, {}, {}});
  CFakeWizard sheet(manager.get());
  const auto states = [&] {
    std::string shown;
    for (const UINT id : {UINT(CXWizardPropSheet::IDC_LAST), ID_WIZNEXT, ID_WIZBACK, UINT(IDCANCEL), ID_WIZFINISH})
      shown += sheet.GetDlgItem(int(id))->IsWindowEnabled() ? 'E' : 'd';
    return shown;
  };
  const struct {
    int page;
    bool before;  // the state of "Last >>", Next, Back and Finish before the step
    const char* restored;
  } cases[] = {{0, false, "EEdEE"}, {0, true, "EEdEE"}, {1, false, "dddEE"}, {1, true, "EEEEE"},
               {3, false, "ddEEE"}, {3, true, "ddEEE"}};
  Run(sheet, [&] {
    for (const auto& row : cases) {
      SCOPED_TRACE(row.page);
      sheet.SetActivePage(row.page);
      sheet.DisableNextStep(row.before, kStepNext | kStepLast | kStepFinish);
      sheet.DisablePrevStep(row.before);
      sheet.PreventBtnClick(1, 0);
      EXPECT_EQ(states(), "ddddd") << "a working step locks every button";
      sheet.PreventBtnClick(0, 0);
      EXPECT_EQ(states(), row.restored);
    }
  });
}

TEST_F(WizardSheetWalkTest, TheButtonsRunTheWalkAndGrowToTheirText) {
  static constexpr ResString kLonger[] = {{4588, u"&Last of all the pages >>"}};
  static constinit CResModule program("WizardProgram", kLonger, std::size(kLonger));
  AfxSetResourceHandle(&program);
  AddSteps({{}, {}, {}});
  CFakeWizard sheet(manager.get());
  const auto button = [&](UINT id) { return qobject_cast<QPushButton*>(sheet.GetDlgItem(int(id))->GetSafeHwnd()); };
  std::vector<int> shown;
  const INT_PTR result = Run(sheet, [&] {
    const QFontMetrics metrics(sheet.GetSafeHwnd()->font());
    EXPECT_EQ(button(CXWizardPropSheet::IDC_LAST)->width(), metrics.horizontalAdvance("Last of all the pages >>") + 5);
    EXPECT_EQ(button(ID_WIZNEXT)->width(), button(ID_WIZBACK)->width()) << "a text that fits keeps the size";
    EXPECT_EQ(button(ID_WIZFINISH)->text(), "&Finish");
    button(ID_WIZNEXT)->click();
    shown.push_back(sheet.GetActiveIndex());
    button(CXWizardPropSheet::IDC_LAST)->click();
    shown.push_back(sheet.GetActiveIndex());
    button(ID_WIZFINISH)->click();
  });
  AfxSetResourceHandle(nullptr);
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  EXPECT_EQ(log, "E0 E1 E2 ");
  EXPECT_EQ(result, ID_WIZFINISH);
}

// A step that refuses its source leaves the wizard unshown.
TEST_F(WizardSheetWalkTest, AStepThatRefusesItsSourceStopsThePages) {
  class CRefusingStep : public CFakeStep {
  public:
    using CFakeStep::CFakeStep;
    bool CheckSource() override { return false; }
  };
  AddSteps({{}});
  manager->GetActionList()->AddTail(new CRefusingStep(manager.get(), 1, {}, log));
  AddSteps({{}});
  CFakeWizard sheet(manager.get());
  EXPECT_FALSE(sheet.IsValidActions());
  EXPECT_EQ(sheet.GetPageCount(), 1);
}

}  // namespace
