// The extended view's side of find and tooltips: a find window made through the application's
// holder over the view's data, Ctrl+G and Ctrl+Shift+G stepping through the boxes found, the text
// found marked in its field, and a box's comment tooltip beside its mark. The find window and the
// tooltip window are fakes: one finds a text in the fields of the boxes, the other keeps what it
// is asked to show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/FindHolder.h"
#include "ZTViewCtrl/Selection.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

class CFindApp : public CWinApp, public CChartAppImpl {
public:
  CFindApp() : CWinApp(u"FindTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

CString Lower(CString text) { return text.MakeLower(); }

// What the field's box shows of it.
CString Shown(vlx::XObj* object) {
  auto* field = dynamic_cast<XChField*>(object);
  XPtr<XChFieldVal> value;
  XVariant text;
  if (!field || !field->GetFieldVal(&value) || !GetFieldValDisplayValue(value.get(), text, false)) return CString();
  return text.Tag() == XVariant::kText ? CString(text.GetText()) : CString();
}

// A find window with one page: it finds its text in the fields of the view's boxes, one result
// per field, and hands each step to the view as the find page does.
class CFakeFindHolder : public CFindHolder, public IXFindData {
public:
  static inline CString s_text;
  static inline CFakeFindHolder* s_made = nullptr;
  static CFindHolder* Make() { return s_made = new CFakeFindHolder(); }

  void CreateFnd(XProject* project, CXPositionArray* found, CXFieldArray* fieldsFound, XChSubChart* subChart,
                 CWnd* parent, bool replaceExists, bool) override {
    m_created = true;
    replacing = replaceExists;
    positions = found;
    fields = fieldsFound;
    ChangeDataFnd(project, found, subChart, parent, false);
  }
  void ChangeDataFnd(XProject*, CXPositionArray*, XChSubChart*, CWnd* parent, bool) override {
    view = dynamic_cast<CZTExtView*>(parent);
    ++dataChanges;
  }
  void ChangeDataFndRplc(XProject*, CXFieldArray*, XChSubChart*, CWnd*, bool) override {}
  bool IsCreatedFnd() const override { return m_created; }
  bool IsCreatedFndRplc() const override { return m_created && replacing; }
  void ShowFindDlg() override { ++shown; }
  void ShowFindRplcDlg() override { ++replaceShown; }
  void doInitializeComboFind(IComboFindClient*) override {}
  void FindNext() override { step(+1); }
  void FindPrev() override { step(-1); }
  bool isEnableNext() override { return positions && positions->GetSize() > 0; }
  bool isEnablePrev() override { return positions && positions->GetSize() > 1; }
  void DestroyFind() override { m_created = false; }
  CPropertySheet* GetFindPropSheet() const override { return nullptr; }
  void OnItemsChanged(XUpdator*) override {}
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

  // IXFindData
  BOOL getFindCase() override { return FALSE; }
  BOOL getFindWholeWord() override { return FALSE; }
  bool getFindAllMatchingBoxes() override { return selectAll; }
  int getCriteriaInfo(EFindCriteria, CString& fieldName, int& comparison, CString& contents) override {
    fieldName = u"Any Field";
    comparison = 0;
    contents = s_text;
    return -1;
  }
  int getFirstSearchIndex(int result) override {
    return result >= 0 && result < int(offsets.size()) ? offsets[size_t(result)] : -1;
  }
  bool isFindReplace() override { return false; }

  CZTExtView* view = nullptr;
  CXPositionArray* positions = nullptr;
  CXFieldArray* fields = nullptr;
  std::vector<int> offsets;
  int current = -1;
  bool selectAll = false;
  bool replacing = false;
  int shown = 0;
  int replaceShown = 0;
  int dataChanges = 0;

private:
  void collect() {
    positions->Clear();
    fields->Clear();
    offsets.clear();
    CZTBoxList boxes(false);
    view->GetZTChart()->GetBoxList(&boxes, 0);
    for (int i = 0; i < boxes.GetCount(); ++i) {
      XChPosition* position = boxes.GetAt(i)->GetXPosition();
      XPtr<XIterator> all;
      position->EnumFields(&all);
      for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) {
        auto* field = dynamic_cast<XChField*>(item.get());
        const int at = field ? Lower(Shown(field)).Find(Lower(s_text).GetString()) : -1;
        if (at < 0) continue;
        positions->AddItemRef(position);
        fields->AddItemRef(field);
        offsets.push_back(at);
      }
    }
  }
  void step(int direction) {
    if (current < 0) collect();
    const int count = positions->GetSize();
    if (count == 0) return;
    current = (current + direction + count) % count;
    SetBusy(true);
    view->SendMessage(UM_FIND_FINISH, WPARAM(static_cast<IXFindData*>(this)), current);
    view->SendMessage(UM_SELECT_FIELD, WPARAM(static_cast<IXFindData*>(this)), current);
  }

  bool m_created = false;
};

class ExtViewFindTest : public ::testing::Test {
protected:
  void SetUp() override {
    CFindHolder::SetMaker(&CFakeFindHolder::Make);
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 700)));
    view.Init(subChart.get(), nullptr, nullptr);
  }
  void TearDown() override {
    if (CFakeFindHolder::s_made) {
      app.UnregisterNotify(CFakeFindHolder::s_made);
      delete CFakeFindHolder::s_made;
      CFakeFindHolder::s_made = nullptr;
    }
    CFindHolder::SetMaker(nullptr);
    view.DestroyWindow();
    frame.DestroyWindow();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(view.GetSafeHwnd(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(view.GetSafeHwnd(), &release);
    QApplication::processEvents();
  }
  // The boxes of the view whose field shows a text, and one such field's text.
  std::vector<XChPosition*> BoxesWith(const CString& text) {
    std::vector<XChPosition*> found;
    CZTBoxList boxes(false);
    view.GetZTChart()->GetBoxList(&boxes, 0);
    for (int i = 0; i < boxes.GetCount(); ++i) {
      XPtr<XIterator> all;
      boxes.GetAt(i)->GetXPosition()->EnumFields(&all);
      for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;)
        if (Lower(Shown(item.get())).Find(Lower(text).GetString()) >= 0)
          found.push_back(boxes.GetAt(i)->GetXPosition());
    }
    return found;
  }
  XChPosition* SelectedPosition() {
    CZTBox* box = view.GetSelection()->GetActiveBox();
    return box ? box->GetXPosition() : nullptr;
  }

  CFindApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CWnd frame;
  CZTExtView view;
};

// A surname: the last word of the first box's first field that has two words.
CString SurnameIn(CZTExtView& view, CString& shown) {
  CZTBoxList boxes(false);
  view.GetZTChart()->GetBoxList(&boxes, 0);
  for (int i = 0; i < boxes.GetCount(); ++i) {
    XPtr<XIterator> all;
    boxes.GetAt(i)->GetXPosition()->EnumFields(&all);
    for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;) {
      const CString text = Shown(item.get());
      const int blank = text.Find(u' ');
      if (blank > 0 && text.Find(u' ', blank + 1) < 0 && text.GetLength() > blank + 2) {
        shown = text;
        return text.Mid(blank + 1);
      }
    }
  }
  return CString();
}

TEST_F(ExtViewFindTest, CtrlGStepsThroughTheBoxesFoundAndMarksTheTextInItsField) {
  CString shown;
  const CString surname = SurnameIn(view, shown);
  ASSERT_FALSE(surname.IsEmpty());
  CFakeFindHolder::s_text = Lower(surname);
  const std::vector<XChPosition*> expected = BoxesWith(surname);
  ASSERT_GE(expected.size(), 1u);

  // Ctrl+F makes the find window through a new holder the application keeps.
  EXPECT_FALSE(app.isFindRegister());
  Key(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(CFakeFindHolder::s_made);
  EXPECT_EQ(app.getFindHolder(), static_cast<INotifyElement*>(CFakeFindHolder::s_made));
  EXPECT_EQ(CFakeFindHolder::s_made->view, &view);
  EXPECT_EQ(CFakeFindHolder::s_made->shown, 1);
  EXPECT_EQ(CFakeFindHolder::s_made->positions, &view.getPositionArray());
  // A second request hands the same window the view's data again.
  view.ShowFindDialog(true, nullptr, false);
  EXPECT_EQ(CFakeFindHolder::s_made->dataChanges, 2);
  EXPECT_EQ(CFakeFindHolder::s_made->shown, 1);

  // G alone finds nothing; Ctrl+G the first box.
  Key(Qt::Key_G, Qt::NoModifier);
  EXPECT_EQ(SelectedPosition(), nullptr);
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_FALSE(CFakeFindHolder::s_made->IsBusy());
  EXPECT_EQ(SelectedPosition(), expected.front());
  // The surname is marked in the field, after the first name and its blank, whatever its case.
  XChField* field = view.GetHighlightedField();
  ASSERT_TRUE(field);
  CZTField* element = view.GetZTChart()->FindField(field, 1);
  ASSERT_TRUE(element);
  int first = 0, count = 0;
  ASSERT_TRUE(element->GetEliminateSymbols(first, count));
  const CString text = Shown(field);
  EXPECT_EQ(Lower(text.Mid(first, count)), Lower(surname));
  EXPECT_GT(first, 0);

  if (expected.size() > 1) {
    Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(SelectedPosition(), expected[1]);
    // The field marked before is no longer.
    EXPECT_FALSE(element->GetEliminateSymbols(first, count));
  }
  // Ctrl+Shift+G goes back.
  Key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SelectedPosition(), expected.front());
  EXPECT_EQ(view.isEnablePrev(), expected.size() > 1);
  EXPECT_TRUE(view.isEnableNext());

  // A find of every matching box selects them all.
  CFakeFindHolder::s_made->selectAll = true;
  Key(Qt::Key_G, Qt::ControlModifier);
  std::vector<XChPosition*> distinct;
  for (XChPosition* position : expected)
    if (std::find(distinct.begin(), distinct.end(), position) == distinct.end()) distinct.push_back(position);
  EXPECT_EQ(view.GetSelection()->GetCount(), int(distinct.size()));
  for (XChPosition* position : distinct)
    EXPECT_TRUE(view.GetSelection()->IsSelect(static_cast<vlx::XObj*>(position)));

  // The find ends: the mark goes.
  field = view.GetHighlightedField();
  element = view.GetZTChart()->FindField(field, 1);
  view.SendMessage(UM_SELECT_FIELD, 0, 0);
  EXPECT_EQ(view.GetHighlightedField(), nullptr);
  EXPECT_FALSE(element->GetEliminateSymbols(first, count));
  view.ClearParentForFind();
  EXPECT_FALSE(CFakeFindHolder::s_made->IsCreatedFnd());

  // Replace makes the window again with its Replace page and shows that page; once it exists, a
  // request only shows it.
  view.ShowReplaceDialog();
  EXPECT_TRUE(CFakeFindHolder::s_made->IsCreatedFndRplc());
  EXPECT_EQ(CFakeFindHolder::s_made->replaceShown, 1);
  view.ShowReplaceDialog();
  EXPECT_EQ(CFakeFindHolder::s_made->replaceShown, 2);
  EXPECT_EQ(app.getFindHolder(), static_cast<INotifyElement*>(CFakeFindHolder::s_made));
}

// Counts how often its find dialog was asked for.
class CFakeFindByPhoto : public CXFindByPhoto {
public:
  CFakeFindByPhoto() : CXFindByPhoto(nullptr) {}
  void ShowFindDlg() override { ++shown; }
  void SetSelector(ISelectAction* given) override { selector = given; }
  void OnItemsChanged(XUpdator*) override {}
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}
  int shown = 0;
  ISelectAction* selector = nullptr;
};

TEST_F(ExtViewFindTest, CtrlEOpensFindByPhoto) {
  Key(Qt::Key_E, Qt::ControlModifier);  // no palette: nothing
  CFakeFindByPhoto palette;
  app.RegisterNotify(&palette, false);
  EXPECT_TRUE(app.isFindByFaceRegister());
  Key(Qt::Key_E, Qt::NoModifier);
  EXPECT_EQ(palette.shown, 0);
  Key(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(palette.shown, 1);
  app.UnregisterNotify(&palette);
}

TEST_F(ExtViewFindTest, FindByPhotoSelectsThroughTheViewUnlessItsSelectorIsForbidden) {
  CFakeFindByPhoto palette;
  app.RegisterNotify(&palette, false);
  view.DoInit();
  EXPECT_EQ(palette.selector, static_cast<ISelectAction*>(&view));
  palette.selector = nullptr;
  view.ForbidSelector();
  view.DoInit();
  EXPECT_EQ(palette.selector, nullptr);
  app.UnregisterNotify(&palette);
}

TEST_F(ExtViewFindTest, WithoutAFindServiceOrAProjectNothingHappens) {
  CFindHolder::SetMaker(nullptr);
  view.ShowFindDialog(true, nullptr, true);
  EXPECT_FALSE(app.isFindRegister());
  view.FindNext();
  EXPECT_FALSE(view.isEnableNext());

  CFindHolder::SetMaker(&CFakeFindHolder::Make);
  CZTExtView empty;
  empty.ShowFindDialog(true, nullptr, true);
  empty.ShowReplaceDialog();
  EXPECT_EQ(CFakeFindHolder::s_made, nullptr);
}

// A view that selects found text in its editor.
class CEditingView : public CZTExtView {
public:
  bool IsNeedSelectInEditTextMode() const override { return true; }
  void SelectInEditMode(CZTField* field, int first, int count) override {
    selected = field;
    range = {first, count};
  }
  CZTField* selected = nullptr;
  std::pair<int, int> range{-1, -1};
};

// A request that names the text alone; the fields are the view's.
class CTextRequest : public IXFindData {
public:
  explicit CTextRequest(const CString& text) : m_text(text) {}
  BOOL getFindCase() override { return FALSE; }
  BOOL getFindWholeWord() override { return FALSE; }
  int getCriteriaInfo(EFindCriteria, CString&, int&, CString& contents) override {
    contents = m_text;
    return -1;
  }
  int getFirstSearchIndex(int) override { return 0; }
  bool isFindReplace() override { return false; }

private:
  CString m_text;
};

TEST_F(ExtViewFindTest, AFieldFoundInAnotherSubChartIsShownThereInTheEditor) {
  // A text field of a box of another sub-chart of the chart.
  XPtr<XIterator> subCharts;
  view.GetZTChart()->GetXChart()->EnumSubCharts(&subCharts);
  XPtr<XChSubChart> other;
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item) && item;)
    if (item.get() != static_cast<vlx::XObj*>(subChart.get())) other = XPtr<XChSubChart>(dynamic_cast<XChSubChart*>(item.get()));
  ASSERT_TRUE(other);
  CZTExtView there;
  there.Init(other.get(), nullptr, nullptr);
  CZTBoxList boxes(false);
  there.GetZTChart()->GetBoxList(&boxes, 0);
  XPtr<XChField> field;
  for (int i = 0; i < boxes.GetCount() && !field; ++i) {
    XPtr<XIterator> all;
    boxes.GetAt(i)->GetXPosition()->EnumFields(&all);
    for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item && !field;)
      if (Shown(item.get()).GetLength() > 2) field = XPtr<XChField>(dynamic_cast<XChField*>(item.get()));
  }
  ASSERT_TRUE(field);
  const CString text = Shown(field.get());

  CEditingView editing;
  ASSERT_TRUE(editing.CreateView(&frame, CRect(0, 0, 900, 700)));
  editing.Init(subChart.get(), nullptr, nullptr);
  editing.getFieldArray().AddItemRef(field.get());
  // The last characters, asked for in upper case.
  CString tail = text.Mid(text.GetLength() - 2);
  CTextRequest request(tail.MakeUpper());
  editing.SendMessage(UM_SELECT_FIELD, WPARAM(static_cast<IXFindData*>(&request)), 0);
  EXPECT_EQ(editing.GetXSubChart(), other.get());
  ASSERT_TRUE(editing.selected);
  EXPECT_EQ(editing.selected->GetXField(), field.get());
  EXPECT_EQ(editing.range, std::make_pair(text.GetLength() - 2, 2));
  EXPECT_EQ(editing.GetHighlightedField(), field.get());
  editing.getFieldArray().Clear();
  editing.DestroyWindow();
}

TEST(SelectionTest, TheCopyReadsTheGivenObjectsOrTheViewsSelection) {
  CZTExtView view;
  CSelection none(nullptr);
  EXPECT_EQ(none.getSubChart(), nullptr);
  EXPECT_FALSE(none.getIterator());
  EXPECT_EQ(none.recalcRect(nullptr, true), CDRect());
  EXPECT_TRUE(none.notifyIgnore(nullptr));
  // Counting does nothing: the view decides how long the wrapper lives.
  EXPECT_EQ(none.AddRef(), -1);
  EXPECT_EQ(none.Release(), -1);
  CZTSelection given;
  CSelection wrapper(&view, &given, true);
  CSelection copy(wrapper);
  EXPECT_EQ(XPtr<XIterator>(copy.getIterator()).get(), static_cast<XIterator*>(&given));
}

// Keeps the tooltip it was asked for.
class CFakeTooltips : public CTooltipManager {
public:
  static inline int s_made = 0;
  static CTooltipManager* Make() {
    ++s_made;
    return new CFakeTooltips();
  }
  void SetZTChart(CZTChart* shown) override { chart = shown; }
  CZTChart* GetZTChart() const override { return chart; }
  void SetEnabled(bool on) override { enabled = on; }
  bool IsEnabled() const override { return enabled; }
  bool Init(ETooltipType kind, CWnd* owner, CZTBox* shown, const CRect& where) override {
    type = kind, view = owner, box = shown, rect = where;
    return true;
  }
  bool Init(ETooltipType, CWnd*, const CBoxHitTestInfo*) override { return false; }
  void SetTopLeftPoint(const CPoint& point) override { topLeft = point; }
  void HideTooltip() override { ++hidden; }
  void ClearTooltip() override {}
  bool HasWindow() const override { return box != nullptr; }

  CZTChart* chart = nullptr;
  bool enabled = false;
  ETooltipType type = ETooltipType(0);
  CWnd* view = nullptr;
  CZTBox* box = nullptr;
  CRect rect;
  CPoint topLeft{-1, -1};
  int hidden = 0;
};

TEST(ExtViewTooltipTest, ABoxWithACommentShowsItBesideItsMark) {
  CFindApp app;
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
  CTooltipManager::SetMaker(&CFakeTooltips::Make);
  CZTExtView view;
  view.Init(subChart.get(), nullptr, nullptr);
  auto* tooltips = dynamic_cast<CFakeTooltips*>(view.GetTooltipManager());
  ASSERT_TRUE(tooltips);
  CZTBoxList boxes(false);
  view.GetZTChart()->GetBoxList(&boxes, 0);
  ASSERT_GE(boxes.GetCount(), 2);
  CZTBox* plain = boxes.GetAt(1);
  EXPECT_FALSE(view.ActivateCommentTooltip(plain));
  EXPECT_FALSE(view.ActivateCommentTooltip(nullptr));

  // A comment on the first box.
  XChPosition* position = boxes.GetAt(0)->GetXPosition();
  XPtr<XChart> chart = view.GetZTChart()->GetXChart();
  XPtr<XChDrawing> comment;
  chart->CreateDrawing(&comment, nullptr, 0);
  ASSERT_TRUE(comment);
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_DRAWING));
  auto& style = dynamic_cast<CDrawingStyle&>(*property);
  style.drawingType = 7;
  style.binding = BIND_BOX;
  style.anchor = position;
  style.rect = CDoubleRect{0.5, 0.5, 2.5, 2.0};
  property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | CDrawingStyle::M_TOP |
                       CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(comment.get())));
  project->ExecuteCommand(XCommand(u"Check the reporting line", static_cast<vlx::XObj*>(comment.get())));
  view.Init(subChart.get(), nullptr, nullptr);
  auto* commented = dynamic_cast<CZTBox*>(view.GetZTChart()->FindBox(position, 7));
  ASSERT_TRUE(commented);
  ASSERT_TRUE(view.ActivateCommentTooltip(commented));
  EXPECT_EQ(tooltips->type, ettCommentTooltip);
  EXPECT_EQ(tooltips->view, &view);
  EXPECT_EQ(tooltips->box, commented);
  EXPECT_EQ(tooltips->chart, view.GetZTChart());
  EXPECT_TRUE(tooltips->enabled);
  // The mark's rectangle in pixels; the tooltip's corner at its right edge, 10 pixels above it.
  CDRect mark = commented->GetCommentRect(nullptr);
  view.ABStoDP(mark);
  EXPECT_EQ(tooltips->rect.left, int(mark.left));
  EXPECT_EQ(tooltips->topLeft, CPoint(int(mark.right), int(mark.top) - 10));

  view.HideTooltip();
  EXPECT_EQ(tooltips->hidden, 1);
  // Clearing the window starts a new manager, which no longer knows the chart.
  const int made = CFakeTooltips::s_made;
  view.ClearTooltip();
  EXPECT_EQ(CFakeTooltips::s_made, made + 1);
  EXPECT_NE(view.GetTooltipManager(), nullptr);
  CTooltipManager::SetMaker(nullptr);
}

// While the application edits a table in place, a click makes the view its frame's active view;
// otherwise the view only takes the focus.
TEST(ExtViewTest, AClickActivatesTheViewInItsFrameWhileATableIsEdited) {
  struct CEditor : IXTableEditor {
    void ResetTable() override {}
    void ResetGridView() override {}
    CZTTableView* GetGridView() override { return nullptr; }
    CZTFreeObjTable* GetEditedTable() override { return nullptr; }
    void OnTableEndTracking(uint32_t, uint32_t, int, CSize*) override {}
    void OnTableEndEditing(uint32_t, uint32_t) override {}
    void ShowCellContextMenu(uint32_t, uint32_t) override {}
    void OnDeActivateTableEditor(XChartApp*) override {}
    bool IsInactive() override { return false; }
  } editor;
  CFindApp app;
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr, 0));
  for (bool editing : {false, true}) {
    app.ActivateNewTableEditor(editing ? &editor : nullptr);
    CZTExtView view;
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 400, 300)));
    EXPECT_EQ(view.IsTableEditorActive(), editing);
    frame.SetActiveView(nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.GetSafeHwnd(), &press);
    QApplication::sendEvent(view.GetSafeHwnd(), &release);
    EXPECT_EQ(frame.GetActiveView(), editing ? &view : nullptr) << editing;
    frame.SetActiveView(nullptr);
    view.DestroyWindow();
  }
  app.ActivateNewTableEditor(nullptr);
  frame.DestroyWindow();
}

}  // namespace
