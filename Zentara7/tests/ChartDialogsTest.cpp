// Inserting, deleting and renaming charts through their dialogs and the chart window's commands.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "document/ChartDialogs.h"
#include "document/PasswordDialogs.h"
#include "platform/ui/Controls.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace chartwin {
namespace {

constexpr UINT kDeleteChart = 32949, kRenameChart = 33065;

class ChartDialogsTest : public ToolTest {
protected:
  XChart* Chart() { return view->GetXChart(); }
  std::vector<CString> ChartNames() {
    XPtr<XChScenario> scenario;
    Chart()->GetScenario(&scenario);
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    std::vector<CString> names;
    for (XPtr<vlx::XObj> item; charts && charts->GetNext(&item);)
      if (auto* chart = dynamic_cast<XObject*>(item.get())) names.push_back(chart->GetName());
    return names;
  }
  // Runs the script on the dialog that opens next; it closes the dialog itself.
  static void OnNextDialog(const std::function<void(CDialog&)>& script) {
    QTimer::singleShot(0, [script] {
      auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      script(*dialog);
      if (dialog->GetSafeHwnd() && dialog->GetSafeHwnd()->isVisible()) dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
  }
  static void Type(CDialog& dialog, int id, const CString& text) { dialog.GetDlgItem(id)->SetWindowText(text); }
  static bool Open(CDialog& dialog) { return dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible(); }
  static bool Enabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static void Click(CDialog& dialog, int id) {
    CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  // Inserts a chart of the name through the dialog, sharing the hierarchy.
  void Insert(const CString& name) {
    OnNextDialog([name](CDialog& dialog) {
      Type(dialog, CNewChartDlg::IDC_NAME, name);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    CNewChartDlg(&document->GetModel(), view->GetXSubChart(), nullptr, nullptr).DoModal();
    Pump();
  }
};

TEST_F(ChartDialogsTest, InsertChartProposesAFreeNameRefusesEmptyOrTakenOnesAndMakesTheChartInOneStep) {
  const std::vector<CString> before = ChartNames();
  const CString own = before.front();
  // A chart already has the first proposal, so the next number is proposed.
  const CString taken = u"Chart" + FromUtf8(std::to_string(before.size() + 1));
  Insert(taken);
  ASSERT_EQ(ChartNames().size(), before.size() + 1);
  const int steps = Steps();
  CString proposed;
  bool emptyRefused = false, ownRefused = false, takenRefused = false;
  doctest::CShownBoxes boxes;
  OnNextDialog([&](CDialog& dialog) {
    proposed = dynamic_cast<CNewChartDlg&>(dialog).m_name;
    for (auto [name, refused] : {std::pair{CString(), &emptyRefused}, {own, &ownRefused}, {taken, &takenRefused}}) {
      Type(dialog, CNewChartDlg::IDC_NAME, name);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
      *refused = Open(dialog);
    }
    Type(dialog, CNewChartDlg::IDC_NAME, u"Reporting chart");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  CNewChartDlg dialog(&document->GetModel(), view->GetXSubChart(), nullptr, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  Pump();
  EXPECT_EQ(proposed, u"Chart" + FromUtf8(std::to_string(before.size() + 2)));
  EXPECT_TRUE(emptyRefused && ownRefused && takenRefused);
  EXPECT_TRUE(boxes.Shown("Name is empty"));
  EXPECT_TRUE(boxes.Shown("This Chart Name already exists."));
  EXPECT_EQ(ChartNames().back(), u"Reporting chart");
  ASSERT_TRUE(dialog.GetNewSubChart());
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert chart"));
}

TEST_F(ChartDialogsTest, TheDocumentsInsertNewChartOpensTheDialogOverTheActiveWindow) {
  const size_t charts = ChartNames().size();
  OnNextDialog([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
  document->OnCmdMsg(CZentaraDoc::ID_INSERT_NEW_CHART, int(CN_COMMAND), nullptr, nullptr);
  Pump();
  EXPECT_EQ(ChartNames().size(), charts + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert chart"));
}

TEST_F(ChartDialogsTest, ShareFixesTheCopyToTheEntireChartAndEmptyChartsMayBeChosenOnlyWithTheirOwnHierarchy) {
  struct Seen {
    bool emptyEnabled, entireEnabled, entireChecked, reconnectEnabled;
  };
  std::vector<Seen> seen;
  OnNextDialog([&](CDialog& dialog) {
    const auto look = [&] {
      seen.push_back({Enabled(dialog, CNewChartDlg::IDC_EMPTY), Enabled(dialog, CNewChartDlg::IDC_ENTIRE),
                      CButton(dialog.GetDlgItem(CNewChartDlg::IDC_ENTIRE)->GetSafeHwnd()).GetCheck() == BST_CHECKED,
                      Enabled(dialog, CNewChartDlg::IDC_RECONNECT)});
    };
    look();
    CButton(dialog.GetDlgItem(CNewChartDlg::IDC_SHARE)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    Click(dialog, CNewChartDlg::IDC_OWN_HIERARCHY);
    look();
    CButton(dialog.GetDlgItem(CNewChartDlg::IDC_ENTIRE)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    Click(dialog, CNewChartDlg::IDC_EMPTY);
    look();
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  const size_t charts = ChartNames().size();
  CNewChartDlg(&document->GetModel(), view->GetXSubChart(), nullptr, nullptr).DoModal();
  Pump();
  XPtr<XIterator> subCharts;
  Chart()->EnumSubCharts(&subCharts);
  const bool several = subCharts && subCharts->GetSize() > 1;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].emptyEnabled || seen[0].entireEnabled);
  EXPECT_TRUE(seen[0].entireChecked);
  EXPECT_TRUE(seen[1].emptyEnabled && seen[1].entireEnabled && seen[1].entireChecked);
  EXPECT_FALSE(seen[2].entireChecked);
  // Reconnect applies only to a copy of a chart with several sub-charts.
  EXPECT_EQ(seen[0].reconnectEnabled, several);
  EXPECT_EQ(seen[1].reconnectEnabled, several);
  EXPECT_FALSE(seen[2].reconnectEnabled);
  EXPECT_EQ(ChartNames().size(), charts + 1) << "an empty chart is made";
}

TEST_F(ChartDialogsTest, DeleteChartKeepsTheLastChartAndDeletesAnotherOnlyOnDelete) {
  {
    doctest::CShownBoxes boxes;
    Run(view, kDeleteChart);
    EXPECT_TRUE(boxes.Shown("A project must contain at least one chart."));
  }
  Insert(u"Second");
  const size_t charts = ChartNames().size();
  ASSERT_GE(charts, 2u);
  for (const bool confirm : {false, true}) {
    const int steps = Steps();
    OnNextDialog([confirm](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0); });
    Run(view, kDeleteChart);
    Pump();
    EXPECT_EQ(ChartNames().size(), confirm ? charts - 1 : charts) << confirm;
    EXPECT_EQ(Steps(), confirm ? steps + 1 : steps) << confirm;
  }
  EXPECT_EQ(LastStep(document->GetXProject()), u"Delete chart");
}

TEST_F(ChartDialogsTest, RenameChartRefusesEmptyAndTakenNamesAndRenamesInOneStep) {
  Insert(u"Second");
  const CString own = dynamic_cast<XObject*>(Chart())->GetName();
  struct Case {
    const char* what;
    CString name;
    const char* message;
    bool renamed;
  };
  const Case cases[] = {
      {"empty", u"", "Cannot rename chart - bad name.", false},
      {"another chart's name", u"Second", "This Chart Name already exists.", false},
      {"the same name", own, nullptr, false},
      {"a new name", u"Renamed", nullptr, true},
  };
  for (const Case& test : cases) {
    const int steps = Steps();
    doctest::CShownBoxes boxes;
    CString offered;
    OnNextDialog([&](CDialog& dialog) {
      offered = dynamic_cast<CRenameChartDialog&>(dialog).m_name;
      Type(dialog, CRenameChartDialog::IDC_NAME, test.name);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const CString before = dynamic_cast<XObject*>(Chart())->GetName();
    Run(view, kRenameChart);
    Pump();
    EXPECT_EQ(offered, before) << test.what;
    EXPECT_EQ(dynamic_cast<XObject*>(Chart())->GetName(), test.renamed ? test.name : before) << test.what;
    EXPECT_EQ(Steps(), test.renamed ? steps + 1 : steps) << test.what;
    if (test.message) EXPECT_TRUE(boxes.Shown(test.message)) << test.what;
  }
  EXPECT_EQ(UndoText(), UndoOf("Rename chart"));
}

// Protect Project sets a password twice typed; only that password, exactly, takes it off again.
TEST_F(ChartDialogsTest, ProtectProjectSetsAPasswordThatOnlyItselfTakesOff) {
  constexpr UINT kProtectProject = 32929;
  XProject* project = view->GetZTChart()->GetXProject();
  ASSERT_NE(project, nullptr);
  const auto protection = [project] {
    CProjectFileInfo info;
    project->GetInfo(info, 64);
    return info.flags & 0xF0;
  };
  const auto menuText = [this] {
    CMenu menu;
    CState state;
    state.m_nID = kProtectProject;
    state.m_pMenu = &menu;
    view->OnCmdMsg(kProtectProject, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    EXPECT_TRUE(state.enabled);
    return ToUtf8(state.text.str());
  };
  const auto answer = [](const char16_t* password, const char16_t* confirmation) {
    OnNextDialog([password, confirmation](CDialog& dialog) {
      Type(dialog, dynamic_cast<CSetPwdDlg*>(&dialog) ? CSetPwdDlg::IDC_PASSWORD : CGetPwdDlg::IDC_PASSWORD, password);
      if (confirmation) Type(dialog, CSetPwdDlg::IDC_CONFIRM, confirmation);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
  };
  ASSERT_EQ(protection(), 0u);
  EXPECT_EQ(menuText(), "P&rotect Project...");
  document->SetModifiedFlag(FALSE);
  answer(u"Secret", u"Secret");
  Run(view, kProtectProject);
  EXPECT_EQ(protection(), 0x10u);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(menuText(), "Unp&rotect Project...");

  doctest::CShownBoxes boxes;
  answer(u"secret", nullptr);
  Run(view, kProtectProject);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"The password is incorrect."});
  EXPECT_EQ(protection(), 0x10u) << "a password in other letter case is another one";
  document->SetModifiedFlag(FALSE);
  answer(u"Secret", nullptr);
  Run(view, kProtectProject);
  EXPECT_EQ(protection(), 0u);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(menuText(), "P&rotect Project...");
}

}  // namespace
}  // namespace chartwin
