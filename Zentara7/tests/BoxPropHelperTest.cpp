// The box sheet's helper over real chart windows of the sample: what it gathers from the selection
// (field formats all selected boxes share, the chart's common box formats when nothing is
// selected, the caption) and what an apply writes back, as one step "Box Properties".
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "RegionalMeasure.h"
#include "ToolFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "controllers/BoxPropHelper.h"
#include "document/ZTModel.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace chartwin {
namespace {

struct CGlobalPanel {
  CXPropInfo* panel;
  explicit CGlobalPanel(XChartApp* hub) : panel(CXPropInfo::createGlobalPropInfo(hub)) {}
  ~CGlobalPanel() { CXPropInfo::releaseGlobalPropInfo(); }
  CGlobalPanel(const CGlobalPanel&) = delete;
  CGlobalPanel& operator=(const CGlobalPanel&) = delete;
};

XPtr<XProperty> Property(EXProperty kind, const std::function<void(XProperty&)>& shape) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  shape(*property);
  return property;
}

class BoxPropHelperTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    global = std::make_unique<CGlobalPanel>(&app);
    global->panel->setPropAgent(Tool());
  }
  void TearDown() override {
    global.reset();
    ToolTest::TearDown();
  }
  std::vector<CZTBox*> Select(size_t count) {
    std::vector<CZTBox*> chosen;
    for (CZTBox* box : Boxes(view))
      if (chosen.size() < count && box->IsSelectable() && !box->IsIntermediate() && box->GetFirstField())
        chosen.push_back(box);
    EXPECT_EQ(chosen.size(), count);
    CZTElementList list(false);
    for (CZTBox* box : chosen) list.AddTail(box);
    view->SelectElements(list, true);
    Pump();
    return chosen;
  }
  static XChField* FirstField(CZTBox* box) {
    auto* field = dynamic_cast<CZTField*>(box->GetFirstField());
    return field ? field->GetXField() : nullptr;
  }
  static COLORREF Fill(XChPosition* position) {
    CBoxStyle style(CBoxStyle::M_BACKGROUND);
    EXPECT_TRUE(position->GetBoxStyle(style, 0));
    return style.background.color;
  }
  static LONG Weight(XChField* field) {
    XPtr<XProperty> text = Property(XP_TEXT, [](XProperty& p) { p.SetMembers(CTextStyle::M_WEIGHT); });
    GetObjectProp(field, text.get());
    return dynamic_cast<CTextStyle&>(*text).font.lfWeight;
  }
  void MakeBold(XChField* field) {
    XPtr<XProperty> bold = Property(XP_TEXT, [](XProperty& p) {
      dynamic_cast<CTextStyle&>(p).font.lfWeight = 700;
      p.SetMembers(CTextStyle::M_WEIGHT);
    });
    ASSERT_TRUE(document->GetModel().ChangeProperties(field, bold.get(), 0, 0));
    Pump();
  }
  std::unique_ptr<CGlobalPanel> global;
};

TEST_F(BoxPropHelperTest, AFieldFormatTheSelectedBoxesDoNotShareIsNotSetAndTheSharedOnesAre) {
  const std::vector<CZTBox*> boxes = Select(2);
  ASSERT_EQ(boxes.size(), 2u);
  XChField* first = FirstField(boxes[0]);
  ASSERT_TRUE(first && FirstField(boxes[1]) && first->GetId() == FirstField(boxes[1])->GetId());
  MakeBold(first);
  CBoxPropHelper helper(view, false);
  XPtr<XProperty> text = Property(XP_TEXT, [](XProperty&) {});
  ASSERT_TRUE(helper.getFieldProp(first->GetId(), text.get()));
  EXPECT_FALSE(text->GetMembers() & CTextStyle::M_WEIGHT);
  EXPECT_TRUE(text->GetMembers() & CTextStyle::M_FACE_NAME);
  EXPECT_FALSE(helper.getFieldProp(-77, text.get()));
  EXPECT_EQ(helper.getSelectedBoxCount(), 2);
  EXPECT_TRUE(helper.hasSelectedObjects());
  EXPECT_EQ(helper.GetCaptionId(), 0u);
}

TEST_F(BoxPropHelperTest, AFreeTextAloneIsAFreeObjectAndNothingSelectedGivesTheChartsBoxFormats) {
  CZTFreeObjBox* text = nullptr;
  for (CZTFreeObj* object : view->GetZTChart()->GetFreeObjList())
    if (auto* box = dynamic_cast<CZTFreeObjBox*>(object); box && box->IsTextKind() && !text) text = box;
  ASSERT_TRUE(text);
  CZTElementList list(false);
  list.AddTail(text);
  view->SelectElements(list, true);
  Pump();
  {
    CBoxPropHelper helper(view, false);
    EXPECT_EQ(helper.GetCaptionId(), 746u);
    EXPECT_TRUE(helper.hasPictureObjects());
  }
  view->SelectElements(CZTElementList(false), true);
  Pump();
  CBoxPropHelper helper(view, false);
  EXPECT_FALSE(helper.hasSelectedObjects());
  EXPECT_NE(helper.GetPropList().Find(XP_BOX), nullptr);
  EXPECT_NE(helper.GetPropList().Find(XP_BOX_SHADOW), nullptr);
  EXPECT_EQ(helper.GetPropList().Find(XP_IMAGE), nullptr);
}

TEST_F(BoxPropHelperTest, AnApplyIsOneStepBoxPropertiesOverTheSelectedBoxesOnly) {
  const std::vector<CZTBox*> boxes = Select(2);
  ASSERT_EQ(boxes.size(), 2u);
  // The boxes are made anew once the chart changed: only the positions stay.
  const XPtr<XChPosition> chosen[] = {XPtr<XChPosition>(boxes[0]->GetXPosition()),
                                      XPtr<XChPosition>(boxes[1]->GetXPosition())};
  std::vector<std::pair<XPtr<XChPosition>, COLORREF>> before;
  for (CZTBox* box : Boxes(view))
    if (box->GetXPosition()) before.emplace_back(box->GetXPosition(), Fill(box->GetXPosition()));
  CBoxPropHelper helper(view, false);
  CStdPropList changes;
  changes.Add(Property(XP_BOX, [](XProperty& p) {
                auto& box = dynamic_cast<CBoxStyle&>(p);
                box.background.SetStyle(CBackground::STYLE_SIMPLE);
                box.background.color = RGB(255, 0, 0);
                p.SetMembers(CBoxStyle::M_BACKGROUND);
              }).get());
  const int steps = Steps();
  EXPECT_TRUE(helper.onApply(&changes, eamSelection));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Box Properties"));
  for (const auto& [position, fill] : before) {
    const bool selected = position == chosen[0] || position == chosen[1];
    EXPECT_EQ(Fill(position.get()), selected ? RGB(255, 0, 0) : fill);
  }
  // The panel rests again while the sheet is open.
  EXPECT_EQ(global->panel->getPropAgent(), nullptr);
  global->panel->setPropAgent(Tool());
  ASSERT_TRUE(document->GetModel().Undo());
  for (const auto& [position, fill] : before) EXPECT_EQ(Fill(position.get()), fill);
}

TEST_F(BoxPropHelperTest, ASecondApplySendsTheFieldFormatsOnlyWhenChangedAgainOrForAWiderScope) {
  const std::vector<CZTBox*> boxes = Select(2);
  ASSERT_EQ(boxes.size(), 2u);
  const XPtr<XChField> first(FirstField(boxes[0])), second(FirstField(boxes[1]));
  ASSERT_TRUE(first && second);
  CBoxPropHelper helper(view, false);
  XPtr<XProperty> text = Property(XP_TEXT, [](XProperty&) {});
  ASSERT_TRUE(helper.getFieldProp(first->GetId(), text.get()));
  dynamic_cast<CTextStyle&>(*text).font.lfWeight = 700;
  text->SetMembers(CTextStyle::M_WEIGHT);
  helper.setFieldProp(first->GetId(), text.get());
  CStdPropList nothing;
  CZTModel& model = document->GetModel();
  struct Case {
    EApplyMode mode;
    bool sendsFields;
  } const cases[] = {{eamSelection, true}, {eamSelection, false}, {eamSubChart, true}};
  for (const Case& c : cases) {
    const size_t sent = model.GetCommandsSent();
    EXPECT_TRUE(helper.onApply(&nothing, c.mode));
    Pump();
    EXPECT_EQ(model.GetCommandsSent() > sent, c.sendsFields) << int(c.mode);
  }
  EXPECT_EQ(Weight(first.get()), 700);
  EXPECT_EQ(Weight(second.get()), 700);
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

// The picture dialog's stand-in: it opens the file it is told.
struct CPictureFile {
  static inline CString path;
  static BOOL Answer(tagXOFN* request) {
    path.str().copy(request->lpstrFile, request->nMaxFile - 1);
    request->lpstrFile[path.GetLength()] = 0;
    request->nSaveType = 0;
    return !path.IsEmpty();
  }
};

TEST_F(BoxPropHelperTest, APictureFieldIsCountedPerDefinitionAndAReplacedPictureGoesBackInTheStep) {
  std::vector<CZTBox*> withPhoto;
  XPtr<XChField> photo;
  for (CZTBox* box : Boxes(view)) {
    for (CZTLabel* at = box->GetFirstField(); at; at = box->GetNextLabelOrField(at, true, nullptr, nullptr, 0, true)) {
      auto* field = dynamic_cast<CZTField*>(at);
      if (!field || !field->IsPicture() || !field->GetXField()) continue;
      withPhoto.push_back(box);
      if (!photo) photo = XPtr<XChField>(field->GetXField());
      break;
    }
  }
  ASSERT_TRUE(photo);
  CZTElementList list(false);
  for (CZTBox* box : withPhoto) list.AddTail(box);
  view->SelectElements(list, true);
  Pump();
  const long id = photo->GetId();
  CBoxPropHelper helper(view, false);
  EXPECT_EQ(helper.getPictureUseCount(id), int(withPhoto.size()));
  CZtImageStyle style;
  const XPtr<vlxpu::IPUPicture> shown = helper.getFieldPicture(id, style);
  ASSERT_TRUE(shown);

  CZTModel::SetPictureDialog(&CPictureFile::Answer);
  CPictureFile::path = u"" ZT_TESTDATA "/imgkit/src24.png";
  XPtr<vlxpu::IPUPicture> chosen;
  const bool replaced = helper.doReplaceFieldPicture(view, id, std::addressof(chosen));
  CZTModel::SetPictureDialog(nullptr);
  ASSERT_TRUE(replaced && chosen);
  helper.setFieldPicture(id, chosen);
  CStdPropList nothing;
  const int steps = Steps();
  EXPECT_TRUE(helper.onApply(&nothing, eamSelection));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  XPtr<XChFieldVal> value;
  ASSERT_TRUE(photo->GetFieldVal(&value) && value);
  EXPECT_EQ(CZTModel::HeldPicture(static_cast<vlx::XObj*>(value.get())).get(), chosen.get());
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

// F12 and Box Shadow open the box sheet on their pages over the selection; Cancel changes nothing.
TEST_F(BoxPropHelperTest, BoxPropertiesAndBoxShadowOpenTheirPagesAndCancelLeavesTheUndoListAsItWas) {
  view->SelectElements(CZTElementList(false), true);
  Pump();
  EXPECT_FALSE(StateIn(view, 33061).enabled);
  Select(2);
  struct Case {
    UINT command;
    const char* page;
  } const cases[] = {{33061, "Color and Lines"}, {294, "Box Shadow"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(StateIn(view, c.command).enabled) << c.command;
    const int steps = Steps();
    std::string shown;
    CString caption;
    QTimer::singleShot(0, [&] {
      CWnd* sheet = CWnd::FromHandle(QApplication::activeModalWidget());
      ASSERT_NE(sheet, nullptr);
      caption = sheet->GetWindowText();
      if (auto* tabs = sheet->GetSafeHwnd()->findChild<QTabBar*>()) shown = tabs->tabText(tabs->currentIndex()).toStdString();
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Run(view, c.command);
    Pump();
    EXPECT_EQ(shown, c.page) << c.command;
    EXPECT_EQ(caption, CString(u"Box Properties")) << c.command;
    EXPECT_EQ(Steps(), steps) << c.command;
  }
  EXPECT_EQ(global->panel->getPropAgent(), static_cast<IXPropAgent*>(Tool()));
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

// A field ticked on "Advanced" stays out of the calculations of every selected box.
TEST_F(BoxPropHelperTest, AFieldTickedOnTheAdvancedPageIsExcludedFromCalculationsInEverySelectedBox) {
  const std::vector<CZTBox*> boxes = Select(2);
  ASSERT_EQ(boxes.size(), 2u);
  const XPtr<XChPosition> positions[] = {XPtr<XChPosition>(boxes[0]->GetXPosition()),
                                         XPtr<XChPosition>(boxes[1]->GetXPosition())};
  long ticked = -1;
  CBoxPropHelper helper(view, false);
  QTimer::singleShot(0, [&] {
    CWnd* sheet = CWnd::FromHandle(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    auto* tabs = sheet->GetSafeHwnd()->findChild<QTabBar*>();
    auto* pages = dynamic_cast<CPropertySheet*>(sheet);
    for (int i = 0; tabs && pages && i < tabs->count(); ++i)
      if (tabs->tabText(i) == "Advanced") pages->SetActivePage(i);
    CWnd* page = pages ? pages->GetActivePage() : nullptr;
    CWnd* list = page ? page->GetDlgItem(4301) : nullptr;
    CCheckListBox fields(list ? list->GetSafeHwnd() : nullptr);
    if (list && fields.GetCount() > 0) {
      ticked = long(fields.GetItemData(0));
      fields.SetCheck(0, fields.GetCheck(0) == 1 ? 0 : 1);
      page->SendMessage(WM_COMMAND, MAKEWPARAM(4301, CLBN_CHKCHANGE), LPARAM(list->GetSafeHwnd()));
    }
    sheet->SendMessage(WM_COMMAND, IDOK, 0);
  });
  helper.RunBoxSheet(0);
  Pump();
  ASSERT_NE(ticked, -1) << "the Advanced page lists the boxes' fields";
  for (const XPtr<XChPosition>& position : positions) {
    XPtr<XChField> field;
    ASSERT_TRUE(position->GetField(ticked, &field) && field);
    XPtr<XProperty> exclusion = Property(XP_FIELD_VAL, [](XProperty& p) { p.SetMembers(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS); });
    ASSERT_TRUE(GetObjectProp(field.get(), exclusion.get()));
    EXPECT_EQ(dynamic_cast<CFieldValStyle&>(*exclusion).excludeFromCalculations, 1);
  }
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

TEST_F(BoxPropHelperTest, WithTheEntireChartAsScopeEveryBoxTakesTheFillInOneStep) {
  Select(1);
  std::vector<XPtr<XChPosition>> all;
  for (CZTBox* box : Boxes(view))
    if (box->GetXPosition() && box->IsSelectable() && !box->IsIntermediate()) all.emplace_back(box->GetXPosition());
  ASSERT_GT(all.size(), 2u);
  CBoxPropHelper helper(view, false);
  CStdPropList changes;
  changes.Add(Property(XP_BOX, [](XProperty& p) {
                auto& box = dynamic_cast<CBoxStyle&>(p);
                box.background.SetStyle(CBackground::STYLE_SIMPLE);
                box.background.color = RGB(255, 0, 0);
                p.SetMembers(CBoxStyle::M_BACKGROUND);
              }).get());
  const int steps = Steps();
  EXPECT_TRUE(helper.onApply(&changes, eamChart));
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Box Properties"));
  for (const XPtr<XChPosition>& position : all) EXPECT_EQ(Fill(position.get()), RGB(255, 0, 0));
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

// The picture dialog's answer for the picture tool: a picture file of the test data.
BOOL InsertTestPicture(tagXOFN* request) {
  const std::u16string file = u"" ZT_TESTDATA "/imgkit/src24.png";
  file.copy(request->lpstrFile, request->nMaxFile - 1);
  request->lpstrFile[file.size()] = 0;
  return TRUE;
}

// A free picture's sheet has the Picture page; Manual, no aspect lock and a frame of 1 x 1 inch go
// back to the picture in one step.
TEST_F(BoxPropHelperTest, AFreePicturesPicturePageSetsItsFrameInOneStep) {
  constexpr UINT kPictureTool = 199;
  // The Picture page's controls.
  constexpr int kFrameWidth = 4818, kFrameHeight = 4815, kManual = 4708, kSource = 4839, kModify = 4840,
                kLock = 4829;
  SetRegionalMeasure(u"1");
  CZTModel::SetPictureDialog(&InsertTestPicture);
  Run(view, kPictureTool);
  Pump();
  CZTModel::SetPictureDialog(nullptr);
  CZTFreeObj* made = LastMade();
  ASSERT_TRUE(made && CZTModel::IsPictureDrawing(made->GetXObj()));
  const XPtr<vlx::XObj> picture(made->GetXObj());
  CZTElementList list(false);
  list.AddTail(made);
  view->SelectElements(list, true);
  Pump();
  const int steps = Steps();
  bool hasPage = false, modifiable = false;
  CString source;
  QTimer::singleShot(0, [&] {
    CWnd* sheet = CWnd::FromHandle(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    auto* tabs = sheet->GetSafeHwnd()->findChild<QTabBar*>();
    auto* pages = dynamic_cast<CPropertySheet*>(sheet);
    for (int i = 0; tabs && pages && i < tabs->count(); ++i)
      if (tabs->tabText(i) == "Picture") {
        pages->SetActivePage(i);
        hasPage = true;
      }
    Pump();
    CWnd* page = hasPage ? pages->GetActivePage() : nullptr;
    if (page) {
      modifiable = page->GetDlgItem(kModify)->IsWindowEnabled();
      source = page->GetDlgItem(kSource)->GetWindowText();
      // Manual, and the aspect lock a new picture has taken off.
      for (const auto& [id, state] : {std::pair{kManual, BST_CHECKED}, std::pair{kLock, BST_UNCHECKED}}) {
        CWnd* button = page->GetDlgItem(id);
        CButton(button->GetSafeHwnd()).SetCheck(state);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button->GetSafeHwnd()));
      }
      for (int id : {kFrameWidth, kFrameHeight}) {
        CWnd* edit = page->GetDlgItem(id);
        edit->SetWindowText(u"1");
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(edit->GetSafeHwnd()));
      }
    }
    sheet->SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, 33061);
  Pump();
  ASSERT_TRUE(hasPage) << "the sheet has the Picture page";
  EXPECT_TRUE(modifiable) << "one picture's source can be changed";
  EXPECT_FALSE(source.IsEmpty());
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Box Properties"));
  XPtr<XProperty> frame = Property(XP_IMAGE, [](XProperty& p) { p.SetMembers(CZtImageStyle::M_SIZE); });
  ASSERT_TRUE(GetObjectProp(picture.get(), frame.get()));
  const auto& style = dynamic_cast<CZtImageStyle&>(*frame);
  EXPECT_NEAR(style.rect.right - style.rect.left, 1.0, 1e-6);
  EXPECT_NEAR(style.rect.bottom - style.rect.top, 1.0, 1e-6);
}

}  // namespace
}  // namespace chartwin
