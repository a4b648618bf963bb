// Manage Rules over the sample: a rule added with a chart style and a group action, ordered and
// applied in one "Chart Rules" step; the style and action checks; the levels of Chart Rules
// Action; Apply Rules only while a rule is on; Cancel changing nothing.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ModalScript.h"
#include "ToolFixture.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "Widgetry/GroupDialog.h"
#include "controllers/conditions/CondItem.h"
#include "controllers/rules/ChartRules.h"
#include "controllers/rules/GroupActions.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

namespace chartwin {
namespace {

constexpr UINT kManageRules = 33141, kApplyRules = 33151;

struct StoredRule {
  std::string name;
  bool active;
  int style, action, levels;
  bool operator==(const StoredRule&) const = default;
};

class ChartRulesDialogTest : public ToolTest {
protected:
  std::vector<StoredRule> Stored() {
    CCondRuleCatcher catcher(document->GetXProject(), view->GetXChart());
    std::list<CCondItem*> records;
    catcher.LoadItems(&records);
    std::vector<StoredRule> rules;
    for (CCondItem* record : records) {
      const CGroupLayout* layout = CCondRuleCatcher::LayoutOf(*record);
      rules.push_back({ToUtf8(record->GetName().str()), record->active, layout ? layout->groupStyle : -1,
                       layout ? layout->groupParam1 : -1, layout ? layout->groupParam2 : -1});
      delete record;
    }
    return rules;
  }
  void RunRules(const std::function<bool(CChartRules&)>& script) {
    OnNextModal([script](CWnd& window) {
      auto& dialog = dynamic_cast<CChartRules&>(window);
      if (script(dialog)) dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Run(view, kManageRules);
    Pump();
  }
  static void AddRule(CChartRules& dialog) {
    OnNextModal([](CWnd& sheet) { sheet.SendMessage(WM_COMMAND, IDOK, 0); });
    dialog.OnAdd();
  }
  // The command of the style in the dialog's style menu; 0 for none.
  static UINT StyleCommand(int wanted) {
    std::unique_ptr<IChartStyleHelper> styles(g_fnCreateIChartStyleHelper(nullptr, 600, 622, 630));
    for (UINT id = CChartRules::kFirstStyleCommand; id <= CChartRules::kLastStyleCommand; ++id) {
      int style = -1;
      if (styles->GetItemStyle(style, id, nullptr) && style == wanted) return id;
    }
    return 0;
  }
  static void ChooseAction(int action, int levels) {
    OnNextModal([action, levels](CWnd& window) {
      CComboBox actions(window.GetDlgItem(CGroupActions::IDC_ACTIONS)->GetSafeHwnd());
      for (int index = 0; index < actions.GetCount(); ++index)
        if (int(actions.GetItemData(index)) == action) actions.SetCurSel(index);
      window.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupActions::IDC_ACTIONS, CBN_SELCHANGE),
                         LPARAM(window.GetDlgItem(CGroupActions::IDC_ACTIONS)->GetSafeHwnd()));
      CComboBox(window.GetDlgItem(CGroupActions::IDC_LEVELS)->GetSafeHwnd()).SetCurSel(levels - 1);
      window.SendMessage(WM_COMMAND, IDOK, 0);
    });
  }
};

TEST_F(ChartRulesDialogTest, ARuleWithAStyleAndDemoteRightMovedFirstIsAppliedInOneStep) {
  const std::vector<StoredRule> before = Stored();
  ASSERT_FALSE(before.empty()) << "the sample's rule";
  const int steps = Steps();
  const UINT style = StyleCommand(2);
  ASSERT_NE(style, 0u);
  RunRules([&](CChartRules& dialog) {
    AddRule(dialog);
    dialog.OnStyleCommand(style);
    ChooseAction(egaDemoteRight, 2);
    dialog.OnAction();
    for (size_t moves = 0; moves < before.size(); ++moves) dialog.OnMoveUp();
    return true;
  });
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Chart Rules"));
  const std::vector<StoredRule> after = Stored();
  ASSERT_EQ(after.size(), before.size() + 1);
  const std::string name = "ChartRules" + std::to_string(before.size() + 1);
  EXPECT_EQ(after.front(), (StoredRule{name, true, 2, egaDemoteRight, 2}));
  EXPECT_EQ(std::vector<StoredRule>(after.begin() + 1, after.end()), before);
  EXPECT_TRUE(StateIn(view, kApplyRules).enabled);
  ASSERT_TRUE(document->GetModel().Undo());
  EXPECT_EQ(Stored(), before);
}

TEST_F(ChartRulesDialogTest, AStyleThatTakesNoActionSaysSoAndClearsTheAction) {
  const UINT assistant = StyleCommand(21), branch = StyleCommand(2);
  ASSERT_NE(assistant, 0u);
  RunRules([&](CChartRules& dialog) {
    AddRule(dialog);
    dialog.OnStyleCommand(branch);
    ChooseAction(egaGroupLeft, 1);
    dialog.OnAction();
    std::vector<std::string> told;
    CMessageBoxScript tell([&told](const MessageBoxRequest& request) {
      told.push_back(ToUtf8(request.text.str()));
      return IDOK;
    });
    dialog.OnStyleCommand(assistant);
    int style = 0, action = -1, levels = 0;
    EXPECT_TRUE(dialog.GetSelectedLayout(style, action, levels));
    EXPECT_EQ(style, 21);
    EXPECT_EQ(action, egaNone);
    EXPECT_EQ(told, (std::vector<std::string>{"Actions cannot be combined with Assistant, Co-Manager and Advanced styles."}));
    dialog.OnStyleCommand(branch);
    EXPECT_EQ(told.size(), 1u) << "no action, no message";
    return false;
  });
}

TEST_F(ChartRulesDialogTest, CancelChangesNothingAndApplyRulesFollowsTheActiveRules) {
  const std::vector<StoredRule> before = Stored();
  const int steps = Steps();
  RunRules([](CChartRules& dialog) {
    AddRule(dialog);
    return false;
  });
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Stored(), before);
  // Every rule switched off: Apply Rules is disabled.
  RunRules([](CChartRules& dialog) {
    CListCtrl rows(dialog.GetDlgItem(CChartRules::IDC_RULES)->GetSafeHwnd());
    for (int row = 0; row < rows.GetItemCount(); ++row) rows.SetCheck(row, FALSE);
    return true;
  });
  EXPECT_FALSE(StateIn(view, kApplyRules).enabled);
}

TEST_F(ChartRulesDialogTest, ActionLevelsAreBoundByTheDeepestChartAndOnlyDemotingTakesThem) {
  struct Case {
    int action, levels, largest;
    bool levelsEnabled;
    int shown;
  };
  const Case cases[] = {
      {egaDemoteRight, 7, 3, true, 3},
      {egaGroupLeft, 2, 3, false, 2},
      {egaDemoteLeft, 0, 3, true, 1},
  };
  for (const Case& test : cases) {
    CGroupActions dialog(test.action, test.levels, test.largest, CCondRuleCatcher::kNoStyle, view);
    ASSERT_TRUE(dialog.Create(view));
    CComboBox levels(dialog.GetDlgItem(CGroupActions::IDC_LEVELS)->GetSafeHwnd());
    EXPECT_EQ(levels.GetCount(), test.largest);
    EXPECT_EQ(levels.GetCurSel() + 1, test.shown);
    EXPECT_EQ(bool(levels.IsWindowEnabled()), test.levelsEnabled);
    EXPECT_EQ(dialog.GetLevels(), test.shown);
    dialog.DestroyWindow();
  }
  // Switching to a demote action enables the levels at once.
  CGroupActions dialog(egaGroupLeft, 1, 3, CCondRuleCatcher::kNoStyle, view);
  ASSERT_TRUE(dialog.Create(view));
  CComboBox actions(dialog.GetDlgItem(CGroupActions::IDC_ACTIONS)->GetSafeHwnd());
  actions.SetCurSel(egaDemoteLeft);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupActions::IDC_ACTIONS, CBN_SELCHANGE), LPARAM(actions.GetSafeHwnd()));
  EXPECT_TRUE(dialog.GetDlgItem(CGroupActions::IDC_LEVELS)->IsWindowEnabled());
  dialog.DestroyWindow();
  EXPECT_TRUE(GroupActionPicture(egaNone).isNull());
  EXPECT_EQ(GroupActionPicture(egaDemoteRight).size(), QSize(58, 48));
}

TEST_F(ChartRulesDialogTest, ThePreviewsDrawTheStyleAndTheActionUnlessEmpty) {
  std::unique_ptr<IChartStyleHelper> styles(g_fnCreateIChartStyleHelper(nullptr, 600, 622, 630));
  const auto drawn = [](CBranchStaticPreview& preview) {
    QImage canvas(90, 70, QImage::Format_RGB32);
    CPainterDevice device(&canvas);
    CDC dc(&device);
    preview.DrawItem(&dc, RECT{0, 0, canvas.width(), canvas.height()});
    int marked = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) marked += (canvas.pixel(x, y) & 0xFFFFFF) != (canvas.pixel(0, 0) & 0xFFFFFF);
    return marked;
  };
  CBranchStaticPreview style;
  style.SetHelper(styles.get());
  CActionStaticPreview action;
  struct Case {
    bool empty;
    bool expectPicture;
  };
  for (const Case test : {Case{false, true}, Case{true, false}}) {
    style.SetStyle(2, test.empty);
    action.SetAction(egaDemoteLeft, 2, test.empty);
    EXPECT_EQ(drawn(style) > 20, test.expectPicture) << "style, empty " << test.empty;
    EXPECT_EQ(drawn(action) > 20, test.expectPicture) << "action, empty " << test.empty;
  }
  style.SetStyle(CCondRuleCatcher::kNoStyle, false);
  EXPECT_EQ(drawn(style), 0) << "no chart style, no picture";
}

}  // namespace
}  // namespace chartwin
