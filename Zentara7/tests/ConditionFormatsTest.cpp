// The formats of one condition: what the format sheets write into the record through its helper,
// what Clear Format clears, and the preview of a real box under the condition.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "ChartWindowFixture.h"
#include "ModalScript.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZtCommon/LevelDialogs.h"
#include "controllers/conditions/CFPropHelper.h"
#include "controllers/conditions/CFPreview.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormDlg.h"
#include "document/ZTTransaction.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace chartwin {
namespace {

constexpr COLORREF kFormatRed = 0x0000FF;

class ConditionFormatsTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
    catcher = std::make_unique<CCondGroupCatcher>(Boxes(view).front()->GetXPosition(), document->GetXProject(),
                                                  view->GetXChart());
    dialog = std::make_unique<CCondFormDlg>(view, view, catcher.get(), nullptr, nullptr);
    record.reset(catcher->CreateItem(u"Red"));
  }
  void TearDown() override {
    record.reset();
    dialog.reset();
    catcher.reset();
    ChartWindowTest::TearDown();
  }
  XProperty* BoxProperty(EXProperty kind) {
    const auto list = record->formats->valueMap.find(CCondFormatSet::kBoxKey);
    return list == record->formats->valueMap.end() ? nullptr : list->second->Find(kind);
  }
  static XPtr<XProperty> RedFill() {
    XPtr<XProperty> box;
    XCreateProp(&box, XP_BOX);
    auto& style = dynamic_cast<CBoxStyle&>(*box);
    style.background.style = CBackground::STYLE_SIMPLE;
    style.background.color = kFormatRed;
    box->SetMembers(CBoxStyle::M_BACKGROUND);
    return box;
  }
  // What a sheet hands back after OK: the list with the one property.
  bool ApplyAsSheet(XProperty* property) {
    CCFPropHelper helper(dialog.get(), record.get());
    CStdPropList applied;
    applied.Add(property);
    helper.BoxList().AddCopy(property);
    helper.onApply(&applied, eamSelection);
    return helper.IsChanged();
  }
  QImage Preview() {
    QImage canvas(268, 130, QImage::Format_RGB32);
    CPainterDevice device(&canvas);
    CDC dc(&device);
    CCFPreview preview;
    preview.SetPosition(catcher->GetPosition());
    preview.SetRecord(record.get());
    preview.DrawItem(&dc, RECT{0, 0, canvas.width(), canvas.height()});
    return canvas;
  }
  static int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
  }

  CZentaraView* view = nullptr;
  std::unique_ptr<CCondGroupCatcher> catcher;
  std::unique_ptr<CCondFormDlg> dialog;
  std::unique_ptr<CCondItem> record;
};

TEST_F(ConditionFormatsTest, ASheetsApplySetsTheFieldsItSetsAndAnUnsetFieldLeavesTheCondition) {
  ASSERT_NE(BoxProperty(XP_BOX), nullptr) << "the owner's default design has a box element";
  EXPECT_EQ(BoxProperty(XP_BOX)->GetMembers(), 0) << "a new condition sets nothing";
  EXPECT_TRUE(ApplyAsSheet(RedFill().get()));
  EXPECT_EQ(BoxProperty(XP_BOX)->GetMembers(), CBoxStyle::M_BACKGROUND);
  EXPECT_EQ(dynamic_cast<CBoxStyle*>(BoxProperty(XP_BOX))->background.color, kFormatRed);
  XPtr<XProperty> unset = RedFill();
  unset->SetMembers(0);
  EXPECT_FALSE(ApplyAsSheet(unset.get()));
  EXPECT_EQ(BoxProperty(XP_BOX)->GetMembers(), 0);
}

TEST_F(ConditionFormatsTest, ClearFormatClearsOnlyTheCheckedKindsAndStartsFromTheChangedFlags) {
  ApplyAsSheet(RedFill().get());
  XPtr<XProperty> line;
  XCreateProp(&line, XP_LINE);
  line->SetMembers(line->AllMembers);
  if (XProperty* own = BoxProperty(XP_LINE)) own->CompleteFrom(*line, line->GetMembers());
  ASSERT_NE(BoxProperty(XP_LINE), nullptr) << "a chart's condition formats the connector too";
  record->changed = CCondItem::kBoxChanged;
  CCondItem* shown = record.release();
  dialog->GetRecords().push_back(shown);  // the dialog's now
  dialog->Create(view);
  // Only "Connector Format" checked: the box's fill stays, the line goes.
  std::vector<int> offered;
  OnNextModal([&offered](CWnd& window) {
    CCheckListBox entries(window.GetDlgItem(CCheckListDialog::IDC_LIST)->GetSafeHwnd());
    for (int entry = 0; entry < entries.GetCount(); ++entry) offered.push_back(entries.GetCheck(entry));
    entries.SetCheck(0, 0);
    entries.SetCheck(2, 1);
    window.SendMessage(WM_COMMAND, IDOK, 0);
  });
  dialog->OnClearFormat();
  EXPECT_EQ(offered, (std::vector<int>{1, 0, 0})) << "Box Format starts checked after a box format";
  record.reset(shown);
  EXPECT_EQ(BoxProperty(XP_BOX)->GetMembers(), CBoxStyle::M_BACKGROUND);
  EXPECT_EQ(BoxProperty(XP_LINE)->GetMembers(), 0);
  EXPECT_EQ(record->changed, 0u);
  dialog->GetRecords().clear();
  dialog->DestroyWindow();
}

TEST_F(ConditionFormatsTest, ASimpleProfilesClearFormatClearsItsFieldFormatsWithoutAsking) {
  XPtr<XChProfile> profile;
  {
    CZTTransaction step(&document->GetModel(), u"Profile");
    document->GetXProject()->CreateProfile(&profile);
  }
  CCondProfCatcher profiles(nullptr, document->GetXProject(), nullptr);
  profiles.SetProfile(profile.get(), false, {});
  CCondFormDlg profileDialog(view, view, &profiles, nullptr, nullptr);
  CCondItem* condition = profiles.CreateItem(u"Values");
  constexpr LONG kField = 7;
  XPtr<XProperty> text;
  XCreateProp(&text, XP_TEXT);
  text->SetMembers(text->AllMembers);
  CCondFormatSet::ListOf(condition->formats->valueMap, kField).Add(text.get());
  CStdPropList& box = CCondFormatSet::ListOf(condition->formats->valueMap, CCondFormatSet::kBoxKey);
  box.Remove(XP_BOX);
  box.Add(RedFill().get());
  condition->changed = CCondItem::kBoxChanged;
  profileDialog.GetRecords().push_back(condition);
  profileDialog.Create(view);
  CListCtrl(profileDialog.GetDlgItem(CCondFormDlg::IDC_CONDITIONS)->GetSafeHwnd())
      .SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      asked = true;
      CWnd::FromHandle(modal)->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }
  });
  profileDialog.OnClearFormat();
  Pump();
  EXPECT_FALSE(asked) << "no choice in simple-profile mode";
  EXPECT_EQ(condition->formats->valueMap[kField]->Find(XP_TEXT)->GetMembers(), 0);
  EXPECT_EQ(box.Find(XP_BOX)->GetMembers(), CBoxStyle::M_BACKGROUND) << "the box format stays";
  EXPECT_EQ(condition->changed, 0u);
  EXPECT_FALSE(profileDialog.GetDlgItem(CCondFormDlg::IDC_FORMAT_BOX)->IsWindowEnabled());
  EXPECT_FALSE(profileDialog.GetDlgItem(CCondFormDlg::IDC_FORMAT_CONNECTOR)->IsWindowEnabled());
  profileDialog.DestroyWindow();
}

// The layout a condition's Clear Format gives the Box Layout page: the active box's own, else the
// one the chart's first-level boxes take. Asking makes no design the chart did not have.
TEST_F(ConditionFormatsTest, TheDefaultBoxLayoutIsTheActiveBoxsOrTheFirstLevelBoxes) {
  const auto layoutOf = [](XChPosition* box) -> vlx::XObj* {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    return box && box->GetL6PosStyle(style, 1) ? style.layout.get() : nullptr;
  };
  const auto designCount = [&] {
    XPtr<XIterator> designs;
    view->GetXChart()->EnumBoxDesigns(&designs);
    int count = 0;
    for (XPtr<vlx::XObj> next; designs && designs->GetNext(&next) && next;) ++count;
    return count;
  };
  CCFPropHelper helper(dialog.get(), record.get());
  XPtr<vlxl6::ILSBoxLayout> layout;
  view->SelectElements(CZTElementList(false), true);
  const int designs = designCount();
  const bool found = helper.getBoxLayout(&layout);
  ASSERT_EQ(designCount(), designs);
  XPtr<XChBoxDesign> first;
  XPtr<XChPosition> sample;
  ASSERT_TRUE(view->GetXChart()->GetBoxDesign(1, &first) && first->GetAsPosition(&sample));
  ASSERT_EQ(designCount(), designs) << "the sample's first-level boxes have a design";
  ASSERT_TRUE(found);
  EXPECT_TRUE(layout == layoutOf(sample.get()));

  CZTBox* active = nullptr;
  for (CZTBox* box : Boxes(view))
    if (!active && box->IsSelectable() && layoutOf(box->GetXPosition())) active = box;
  ASSERT_NE(active, nullptr);
  CZTElementList chosen(false);
  chosen.AddTail(active);
  view->SelectElements(chosen, true);
  ASSERT_TRUE(helper.getBoxLayout(&layout));
  EXPECT_TRUE(layout == layoutOf(active->GetXPosition()));
}

// Format Box of a condition whose box has a layout shows the Box Layout page with "Use Selection":
// it takes the selected box's layout, and OK writes a copy of it into the condition, never the
// box's own layout.
TEST_F(ConditionFormatsTest, UseSelectionGivesTheConditionACopyOfTheSelectedBoxsLayout) {
  CZTBox* active = nullptr;
  CL6PosStyle boxLayouts(CL6PosStyle::M_LAYOUT);
  for (CZTBox* box : Boxes(view))
    if (!active && box->IsSelectable() && box->GetXPosition()->GetL6PosStyle(boxLayouts, 1) && boxLayouts.layout)
      active = box;
  ASSERT_NE(active, nullptr);
  CZTElementList chosen(false);
  chosen.AddTail(active);
  view->SelectElements(chosen, true);
  // The selection's properties as the property panel gathers them, and the condition's own layout.
  CStdPropList standard;
  XPtr<XProperty> selected, own;
  ASSERT_TRUE(XCreateProp(&selected, XP_L6_POS) && XCreateProp(&own, XP_BOX));
  dynamic_cast<CL6PosStyle&>(*selected).layout = boxLayouts.layout;
  selected->SetMembers(CL6PosStyle::M_LAYOUT);
  standard.Add(selected.get());
  XPtr<XProperty> conditionLayouts;
  selected->Duplicate(&conditionLayouts);
  CStdPropList& box = CCondFormatSet::ListOf(record->formats->valueMap, CCondFormatSet::kBoxKey);
  box.Add(conditionLayouts.get());
  box.Add(own.get());
  CCondFormDlg withSelection(view, view, catcher.get(), &standard, nullptr);
  CCondItem* shown = record.release();
  withSelection.GetRecords().push_back(shown);
  withSelection.Create(view);
  bool pageShown = false;
  OnNextModal([&](CWnd& window) {
    constexpr int kUseSelection = 1262;
    // "Use Selection" asks the active page what it can take.
    auto* sheet = dynamic_cast<CPropertySheet*>(&window);
    ASSERT_NE(sheet, nullptr);
    if (auto* tabs = window.GetSafeHwnd()->findChild<QTabBar*>())
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("Box Layout")) {
          pageShown = true;
          sheet->SetActivePage(i);
        }
    CWnd* use = window.GetDlgItem(kUseSelection);
    ASSERT_NE(use, nullptr);
    ASSERT_TRUE(use->IsWindowEnabled());
    qobject_cast<QAbstractButton*>(use->GetSafeHwnd())->click();
    window.SendMessage(WM_COMMAND, IDOK, 0);
  });
  withSelection.OnFormatBox();
  record.reset(shown);
  withSelection.GetRecords().clear();
  withSelection.DestroyWindow();
  EXPECT_TRUE(pageShown);
  EXPECT_TRUE(record->changed & CCondItem::kBoxChanged);
  auto* written = dynamic_cast<CL6PosStyle*>(BoxProperty(XP_L6_POS));
  ASSERT_NE(written, nullptr);
  ASSERT_TRUE(written->layout);
  EXPECT_NE(written->layout.get(), boxLayouts.layout.get());
  EXPECT_EQ(dynamic_cast<CL6PosStyle&>(*selected).layout.get(), boxLayouts.layout.get());
}

TEST_F(ConditionFormatsTest, FormatFieldsOpensTheFieldSheetOverTheConditionsFields) {
  CCondItem* shown = record.release();
  dialog->GetRecords().push_back(shown);
  dialog->Create(view);
  CString caption;
  OnNextModal([&caption](CWnd& window) { caption = window.GetWindowText(); });
  dialog->OnFormatFields();
  EXPECT_FALSE(caption.IsEmpty()) << "a sheet opened";
  EXPECT_EQ(shown->changed, 0u) << "a cancelled sheet changes nothing";
  record.reset(shown);
  dialog->GetRecords().clear();
  dialog->DestroyWindow();
}

TEST_F(ConditionFormatsTest, ThePreviewSaysFormatNotSetUntilTheConditionSetsAFill) {
  const QImage unset = Preview();
  EXPECT_EQ(Count(unset, qRgb(255, 0, 0)), 0);
  EXPECT_GT(Count(unset, qRgb(0, 0, 0)), 20) << "the text is drawn";
  ApplyAsSheet(RedFill().get());
  EXPECT_GT(Count(Preview(), qRgb(255, 0, 0)), 500) << "the box drawn with the condition's fill";
}

TEST_F(ConditionFormatsTest, ASimpleProfilesPreviewNeverDrawsABox) {
  XPtr<XChProfile> profile;
  {
    CZTTransaction step(&document->GetModel(), u"Profile");
    document->GetXProject()->CreateProfile(&profile);
  }
  CCondProfCatcher profiles(catcher->GetPosition(), document->GetXProject(), nullptr);
  profiles.SetProfile(profile.get(), false, {});
  record.reset(profiles.CreateItem(u"Values"));
  CStdPropList& box = CCondFormatSet::ListOf(record->formats->valueMap, CCondFormatSet::kBoxKey);
  box.Remove(XP_BOX);
  box.Add(RedFill().get());
  const QImage shown = Preview();
  EXPECT_EQ(Count(shown, qRgb(255, 0, 0)), 0);
  EXPECT_EQ(Count(shown, qRgb(0, 0, 0)), 0) << "a format is set: no text either";
}

}  // namespace
}  // namespace chartwin
