// The scopes of the box sheet as the mouse chooses them: a radio clicked takes effect and stays
// the one checked, and over the inner boxes of a multi-record box the Advanced page shows the
// sub-box scopes and hands the helper the one chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZT5Wizard/FormatSheets.h"
#include "platform/ui/Controls.h"
#include "sheets/CXCalculationPg.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/PropHelpers.h"
#include "vlx/XIterator.h"

namespace {

using S = CXNewPropSheet;

// A box helper that keeps the scopes it is told and the modes it applies in.
struct CScopeHelper : IXBoxPropHelper {
  std::vector<long> told;
  std::vector<EApplyMode> applied;
  bool onApply(CStdPropList*, EApplyMode mode) override {
    applied.push_back(mode);
    return true;
  }
  EPropEventType GetType() override { return 6; }
  long getSelectedPicture(CImgCBData&, bool& mixed) const override {
    mixed = false;
    return 0;
  }
  bool doReplacePicture(CWnd*, CImgCBData*) override { return false; }
  bool getFieldProp(long, XProperty*) override { return false; }
  void setFieldProp(long, XProperty*) override {}
  bool enumFieldDefs(XIterator**) override { return false; }
  bool isAccessRestricted() override { return false; }
  bool hasSelectedObjects() override { return true; }
  void setNextController(long) override {}
  void setApplyMode(long mode) override { told.push_back(mode); }
  bool isApplyModeSelection() override { return !told.empty() && told.back() == 0; }
  void addFieldPicture(XPtr<vlxpu::IPUPicture>, long) override {}
  int getSelectedBoxCount() override { return 1; }
};

XPtr<XProperty> ScopeLayout() {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_POS_LAYOUT);
  property->SetMembers(CPosLayout::M_LAYOUT_FLAG);
  return property;
}

XPtr<XProperty> ScopeBox() {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_BOX);
  property->SetMembers(CBoxStyle::M_BACKGROUND);
  return property;
}

// A press and a release of the left button in the middle of the control, as the mouse makes them.
void ClickRadioWithMouse(CWnd* control) {
  QWidget* widget = control->GetSafeHwnd();
  const QPointF middle(widget->rect().center());
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, middle, widget->mapToGlobal(middle), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

bool RadioChecked(const S& sheet, UINT id) { return CButton(sheet.GetDlgItem(int(id))->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

bool RadioShown(const S& sheet, UINT id) { return sheet.GetDlgItem(int(id))->GetSafeHwnd()->isVisible(); }

struct BoxSheetScopesTest : ::testing::Test {
  CStdPropList list;
  CScopeHelper helper;
  void SetUp() override {
    list.SetEvent(&helper);
    list.Add(ScopeBox().get());
    list.Add(ScopeLayout().get());
    SetLastActivePropPage(EXProperty(-1));
  }
  void TearDown() override { list.ClearEvent(); }

  // The box sheet over the list, with the Advanced page active while the steps run; then OK.
  void Run(bool innerBoxes, const std::function<void(S&)>& steps) {
    S sheet(0, &list, nullptr, 0, false);
    sheet.setBoxSheet(true);
    sheet.setPlainBoxPagesOnly(innerBoxes);
    sheet.setApplyMode(0);
    sheet.buildPages(epgAdvanced);
    QTimer::singleShot(0, [&] {
      steps(sheet);
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sheet.DoModal();
  }
};

TEST_F(BoxSheetScopesTest, AScopeRadioClickedWithTheMouseIsTheScopeAppliedAndTheOneChecked) {
  struct Case {
    UINT clicked;
    EApplyMode mode;
  } const cases[] = {{S::IDC_SCOPE_CHART, eamChart}, {S::IDC_SCOPE_SUBCHART, eamSubChart}, {S::IDC_SCOPE_SELECTION, eamSelection}};
  for (const Case& c : cases) {
    helper.applied.clear();
    bool onlyChosen = false;
    Run(false, [&](S& sheet) {
      ClickRadioWithMouse(sheet.GetDlgItem(S::IDC_SCOPE_SUBCHART));
      ClickRadioWithMouse(sheet.GetDlgItem(int(c.clicked)));
      onlyChosen = true;
      for (UINT id : {S::IDC_SCOPE_CHART, S::IDC_SCOPE_SUBCHART, S::IDC_SCOPE_SELECTION})
        onlyChosen &= RadioChecked(sheet, id) == (id == c.clicked);
    });
    EXPECT_TRUE(onlyChosen) << c.clicked;
    ASSERT_EQ(helper.applied.size(), 1u) << "a new scope applies every page";
    EXPECT_EQ(helper.applied[0], c.mode);
  }
}

TEST_F(BoxSheetScopesTest, TheAdvancedPageOfInnerBoxesShowsTheSubBoxScopesAndHandsTheChosenOneToTheHelper) {
  struct Case {
    bool innerBoxes;
    UINT clicked;  // 0: none
    bool subBoxesShown;
    long told;
    size_t applies;
  } const cases[] = {
      {true, 0, true, 4, 0},
      {true, S::IDC_SUBBOX_SELECTION, true, 0, 1},
      {true, S::IDC_SUBBOX_ALL, true, 4, 0},
      {false, 0, false, -1, 0},
  };
  for (const Case& c : cases) {
    helper.told.clear();
    helper.applied.clear();
    bool subBoxes = false, chartScopes = false, allChecked = false, onlyAdvanced = false;
    Run(c.innerBoxes, [&](S& sheet) {
      onlyAdvanced = sheet.GetPageCount() == 1;
      if (c.clicked) ClickRadioWithMouse(sheet.GetDlgItem(int(c.clicked)));
      subBoxes = RadioShown(sheet, S::IDC_SUBBOX_ALL) && RadioShown(sheet, S::IDC_SUBBOX_SELECTION);
      chartScopes = RadioShown(sheet, S::IDC_SCOPE_GROUP);
      allChecked = RadioChecked(sheet, S::IDC_SUBBOX_ALL) && !RadioChecked(sheet, S::IDC_SUBBOX_SELECTION);
    });
    EXPECT_EQ(onlyAdvanced, c.innerBoxes) << "inner boxes get their own pages only";
    EXPECT_EQ(subBoxes, c.subBoxesShown) << c.clicked;
    EXPECT_EQ(chartScopes, !c.subBoxesShown) << c.clicked;
    EXPECT_EQ(allChecked, c.clicked != S::IDC_SUBBOX_SELECTION) << c.clicked;
    ASSERT_FALSE(helper.told.empty()) << c.clicked;
    EXPECT_EQ(helper.told.back(), c.told) << c.clicked;
    EXPECT_EQ(helper.applied.size(), c.applies) << "only a changed scope makes the clean page apply";
  }
}

}  // namespace
