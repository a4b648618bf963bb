// The chart window used with the X display's own pointer and keys, in a process of its own: the
// application opens the project of the command line and xdotool plays the scenario that
// ZT_POINTER_SCENARIO names (see kScenarios; the first when unset). Each check that fails prints
// "FAIL <what>" on stderr; the exit status is the number of failures. A scenario that saves leaves
// the file for the caller to read.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/SortInfo.h"
#include "controllers/ZTController.h"
#include "document/ChartDialogs.h"
#include "document/SortComparers.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "frame/ChildTabWnd.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TabKit.h"
#include "platform/ui/ToolBarKit.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

using namespace runchecks;

constexpr UINT kInsertComment = 198, kSort = 135;
// How far a handle is dragged, in pixels.
constexpr int kDragX = 40, kDragY = 30;

// A widget's point on the screen of the X display.
QPoint ScreenCenter(CWnd* control) {
  QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
}

// A radio button's point on its mark, where a click takes.
QPoint ScreenMark(CWnd* control) {
  QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(QPoint(6, widget->height() / 2)) : QPoint();
}

// Plays the script on the next modal dialog that shows, with the dialog at hand for its places;
// the script closes the dialog.
class CDialogAnswer {
public:
  explicit CDialogAnswer(std::function<void(CDialog&)> script) : m_script(std::move(script)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      m_script(*dialog);
      m_done = true;
      // A dialog the script left open would hold the run.
      if (!dialog->GetSafeHwnd() || !dialog->GetSafeHwnd()->isVisible()) return;
      Check(false, "the script closes its dialog");
      dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    m_poll.start(50);
  }
  // Takes events until the script has run; false when no dialog came.
  bool Wait() const {
    QElapsedTimer waited;
    waited.start();
    while (!m_done && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
    Pump();
    return m_done;
  }

private:
  std::function<void(CDialog&)> m_script;
  QTimer m_poll;
  bool m_done = false;
};

CDSize MinSizeOf(XChPosition* position) {
  CPosLayout layout(CPosLayout::M_MIN_SIZE);
  return position && position->GetPosLayout(layout, 0) ? CDSize(layout.minSize.first, layout.minSize.second) : CDSize();
}

std::vector<XPtr<XChPosition>> Subordinates(XChPosition* manager) {
  std::vector<XPtr<XChPosition>> children;
  for (LONG i = 0, count = manager->GetChildCountAll(nullptr); i < count; ++i) {
    XPtr<XChPosition> child;
    if (manager->GetChildAll(i, &child) >= 0 && child) children.push_back(child);
  }
  return children;
}

class CPointerRun {
public:
  CPointerRun(CChildFrame& child, CFrameWnd& frame, CZentaraView& view)
      : m_child(child), m_frame(frame), m_view(view), m_window(view.GetSafeHwnd()) {
    m_document = dynamic_cast<CZentaraDoc*>(view.GetDocument());
  }

  void Run(void (CPointerRun::*scenario)()) {
    Check(m_document && m_document->GetXProject(), "the project opens");
    if (!m_document) return;
    QApplication::setActiveWindow(m_window->window());
    m_window->setFocus();
    Pump();
    (this->*scenario)();
  }

  // One box's corner dragged; Ctrl+S saves it.
  void ResizeBox() {
    const std::vector<XPtr<XChPosition>> boxes = PlainBoxes(1);
    if (boxes.empty()) return;
    XChPosition* position = boxes[0].get();
    const CDRect before = SelectionRect(BoxOf(position));
    Check(CGesture().MoveTo(Screen(before.CenterPoint())).Click().Play(), "xdotool clicks the box");
    Check(IsSelected(position), "the click selects the box");
    DragCorner(position);
    const CDRect after = SelectionRect(BoxOf(position));
    const CDSize dragged = m_view.DPtoABS(kDragX, kDragY);
    Check(after.Width() > before.Width() + dragged.cx / 2 && after.Height() > before.Height() + dragged.cy / 2,
          "the box grows with the drag");
    Check(MinSizeOf(position).cx > 0, "the box keeps its new size");
    Check(UndoText(m_frame) == UndoOf("Resize box"), "Undo names the resize (" + UndoText(m_frame) + ")");
    m_pictures.Take(m_frame, "resize-dragged.png");
    Key(m_window, Qt::Key_S, Qt::ControlModifier);
    Check(!m_document->IsModified(), "Ctrl+S saves");
  }

  // Three boxes picked with Ctrl+click, one's corner dragged: all three grow; Ctrl+Z takes all back.
  void ResizeSelection() {
    const std::vector<XPtr<XChPosition>> boxes = PlainBoxes(3);
    if (boxes.size() < 3) return;
    std::vector<CDSize> before;
    CGesture pick;
    pick.MoveTo(Screen(SelectionRect(BoxOf(boxes[0].get())).CenterPoint())).Click().Hold("ctrl");
    for (size_t i = 1; i < boxes.size(); ++i) pick.MoveTo(Screen(SelectionRect(BoxOf(boxes[i].get())).CenterPoint())).Click();
    Check(pick.Let("ctrl").Play(), "xdotool picks the boxes");
    for (const XPtr<XChPosition>& position : boxes) {
      Check(IsSelected(position.get()), "Ctrl+click adds box " + std::to_string(position->GetId()) + " to the selection");
      before.push_back(SelectionRect(BoxOf(position.get())).Size());
    }
    DragCorner(boxes[1].get());
    for (size_t i = 0; i < boxes.size(); ++i) {
      const CDSize size = SelectionRect(BoxOf(boxes[i].get())).Size();
      Check(size.cx > before[i].cx && size.cy > before[i].cy, "box " + std::to_string(boxes[i]->GetId()) + " grows with the drag");
    }
    m_pictures.Take(m_frame, "selection-dragged.png");
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    for (size_t i = 0; i < boxes.size(); ++i) {
      const CDSize size = SelectionRect(BoxOf(boxes[i].get())).Size();
      Check(std::abs(size.cx - before[i].cx) < 1e-6 && std::abs(size.cy - before[i].cy) < 1e-6, "one Undo gives box " + std::to_string(boxes[i]->GetId()) + " its size back");
    }
  }

  // The line tool and the subordinate tool, picked on their buttons while the keys go to another
  // window, and again after each made something: Escape from the display's own keyboard returns to
  // the select tool each time.
  void EscapeFromTools() {
    constexpr UINT kDiagonalLine = 249, kSubordinate = 186;
    const std::vector<XPtr<XChPosition>> boxes = PlainBoxes(1);
    if (boxes.empty()) return;
    const CDRect box = SelectionRect(BoxOf(boxes[0].get()));
    const auto escape = [&](int kind, const std::string& tool) {
      Check(m_view.GetToolKind() == kind, "the " + tool + " is current");
      Check(CGesture().Keys({"Escape"}).Play(), "xdotool presses Escape");
      Check(m_view.GetToolKind() == 0, "Escape leaves the " + tool);
    };
    for (const auto& [id, kind, tool] : {std::tuple(kDiagonalLine, 24, "line tool"), std::tuple(kSubordinate, 15, "subordinate tool")}) {
      m_frame.GetSafeHwnd()->setFocus();
      Pump();
      ChooseOnToolbar(id);
      escape(kind, std::string(tool) + " picked while the keys went elsewhere");
    }
    ChooseOnToolbar(kDiagonalLine);
    // Beside the box, where the line has room.
    const QPoint from = Screen(CDPoint(box.left, box.bottom)) + QPoint(0, 12);
    Check(CGesture().MoveTo(from).Press().MoveTo(from + QPoint(20, 8)).MoveTo(from + QPoint(40, 16)).Release().Play(),
          "xdotool draws a line");
    escape(24, "line tool after a line");
    ChooseOnToolbar(kSubordinate);
    const size_t before = Subordinates(boxes[0].get()).size();
    Check(CGesture().MoveTo(Screen(SelectionRect(BoxOf(boxes[0].get())).CenterPoint())).Click().Play(), "xdotool clicks the box");
    Check(Subordinates(boxes[0].get()).size() == before + 1, "the click inserts a subordinate");
    escape(15, "subordinate tool after a box");
  }

  // A click on the command's button of a shown toolbar, else the command sent.
  void ChooseOnToolbar(UINT id) {
    for (const MainToolbar& definition : MainToolbars()) {
      auto* bar = dynamic_cast<SECCustomToolBar*>(m_frame.GetControlBar(definition.id));
      const int index = bar ? bar->CommandToIndex(id) : -1;
      if (index < 0 || !bar->GetSafeHwnd()->isVisible()) continue;
      const CRect rect = bar->GetButton(index)->GetRect();
      Check(CGesture().MoveTo(bar->GetSafeHwnd()->mapToGlobal(QPoint(rect.CenterPoint().x, rect.CenterPoint().y))).Click().Play(),
            "xdotool clicks the tool's button");
      return;
    }
    m_frame.SendMessage(WM_COMMAND, id);
    Pump();
  }

  // A comment inserted on a clicked box takes a typed word; a click elsewhere stores it.
  void Comment() {
    const std::vector<XPtr<XChPosition>> boxes = PlainBoxes(1);
    if (boxes.empty()) return;
    XChPosition* position = boxes[0].get();
    Check(CGesture().MoveTo(Screen(SelectionRect(BoxOf(position)).CenterPoint())).Click().Play(), "xdotool clicks the box");
    Check(IsSelected(position), "the click selects the box");
    m_frame.SendMessage(WM_COMMAND, kInsertComment, 0);
    Pump();
    Check(BoxOf(position) && BoxOf(position)->GetComment(), "Insert Comment gives the box a comment");
    const QPoint elsewhere = EmptyPlace();
    Check(!elsewhere.isNull(), "a place where nothing lies");
    Check(CGesture().Type("Budget").MoveTo(elsewhere).Click().Play(), "xdotool types and clicks elsewhere");
    CZTComment* comment = BoxOf(position) ? BoxOf(position)->GetComment() : nullptr;
    CString text;
    if (comment) comment->GetViewString(text);
    Check(ToUtf8(text.str()).find("Budget") != std::string::npos, "the comment shows the word (" + ToUtf8(text.str()) + ")");
    Check(UndoText(m_frame) == UndoOf("Change text"), "Undo names the typing (" + UndoText(m_frame) + ")");
    m_pictures.Take(m_frame, "comment-typed.png");
  }

  // A manager's subordinates picked with Ctrl+click and sorted by name, descending, in the dialog.
  void Sort() {
    const CString name = NameField();
    XPtr<XChPosition> manager = UnsortedManager(name);
    Check(manager && !name.IsEmpty(), "a manager whose subordinates are out of order");
    if (!manager) return;
    const std::vector<XPtr<XChPosition>> subordinates = Subordinates(manager.get());
    m_view.ScrollToBox(BoxOf(subordinates[0].get()), true, false);
    Pump();
    CGesture pick;
    pick.Hold("ctrl");
    for (const XPtr<XChPosition>& position : subordinates) {
      Check(InSight(BoxOf(position.get())), "subordinate " + std::to_string(position->GetId()) + " in sight");
      pick.MoveTo(Screen(SelectionRect(BoxOf(position.get())).CenterPoint())).Click();
    }
    Check(pick.Let("ctrl").Play(), "xdotool picks the subordinates");
    for (const XPtr<XChPosition>& position : subordinates) Check(IsSelected(position.get()), "each subordinate is selected");
    CString chosen;
    CDialogAnswer answer([&](CDialog& dialog) {
      CGesture choose;
      choose.MoveTo(ScreenCenter(dialog.GetDlgItem(kFirstKey))).Click().Type(QString::fromStdU16String(name.str())).Keys({"Return"});
      Check(choose.Play(), "xdotool chooses the name");
      chosen = dialog.GetDlgItem(kFirstKey)->GetWindowText();
      Check(CGesture()
                .MoveTo(ScreenMark(dialog.GetDlgItem(kDescending)))
                .Click()
                .MoveTo(ScreenMark(dialog.GetDlgItem(kSelection)))
                .Click()
                .MoveTo(ScreenCenter(dialog.GetDlgItem(IDOK)))
                .Click()
                .Play(),
            "xdotool sorts the selection descending");
    });
    m_frame.PostMessage(WM_COMMAND, kSort, 0);
    Check(answer.Wait(), "Sort opens its dialog");
    Check(chosen == name, "the first key is the name (" + ToUtf8(chosen.str()) + ")");
    Check(SortedDescending(manager.get(), name), "the subordinates lie in descending name order");
    Check(Subordinates(manager.get()).size() == subordinates.size(), "the manager keeps its subordinates");
    Check(UndoText(m_frame) == UndoOf("Sort boxes"), "Undo names the sort (" + UndoText(m_frame) + ")");
    m_pictures.Take(m_frame, "sorted.png");
  }

  // A chart inserted, renamed and deleted through the tabs' menu; the tabs follow each step.
  void Charts() {
    const std::vector<CString> charts = ChartNames();
    TabMenu(0, "n", [](CDialog& dialog) {
      Check(CGesture().MoveTo(ScreenCenter(dialog.GetDlgItem(CNewChartDlg::IDC_NAME))).Click().Keys({"ctrl+a"}).Type("Budget").Keys({"Return"}).Play(),
            "xdotool names the new chart");
    });
    std::vector<CString> expected = charts;
    expected.push_back(u"Budget");
    CheckTabs(expected, "after the insert");
    const int added = int(expected.size()) - 1;
    TabMenu(added, "r", [](CDialog& dialog) {
      Check(CGesture().MoveTo(ScreenCenter(dialog.GetDlgItem(CRenameChartDialog::IDC_NAME))).Click().Keys({"ctrl+a"}).Type("Plans").Keys({"Return"}).Play(),
            "xdotool renames the chart");
    });
    expected.back() = u"Plans";
    CheckTabs(expected, "after the rename");
    m_pictures.Take(m_frame, "chart-renamed.png");
    TabMenu(added, "d", [](CDialog& dialog) {
      Check(CGesture().MoveTo(ScreenCenter(dialog.GetDlgItem(IDOK))).Click().Play(), "xdotool presses Delete");
    });
    CheckTabs(charts, "after the delete");
  }

private:
  // The sort dialog's first key list, its Descending and its Selection.
  static constexpr int kFirstKey = 12222, kDescending = 12604, kSelection = 12237;

  CZTBox* BoxOf(XChPosition* position) const {
    CZTChart* chart = m_view.GetZTChart();
    return chart ? dynamic_cast<CZTBox*>(chart->FindBox(position, 0)) : nullptr;
  }
  bool IsSelected(XChPosition* position) const { return m_view.GetSelection() && m_view.GetSelection()->IsSelect(BoxOf(position)); }
  static CDRect SelectionRect(CZTElement* element) {
    CSelectionInfo info;
    return element && element->GetSelInfo(info) ? info.GetRect() : CDRect();
  }
  // A click on the photo of a selected box brings up the picture tool: plain boxes show none.
  static bool IsPlain(CZTBox* box) {
    return box->GetXPosition() && box->IsSelectable() && !box->IsIntermediate() && !box->IsMultiRecord() &&
           !box->GetChildSubChart() && !box->HasPictureField(nullptr) && SelectionRect(box).Width() > 0;
  }
  bool InSight(CZTBox* box) const {
    CDPoint at = SelectionRect(box).CenterPoint();
    m_view.ABStoDP(at);
    return m_view.GetClientRect().PtInRect(CPoint(int(at.x), int(at.y))) != FALSE;
  }
  std::vector<CZTBox*> Boxes() const {
    CZTBoxList list(false);
    if (CZTChart* chart = m_view.GetZTChart()) chart->GetBoxList(&list, 0);
    return std::vector<CZTBox*>(list.begin(), list.end());
  }
  // The first plain boxes in sight once the first is: no sub-chart of their own, each in a group
  // of its own.
  std::vector<XPtr<XChPosition>> PlainBoxes(size_t count) {
    for (CZTBox* box : Boxes())
      if (IsPlain(box)) {
        m_view.ScrollToBox(box, true, false);
        Pump();
        break;
      }
    std::vector<XPtr<XChPosition>> found;
    for (CZTBox* box : Boxes())
      if (found.size() < count && IsPlain(box) && InSight(box)) found.emplace_back(box->GetXPosition());
    Check(found.size() == count, std::to_string(count) + " plain boxes in sight");
    return found;
  }
  // Presses on the box's bottom-right handle, drags and releases.
  void DragCorner(XChPosition* position) {
    const CDRect rect = SelectionRect(BoxOf(position));
    const QPoint handle = Screen(CDPoint(rect.right, rect.bottom));
    Check(CGesture()
              .MoveTo(handle)
              .Press()
              .MoveTo(handle + QPoint(kDragX / 2, kDragY / 2))
              .MoveTo(handle + QPoint(kDragX, kDragY))
              .Release()
              .Play(),
          "xdotool drags the handle");
  }
  // A chart point on the screen of the X display.
  QPoint Screen(const CDPoint& point) const {
    CDPoint at = point;
    m_view.ABStoDP(at);
    return m_window->mapToGlobal(QPoint(int(at.x + 0.5), int(at.y + 0.5)));
  }
  // A point of the window where nothing is hit, away from its edges.
  QPoint EmptyPlace() const {
    CZTController* tool = m_view.GetViewport().GetController();
    const CRect client = m_view.GetClientRect();
    for (int y = client.top + 16; tool && y < client.bottom - 16; y += 12)
      for (int x = client.left + 16; x < client.right - 16; x += 12) {
        CHitTestInfo hit;
        if (!tool->HitTest(CPoint(x, y), hit)) return m_window->mapToGlobal(QPoint(x, y));
      }
    return {};
  }
  CString NameField() const {
    XPtr<XIterator> fields;
    m_document->GetXProject()->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
      if (item->QueryFieldDef() && item->QueryFieldDef()->GetSchema() == efsName) return dynamic_cast<XObject*>(item.get())->GetName();
    return {};
  }
  static bool SortedDescending(XChPosition* manager, const CString& name) {
    CSortInfo byName;
    byName.setStrInfo(0, name, false);
    XPtr<XSortBoxCompare> compare(new XSortBoxCompare(&byName));
    const std::vector<XPtr<XChPosition>> children = Subordinates(manager);
    for (size_t i = 1; i < children.size(); ++i)
      if (compare->Compare(children[i - 1].get(), children[i].get()) > 0) return false;
    return true;
  }
  // A shown manager of two to four shown subordinates not yet in descending name order.
  XPtr<XChPosition> UnsortedManager(const CString& name) {
    for (CZTBox* box : Boxes()) {
      XChPosition* manager = box->GetXPosition();
      if (!manager || SortedDescending(manager, name)) continue;
      const std::vector<XPtr<XChPosition>> children = Subordinates(manager);
      bool shown = children.size() >= 2 && children.size() <= 4;
      for (const XPtr<XChPosition>& child : children) shown = shown && BoxOf(child.get()) && BoxOf(child.get())->IsSelectable();
      if (shown) return XPtr<XChPosition>(manager);
    }
    return {};
  }
  std::vector<CString> ChartNames() const {
    XPtr<XChScenario> scenario;
    m_view.GetXChart()->GetScenario(&scenario);
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    std::vector<CString> names;
    for (XPtr<vlx::XObj> item; charts && charts->GetNext(&item);)
      if (auto* chart = dynamic_cast<XObject*>(item.get())) names.push_back(chart->GetName());
    return names;
  }
  // A right click on the tab, the item's key in its menu, and the script on the dialog it opens.
  void TabMenu(int tab, const QString& item, std::function<void(CDialog&)> script) {
    CZTChildTabWnd& tabs = m_child.GetTabWnd();
    SECTabControl* strip = tabs.GetTabControl();
    if (!strip || tab >= strip->GetTabCount()) return Check(false, "tab " + std::to_string(tab));
    const CRect rect = strip->GetTab(tab).m_rect;
    const QPoint at = strip->GetSafeHwnd()->mapToGlobal(QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    CDialogAnswer answer(std::move(script));
    Check(CGesture().MoveTo(at).Click(3).Keys({item}).Play(), "xdotool opens the tab's menu");
    Check(answer.Wait(), "the tab menu's item " + item.toStdString() + " opens its dialog");
  }
  void CheckTabs(const std::vector<CString>& names, const std::string& when) {
    Pump();
    Check(ChartNames() == names, "the project's charts " + when);
    CZTChildTabWnd& tabs = m_child.GetTabWnd();
    Check(tabs.GetTabCount() == int(names.size()), "a tab per chart " + when);
    for (int i = 0; i < tabs.GetTabCount() && i < int(names.size()); ++i)
      Check(tabs.GetTabLabel(i) == names[size_t(i)], "tab " + std::to_string(i) + "'s label " + when + " (" + ToUtf8(tabs.GetTabLabel(i).str()) + ")");
  }

  CChildFrame& m_child;
  CFrameWnd& m_frame;
  CZentaraView& m_view;
  QWidget* m_window;
  CZentaraDoc* m_document = nullptr;
  CPictures m_pictures;
};

struct Scenario {
  const char* name;
  void (CPointerRun::*run)();
};

constexpr Scenario kScenarios[] = {{"resize-box", &CPointerRun::ResizeBox},
                                   {"resize-selection", &CPointerRun::ResizeSelection},
                                   {"comment", &CPointerRun::Comment},
                                   {"sort", &CPointerRun::Sort},
                                   {"charts", &CPointerRun::Charts},
                                   {"tool-escape", &CPointerRun::EscapeFromTools}};

const Scenario* Chosen() {
  const char* wanted = std::getenv("ZT_POINTER_SCENARIO");
  if (!wanted || !*wanted) return &kScenarios[0];
  for (const Scenario& scenario : kScenarios)
    if (std::string(wanted) == scenario.name) return &scenario;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const Scenario* scenario = Chosen();
  if (!scenario) {
    Check(false, "a known scenario");
    return g_failures;
  }
  return RunInChartWindow([scenario](CMDIFrameWnd& frame, CChildFrame& child, CZentaraView& view) {
    CPointerRun(child, frame, view).Run(scenario->run);
  });
}
