// Format Fields and Spacing over the sample in a real chart window: the fields sheet opens on its
// field list, a bold font for the checked "Name" reaches every box in one "Format Fields" step
// that Undo takes back, Cancel changes nothing, and the spacing dialog applies to the whole chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "ToolFixture.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace chartwin {
namespace {

constexpr UINT kFormatFields = 32936, kSpacing = 207;
constexpr int kFieldList = 4036, kFontStyle = 4065, kManagerSpacing = 4042, kEntireChart = 4464;

struct CFieldsPanel {
  CXPropInfo* panel;
  explicit CFieldsPanel(XChartApp* hub) : panel(CXPropInfo::createGlobalPropInfo(hub)) {}
  ~CFieldsPanel() { CXPropInfo::releaseGlobalPropInfo(); }
  CFieldsPanel(const CFieldsPanel&) = delete;
  CFieldsPanel& operator=(const CFieldsPanel&) = delete;
};

class FormatFieldsCommandTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    global = std::make_unique<CFieldsPanel>(&app);
    global->panel->setPropAgent(Tool());
  }
  void TearDown() override {
    global.reset();
    ToolTest::TearDown();
  }
  // Runs the command; the steps see the modal window it opened, which then ends with `end`.
  template <class Window>
  bool RunModal(UINT command, UINT end, const std::function<void(Window&)>& steps) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<Window*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(window, nullptr);
      opened = true;
      steps(*window);
      window->SendMessage(WM_COMMAND, end, 0);
    });
    view->SendMessage(WM_COMMAND, command, 0);
    Pump();
    return opened;
  }
  LONG FieldId(const CString& name) {
    XPtr<XIterator> definitions;
    document->GetXProject()->EnumFieldDefs(&definitions);
    for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
      auto* named = dynamic_cast<XObject*>(item.get());
      auto* definition = dynamic_cast<XChFieldDef*>(item.get());
      if (named && definition && named->GetName() == name) return definition->GetId();
    }
    return -1;
  }
  // The weights of the field's text in every box that has it.
  std::vector<LONG> Weights(LONG fieldId) {
    std::vector<LONG> weights;
    for (CZTBox* box : Boxes(view)) {
      XPtr<XChField> field;
      XChPosition* position = box->GetXPosition();
      if (!position || !position->GetField(fieldId, &field) || !field) continue;
      CTextStyle text(CTextStyle::kAllMembers);
      field->GetTextStyle(text, 0);
      weights.push_back(text.font.lfWeight);
    }
    return weights;
  }
  // Checks only the field of the name in the sheet's field list.
  static void CheckOnly(CPropertySheet& sheet, const CString& name) {
    CWnd* page = sheet.GetActivePage();
    ASSERT_TRUE(page && page->GetDlgItem(kFieldList));
    CCheckListBox list(page->GetDlgItem(kFieldList)->GetSafeHwnd());
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetText(i, text);
      list.SetCheck(i, text == name ? BST_CHECKED : BST_UNCHECKED);
    }
    page->SendMessage(WM_COMMAND, MAKEWPARAM(kFieldList, CLBN_CHKCHANGE), LPARAM(list.GetSafeHwnd()));
  }
  static void ChooseBold(CPropertySheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(0));
    CWnd* font = sheet.GetActivePage();
    ASSERT_TRUE(font && font->GetDlgItem(kFontStyle));
    qobject_cast<QComboBox*>(font->GetDlgItem(kFontStyle)->GetSafeHwnd())->setCurrentIndex(2);
  }
  void SelectOneBox() {
    CZTElementList one(false);
    for (CZTBox* box : Boxes(view))
      if (one.IsEmpty() && box->IsSelectable() && !box->IsIntermediate()) one.AddTail(box);
    view->SelectElements(one, true);
    Pump();
  }
  std::unique_ptr<CFieldsPanel> global;
};

TEST_F(FormatFieldsCommandTest, BothCommandsAreOffOnTheMasterPageAndSpacingNeedsTheSpacingOfASelection) {
  EXPECT_TRUE(StateIn(view, kFormatFields).enabled);
  SelectOneBox();
  EXPECT_TRUE(StateIn(view, kSpacing).enabled);
  view->SetMasterPageMode(true);
  Pump();
  EXPECT_FALSE(StateIn(view, kFormatFields).enabled);
  EXPECT_FALSE(StateIn(view, kSpacing).enabled);
  view->SetMasterPageMode(false);
  Pump();
}

TEST_F(FormatFieldsCommandTest, ABoldNameReachesEveryBoxInOneStepThatUndoTakesBack) {
  const LONG name = FieldId(u"Name");
  ASSERT_GE(name, 0);
  const std::vector<LONG> before = Weights(name);
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before.front(), 700);
  const int steps = Steps();
  bool listFirst = false, tabsHeld = false;
  EXPECT_TRUE(RunModal<CPropertySheet>(kFormatFields, IDOK, [&](CPropertySheet& sheet) {
    listFirst = sheet.GetActiveIndex() == sheet.GetPageCount() - 1;
    CheckOnly(sheet, u"Name");
    ChooseBold(sheet);
    tabsHeld = sheet.GetActiveIndex() == 0;
  }));
  EXPECT_TRUE(listFirst);
  EXPECT_TRUE(tabsHeld);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Format Fields"));
  for (LONG weight : Weights(name)) EXPECT_EQ(weight, 700);
  ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  EXPECT_EQ(Weights(name), before);
}

TEST_F(FormatFieldsCommandTest, CancelLeavesTheBoxesAndTheUndoList) {
  const LONG name = FieldId(u"Name");
  const std::vector<LONG> before = Weights(name);
  const int steps = Steps();
  EXPECT_TRUE(RunModal<CPropertySheet>(kFormatFields, IDCANCEL, [&](CPropertySheet& sheet) {
    CheckOnly(sheet, u"Name");
    ChooseBold(sheet);
  }));
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Weights(name), before);
}

TEST_F(FormatFieldsCommandTest, SpacingForTheEntireChartIsOneStepAndReachesEveryBox) {
  SelectOneBox();
  const int steps = Steps();
  EXPECT_TRUE(RunModal<CDialog>(kSpacing, IDOK, [&](CDialog& dialog) {
    dialog.GetDlgItem(kManagerSpacing)->SetWindowText(u"0.5");
    CButton(dialog.GetDlgItem(kEntireChart)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kEntireChart, BN_CLICKED), 0);
  }));
  EXPECT_EQ(Steps(), steps + 1);
  int boxes = 0;
  for (CZTBox* box : Boxes(view)) {
    XChPosition* position = box->GetXPosition();
    CSpacingStyle spacing(CSpacingStyle::kAllMembers);
    if (!position || !position->GetSpacingStyle(spacing, 0)) continue;
    ++boxes;
    EXPECT_DOUBLE_EQ(spacing.topSpacing, 0.5);
  }
  EXPECT_GT(boxes, 0);
  const int after = Steps();
  EXPECT_TRUE(RunModal<CDialog>(kSpacing, IDCANCEL, [&](CDialog& dialog) {
    dialog.GetDlgItem(kManagerSpacing)->SetWindowText(u"0.9");
  }));
  EXPECT_EQ(Steps(), after);
}

}  // namespace
}  // namespace chartwin
