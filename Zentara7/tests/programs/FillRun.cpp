// The Field Fill Color button used with the X display's own pointer and keys, in a process of its
// own: the application opens the project of the command line, a box's first field is edited by
// typing on the box, and xdotool opens the button's popup and picks a colour (ZT_FILL_SCENARIO
// "fill"), takes one from the Colors dialog ("more"), makes a two-colour gradient in the Fill
// Effects sheet and then cancels the sheet ("effects") or leaves it with Escape ("escape"); or two
// boxes of different fills are selected and the Box Fill Color button fills both, and then Field
// Fill Color every field of both ("boxes"); or a
// clicked connecting line takes 3 points, the end arrow and red from the Line Weight, Arrows and
// Line Color buttons, three steps that three Ctrl+Z take back ("lines"). Each
// check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
// Beside the project it saves copies for the test to print and compare: before.ztx, filled.ztx
// (after the colour or the gradient) and undone.ztx (after Ctrl+Z).
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "app/FieldBorders.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "Widgetry/BackgroundSheet.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/ColorPickerDlg.h"
#include "Widgetry/ColorPopup.h"
#include "Widgetry/LinePopups.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "controllers/TextEditController.h"
#include "controllers/ZTController.h"
#include "document/ModelProperties.h"
#include "mainframe/FormatButtons.h"
#include "mainframe/MainFrame.h"
#include "mainframe/PopupButtons.h"
#include "view/ZentaraView.h"
#include "vlx/XUpdator.h"
#include "vlx/XIterator.h"

namespace {

using namespace runchecks;

constexpr UINT kFieldFillColor = 33236, kBoxFillColor = 205, kLineWeight = 32902, kArrows = 32906, kLineColor = 32904;
constexpr COLORREF kLightYellow = RGB(255, 255, 224), kNoFill = 0xFFFFFFFF;

// The whole screen, popup included, when pictures are asked for (ZT_VIEW_PICTURES).
void Shot(const char* name) {
  const char* folder = std::getenv("ZT_VIEW_PICTURES");
  if (!folder || !*folder) return;
  Pump();
  QProcess::execute("import", {"-window", "root", QString::fromUtf8(folder) + "/" + name});
}

template <class Popup = CColorPopup>
Popup* ShownPopup() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* popup = dynamic_cast<Popup*>(CWnd::FromHandle(window)); popup && window->isVisible()) return popup;
  return nullptr;
}

// The middle of a popup's rectangle on the screen.
QPoint OnScreen(CWnd* popup, const CRect& rect) {
  return popup->GetSafeHwnd()->mapToGlobal(QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
}

// Where the popup's cell of the value lies on the screen, found by making each cell hot in turn.
QPoint CellOfValue(CXCellPopup* popup, int value) {
  for (int cell = 0; popup && cell < popup->GetCellCount(); ++cell) {
    popup->changeSelection(cell);
    CRect rect;
    if (popup->GetCurrentValue() == value && popup->getCellRect(cell, rect)) return OnScreen(popup, rect);
  }
  return QPoint();
}

// Types 0, 128, 255 into the next Colors dialog and confirms it.
class CColorAnswer {
public:
  CColorAnswer() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<CColorPickerDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      const std::pair<int, const char16_t*> values[] = {
          {CColorPickerDlg::IDC_RED, u"0"}, {CColorPickerDlg::IDC_GREEN, u"128"}, {CColorPickerDlg::IDC_BLUE, u"255"}};
      for (const auto& [id, text] : values) {
        CWnd* field = dialog->GetDlgItem(id);
        if (!field) continue;
        field->SetWindowText(text);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(EN_CHANGE)), LPARAM(field->GetSafeHwnd()));
      }
      Shot("fill-colors.png");
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
      m_done = true;
    });
    m_poll.start(50);
  }
  bool Wait() const {
    QElapsedTimer waited;
    waited.start();
    while (!m_done && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
    Pump();
    return m_done;
  }

private:
  QTimer m_poll;
  bool m_done = false;
};

QPoint CentreOf(CWnd* item) {
  QWidget* widget = item ? item->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
}

// In the next Fill Effects sheet: clicks Two Colors, makes the colours blue and white, clicks
// Horizontal and OK (or Cancel).
class CSheetAnswer {
public:
  explicit CSheetAnswer(bool ok) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, ok] {
      auto* sheet = dynamic_cast<CBackgroundSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!sheet || !sheet->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      CWnd* page = sheet->GetActivePage();
      m_opened = page && page->GetDlgItem(1006);
      if (m_opened) {
        Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(1006))).Click().Play(), "xdotool clicks Two Colors");
        const std::pair<int, COLORREF> colours[] = {{1007, RGB(0, 0, 255)}, {1008, RGB(255, 255, 255)}};
        for (const auto& [id, colour] : colours)
          if (auto* picker = dynamic_cast<CColorPicker*>(CXBasePicker::FromDlgItem(page, id))) {
            picker->SetColor(colour);
            page->SendMessage(UM_SELENDOK, colour, id);
          }
        Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(1011))).Click().Play(), "xdotool clicks Horizontal");
        Shot(ok ? "fill-effects.png" : "fill-effects-cancel.png");
      }
      Check(CGesture().MoveTo(CentreOf(sheet->GetDlgItem(ok ? IDOK : IDCANCEL))).Click().Play(),
            ok ? "xdotool clicks OK" : "xdotool clicks Cancel");
      m_done = true;
    });
    m_poll.start(50);
  }
  bool Wait() const {
    QElapsedTimer waited;
    waited.start();
    while (!m_done && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
    Pump();
    return m_done && m_opened;
  }

private:
  QTimer m_poll;
  bool m_done = false;
  bool m_opened = false;
};

class CFillRun {
public:
  CFillRun(CMDIFrameWnd& frame, CZentaraView& view, bool more, bool effects = false)
      : m_frame(frame), m_view(view), m_more(more), m_effects(effects) {}

  void Run(bool pick) {
    XProject* project = Start();
    if (!project) return;
    const int steps = UndoSteps(project);
    CZTBox* box = PlainBox();
    if (!box) return;

    XPtr<XChPosition> position(box->GetXPosition());
    Check(CGesture().MoveTo(ScreenCentre(m_view, box)).Click().Play(), "xdotool clicks the box");
    Check(CGesture().Type("W").Play(), "xdotool types on the box");
    CZTFieldRichEditor* field = FieldEditor();
    Check(field != nullptr, "typing on the selected box edits a field");
    if (!field) return;
    CFieldFillBtn* button = FillButton();
    Check(button != nullptr, "the Text toolbar holds the Field Fill Color button");
    if (!button) return;
    Pump();
    Check(!(button->m_nStyle & TBBS_DISABLED), "the button is enabled while a field is edited");
    CBackground before;
    field->GetFieldBackground(before);

    const CRect arrow = button->GetArrowRect();
    const QPoint at = button->m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(arrow.CenterPoint().x, arrow.CenterPoint().y));
    Check(CGesture().MoveTo(at).Click().Play(), "xdotool clicks the button's arrow");
    CColorPopup* popup = ShownPopup();
    Check(popup != nullptr, "the arrow opens the colour popup");
    if (!popup) return;
    Shot("fill-popup.png");
    CRect under;
    popup->GetWindowRect(&under);
    const QPoint buttonBottom = button->m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(button->GetRect().left, button->GetRect().bottom));
    Check(under.left == buttonBottom.x() && under.top == buttonBottom.y() + 1, "the popup opens under the button");
    Check(!popup->GetDefaultRect().IsRectEmpty() && !popup->GetCustomRect().IsRectEmpty(),
          "the popup offers Transparent and More Fill Colors...");
    if (m_effects) {
      Check(!popup->GetFillRect().IsRectEmpty(), "the popup offers Fill Effects...");
      const CRect cell = popup->GetFillRect();
      const QPoint fillAt = popup->GetSafeHwnd()->mapToGlobal(QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
      {
        CSheetAnswer answer(true);
        Check(CGesture().MoveTo(fillAt).Click().Play(), "xdotool takes Fill Effects...");
        Check(answer.Wait(), "the Fill Effects sheet opens on the gradient page");
      }
      CBackground now;
      CZTFieldRichEditor* edited = FieldEditor();
      Check(edited && edited->GetFieldBackground(now), "the field is still edited");
      Check(now.style == CBackground::STYLE_GRADIENT && now.gradType == 0x8000 && now.gradStyle == 0 &&
                now.color == RGB(0, 0, 255) && now.gradColor2 == RGB(255, 255, 255),
            "the edited field shades from blue to white");
      Check(button->GetFill() == now, "the button keeps the gradient");
      Check(CGesture().MoveTo(at).Click().Play() && ShownPopup(), "xdotool opens the popup again");
      {
        CSheetAnswer answer(false);
        Check(CGesture().MoveTo(fillAt).Click().Play(), "xdotool takes Fill Effects... again");
        Check(answer.Wait(), "the sheet opens again");
      }
      CBackground after;
      edited = FieldEditor();
      Check(edited && edited->GetFieldBackground(after) && after == now, "Cancel leaves the field's fill");
      Check(edited && QApplication::focusWidget() && QApplication::focusWidget() == edited->GetControl()->GetSafeHwnd(),
            std::string("the edited field has the keyboard focus back (") +
                (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") + ")");
      Check(CGesture().Keys({"Return"}).Play(), "xdotool ends the edit");
      Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"field fill color",
            "the gradient is one step and Cancel added none (" + std::to_string(UndoSteps(project) - steps) + " " +
                ToUtf8(LastUndoStepName(project)) + ")");
      Check(CGesture().Keys({"Escape"}).Play(), "xdotool leaves the next field");
      SaveProjectCopy(project, m_folder / "filled.ztx");
      Check(CGesture().Keys({"ctrl+z"}).Play() && UndoSteps(project) == steps, "Ctrl+Z takes the gradient back");
      SaveProjectCopy(project, m_folder / "undone.ztx");
      return;
    }
    // From nothing hot: more colours, fill effects, the default cell, the first colour; four rows
    // down and two along is Light Yellow.
    if (m_more) {
      CColorAnswer answer;
      Check(CGesture().Keys({"Right", "Return"}).Play(), "xdotool takes More Fill Colors...");
      Check(answer.Wait(), "the Colors dialog opens and takes 0, 128, 255");
      CBackground now;
      CZTFieldRichEditor* edited = FieldEditor();
      Check(edited && edited->GetFieldBackground(now) && now.color == RGB(0, 128, 255), "the edited field takes the colour");
      Check(CGesture().MoveTo(at).Click().Play(), "xdotool opens the popup again");
      CColorPopup* again = ShownPopup();
      Check(again && again->GetRecentShown() >= 1 && CColorPopup::GetColor(40) == RGB(0, 128, 255),
            "the popup shows the colour first among the recent ones");
      Shot("fill-recent.png");
      Check(CGesture().Keys({"Escape", "Escape"}).Play(), "xdotool leaves the popup and the edit");
      return;
    }
    if (pick) {
      Check(PickLightYellow(), "xdotool picks a colour with the keys");
    } else {
      Check(CGesture().Keys({"Right", "Right", "Right", "Right", "Down", "Escape"}).Play(),
            "xdotool leaves the popup with Escape");
    }
    Check(ShownPopup() == nullptr, "the popup closes");
    Check(QApplication::focusWidget() && QApplication::focusWidget() == field->GetControl()->GetSafeHwnd(),
          "the edited field keeps the keyboard focus");
    field = FieldEditor();
    Check(field != nullptr, "the field is still edited");
    if (!field) return;
    CBackground now;
    field->GetFieldBackground(now);
    if (pick) {
      Check(now.style == CBackground::STYLE_SIMPLE && now.color == kLightYellow, "the edited field is Light Yellow");
      Check(button->GetFill().color == kLightYellow, "the button keeps the fill");
      // Enter ends the field's edit and goes on to the box's next field.
      Check(CGesture().Keys({"Return"}).Play(), "xdotool ends the edit");
      Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"field fill color",
            "one step named after the fill (" + ToUtf8(LastUndoStepName(project)) + ")");
      Check(CGesture().Keys({"Escape"}).Play(), "xdotool leaves the next field");
      SaveProjectCopy(project, m_folder / "filled.ztx");
      Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool undoes");
      Check(UndoSteps(project) == steps, "Ctrl+Z takes the step back");
      SaveProjectCopy(project, m_folder / "undone.ztx");
    } else {
      Check(now == before, "Escape leaves the field's fill");
      // A click outside the popup closes it as a cancel too.
      Check(CGesture().MoveTo(at).Click().Play() && ShownPopup(), "xdotool opens the popup again");
      CRect away;
      m_frame.GetWindowRect(&away);
      Check(CGesture().MoveTo(QPoint(away.right - 100, away.bottom - 8)).Click().Play(), "xdotool clicks outside the popup");
      Check(ShownPopup() == nullptr, "a click outside closes the popup");
      field = FieldEditor();
      CBackground outside;
      if (field) field->GetFieldBackground(outside);
      Check(field && outside == before, "a click outside leaves the field's fill");
      Check(CGesture().Keys({"Escape"}).Play(), "xdotool leaves the edit");
      Check(UndoSteps(project) == steps, "no step");
    }
  }

  // Two boxes of different fills, the first clicked and the second Shift-clicked; the button's
  // popup opens with no colour chosen and Light Yellow fills both, and no other box, in one step.
  void RunBoxes() {
    XProject* project = Start();
    if (!project) return;
    const int steps = UndoSteps(project);
    const auto [first, second] = TwoBoxesOfDifferentFills();
    if (!first || !second) return;
    std::vector<std::pair<XPtr<XChPosition>, COLORREF>> fills;
    for (CZTBox* box : Boxes(m_view))
      if (box->GetXPosition()) fills.emplace_back(box->GetXPosition(), FillOf(box->GetXPosition()));
    const XPtr<XChPosition> chosen[] = {XPtr<XChPosition>(first->GetXPosition()), XPtr<XChPosition>(second->GetXPosition())};
    // Unselected first: a click on the photo of a selected box brings up the picture tool.
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, first)).Click().Play(), "xdotool clicks the first box");
    Check(CGesture().Hold("shift").MoveTo(ScreenCentre(m_view, second)).Click().Let("shift").Play(),
          "xdotool Shift-clicks the second box");
    CZTSelection* selection = m_view.GetSelection();
    Check(selection && selection->GetSelectionList().GetCount() == 2, "both boxes are selected");
    auto* button = Button<CBackgroundBtn>(kBoxFillColor);
    Check(button && !(button->m_nStyle & TBBS_DISABLED), "Box Fill Color is enabled over the boxes");
    if (!button) return;
    const CRect face = button->GetRect();
    const QPoint at = button->m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(face.CenterPoint().x, face.CenterPoint().y));
    Check(CGesture().MoveTo(at).Click().Play(), "xdotool clicks the button");
    CColorPopup* popup = ShownPopup();
    Check(popup != nullptr, "the button opens the colour popup");
    if (!popup) return;
    Shot("boxes-popup.png");
    Check(popup->GetChosenCell() < 0, "the popup chooses no colour for fills that differ");
    Check(PickLightYellow(), "xdotool picks a colour with the keys");
    Check(ShownPopup() == nullptr, "the popup closes");
    for (const auto& [position, before] : fills) {
      const bool isChosen = position == chosen[0] || position == chosen[1];
      Check(FillOf(position.get()) == (isChosen ? kLightYellow : before),
            isChosen ? "a selected box is Light Yellow" : "a box not selected keeps its fill");
    }
    Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"Change properties",
          "one step (" + std::to_string(UndoSteps(project) - steps) + " " + ToUtf8(LastUndoStepName(project)) + ")");
    Check(UndoText(m_frame) == UndoOf("Change properties"), "the Edit menu names the step (" + UndoText(m_frame) + ")");
    SaveProjectCopy(project, m_folder / "filled.ztx");
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool undoes");
    Check(UndoSteps(project) == steps, "Ctrl+Z takes the step back");
    SaveProjectCopy(project, m_folder / "undone.ztx");
    FillFieldsOfBoxes(project, chosen[0].get(), chosen[1].get());
  }

  // The same two boxes selected: Field Fill Color's popup gives Light Yellow to every field of
  // both in one step, which Ctrl+Z takes back.
  void FillFieldsOfBoxes(XProject* project, XChPosition* first, XChPosition* second) {
    CZTBox* one = BoxOf(m_view, first);
    CZTBox* two = BoxOf(m_view, second);
    if (!one || !two) return Check(false, "the two boxes are shown");
    m_view.SetActiveElement(one, true, true, true);
    m_view.SetActiveElement(two, false, true, true);
    m_view.SetFocus();
    Pump();
    CFieldFillBtn* button = FillButton();
    Check(button && !(button->m_nStyle & TBBS_DISABLED), "Field Fill Color is enabled over the boxes");
    if (!button) return;
    const int steps = UndoSteps(project);
    const CRect arrow = button->GetArrowRect();
    const QPoint at = button->m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(arrow.CenterPoint().x, arrow.CenterPoint().y));
    Check(CGesture().MoveTo(at).Click().Play() && ShownPopup(), "xdotool opens Field Fill Color's popup");
    Check(PickLightYellow(), "xdotool picks a colour with the keys");
    Check(FieldsFilled(first) && FieldsFilled(second), "every field of both boxes is Light Yellow");
    Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"field fill color",
          "one step for both boxes (" + ToUtf8(LastUndoStepName(project)) + ")");
    m_view.SetFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+z"}).Play() && UndoSteps(project) == steps && !FieldsFilled(first),
          "Ctrl+Z takes the fields' fill back");
  }
  // Every item of the layout the box shows is Light Yellow.
  static bool FieldsFilled(XChPosition* position) {
    XPtr<vlxl6::ILSBoxLayout> shown;
    if (GetBoxFieldLayout(position, &shown) <= 0) return false;
    CCellWalk walk(shown.get());
    bool any = false;
    for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next()) {
      CBoxStyle fill(CBoxStyle::M_BACKGROUND);
      if (!item->GetBackground(fill) || fill.background.color != kLightYellow) return false;
      any = true;
    }
    return any;
  }

  // A connecting line clicked; each button's popup gives it one format, one step each.
  void RunLines() {
    XProject* project = Start();
    if (!project) return;
    const int steps = UndoSteps(project);
    CZTConnectorSegment* segment = LineInSight();
    if (!segment) return;
    XPtr<vlx::XObj> connector(segment->GetXObj());
    Check(CGesture().MoveTo(MiddleOf(segment)).Click().Play(), "xdotool clicks the line");
    CZTSelection* selection = m_view.GetSelection();
    Check(selection && selection->GetSelectionList().GetCount() >= 1 && selection->IsConnectors(selection->GetSelectionList()),
          "the line is selected");
    const auto choose = [&](UINT id, const char* what, const std::function<QPoint()>& cell) {
      SECStdBtn* button = Button<SECStdBtn>(id);
      Check(button && !(button->m_nStyle & TBBS_DISABLED), std::string(what) + " is enabled over the line");
      if (!button) return;
      const CRect face = button->GetRect();
      Check(CGesture().MoveTo(button->m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(face.CenterPoint().x, face.CenterPoint().y)))
                .Click()
                .Play(),
            std::string("xdotool clicks ") + what);
      const QPoint at = cell();
      Check(!at.isNull(), std::string(what) + " opens its popup");
      if (at.isNull()) return;
      Check(CGesture().MoveTo(at).Click().Play(), std::string("xdotool picks in the popup of ") + what);
    };
    // Width type 4 is "3 [pt]", arrow code 2 "End".
    choose(kLineWeight, "Line Weight", [] { return CellOfValue(ShownPopup<CLnWdPopup>(), 4); });
    choose(kArrows, "Arrows", [] { return CellOfValue(ShownPopup<CArrowPopup>(), 2); });
    choose(kLineColor, "Line Color", [] {
      auto* popup = ShownPopup<CColorPopup>();
      for (int index = 0; popup && index < 40; ++index) {
        CRect cell;
        if (CColorPopup::GetColor(index) == RGB(255, 0, 0) && popup->GetCellRect(index, &cell, false)) return OnScreen(popup, cell);
      }
      return QPoint();
    });
    const XPtr<XProperty> held = ReadProperty(connector.get(), XP_LINE);
    const auto* line = held ? dynamic_cast<const CLineStyle*>(held.get()) : nullptr;
    Check(line && std::abs(line->width - 3 / 72.0) < 1e-9, "the line is 3 points wide");
    Check(line && line->endArrow.arrowKind == 1, "the line ends in an arrow");
    Check(line && line->color == RGB(255, 0, 0), "the line is red");
    Check(UndoSteps(project) == steps + 3, "three steps (" + std::to_string(UndoSteps(project) - steps) + ")");
    SaveProjectCopy(project, m_folder / "filled.ztx");
    Check(CGesture().Keys({"ctrl+z", "ctrl+z", "ctrl+z"}).Play(), "xdotool undoes three times");
    Check(UndoSteps(project) == steps, "three Ctrl+Z take the steps back");
    SaveProjectCopy(project, m_folder / "undone.ztx");
  }

private:
  // The view focused and its project saved as it was before the scenario; none if it did not open.
  XProject* Start() {
    CZentaraDoc* document = DocumentOf(m_view);
    Check(document && document->GetXProject(), "the project opens");
    if (!document || !document->GetXProject()) return nullptr;
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.SetFocus();
    Pump();
    m_folder = std::filesystem::path(document->GetPathName().GetString()).parent_path();
    SaveProjectCopy(document->GetXProject(), m_folder / "before.ztx");
    return document->GetXProject();
  }

  QPoint MiddleOf(CZTConnectorSegment* segment) const {
    CDPoint from = segment->GetStartPoint(), to = segment->GetEndPoint();
    m_view.ABStoDP(from);
    m_view.ABStoDP(to);
    return m_view.GetSafeHwnd()->mapToGlobal(QPoint(int((from.x + to.x) / 2), int((from.y + to.y) / 2)));
  }

  // A drawn segment of a connecting line that can end in an arrow, whose middle lies in the
  // window and hits it. A hidden line is left out: hidden lines are neither shown nor printed.
  CZTConnectorSegment* LineInSight() const {
    CZTElementList segments(false);
    m_view.GetZTChart()->GetConnectLineSegmentList(segments);
    const CRect client = m_view.GetClientRect();
    for (CZTElement* element : segments) {
      auto* segment = dynamic_cast<CZTConnectorSegment*>(element);
      CZTConnectorSegment::CLook look;
      if (segment && !segment->IsHidden()) segment->GetLook(look, nullptr, look);
      if (!look.drawn) continue;
      CDPoint from = segment->GetStartPoint(), to = segment->GetEndPoint();
      m_view.ABStoDP(from);
      m_view.ABStoDP(to);
      const CPoint middle(int((from.x + to.x) / 2), int((from.y + to.y) / 2));
      if (std::abs(from.x - to.x) + std::abs(from.y - to.y) < 3 || !client.PtInRect(middle)) continue;
      const XPtr<XProperty> line = ReadProperty(segment->GetXObj(), XP_LINE);
      if (!line || !(line->AllMembers & CLineStyle::M_END_ARROW)) continue;
      CHitTestInfo hit;
      if (m_view.GetViewport().GetController()->HitTest(middle, hit) && hit.GetHitElement() == segment) return segment;
    }
    Check(false, "a connecting line in sight");
    return nullptr;
  }

  // Four along and down, two along from nothing hot.
  static bool PickLightYellow() {
    return CGesture().Keys({"Right", "Right", "Right", "Right", "Down", "Down", "Down", "Down", "Right", "Right", "Return"}).Play();
  }

  static COLORREF FillOf(XChPosition* position) {
    CBoxStyle style(CBoxStyle::M_BACKGROUND);
    return position && position->GetBoxStyle(style, 0) ? style.background.color : kNoFill;
  }

  // Two plain boxes in sight at once whose fills differ.
  std::pair<CZTBox*, CZTBox*> TwoBoxesOfDifferentFills() {
    std::vector<CZTBox*> plain;
    for (CZTBox* box : Boxes(m_view))
      if (box->GetXPosition() && box->IsSelectable() && !box->IsIntermediate() && !box->GetChildSubChart() &&
          InSight(m_view, box))
        plain.push_back(box);
    for (CZTBox* first : plain)
      for (CZTBox* second : plain)
        if (FillOf(first->GetXPosition()) != FillOf(second->GetXPosition())) return {first, second};
    Check(false, "two boxes of different fills in sight");
    return {nullptr, nullptr};
  }


  CZTFieldRichEditor* FieldEditor() const {
    auto* editor = dynamic_cast<CTextEditController*>(m_view.GetViewport().GetController());
    return editor && editor->IsEditing() ? dynamic_cast<CZTFieldRichEditor*>(editor->GetEditor()) : nullptr;
  }

  CFieldFillBtn* FillButton() const { return Button<CFieldFillBtn>(kFieldFillColor); }

  template <class Kind>
  Kind* Button(UINT id) const {
    auto* main = dynamic_cast<CMainFrame*>(&m_frame);
    if (!main || !main->GetToolBarManager()) return nullptr;
    for (SECCustomToolBar* bar : main->GetToolBarManager()->GetToolBars()) {
      const int index = bar->CommandToIndex(id);
      if (index >= 0 && bar->IsWindowVisible()) return dynamic_cast<Kind*>(bar->GetButton(index));
    }
    return nullptr;
  }

  // A box in sight whose first field is a text.
  CZTBox* PlainBox() {
    for (CZTBox* box : Boxes(m_view)) {
      if (!box->GetXPosition() || !box->IsSelectable() || box->IsIntermediate() || box->GetChildSubChart()) continue;
      // A click on the photo of a selected box brings up the picture tool: the box shows none.
      if (!box->GetFirstField() || box->GetFirstField()->GetPicture() || box->HasPictureField(nullptr)) continue;
      m_view.ScrollToBox(box, true, false);
      Pump();
      if (InSight(m_view, box)) return box;
    }
    Check(false, "a box with a text field in sight");
    return nullptr;
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  bool m_more;
  bool m_effects;
  std::filesystem::path m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* scenario = std::getenv("ZT_FILL_SCENARIO");
  const std::string chosen = scenario ? scenario : "fill";
  const bool pick = chosen != "escape", more = chosen == "more", effects = chosen == "effects";
  return RunInChartWindow([&chosen, pick, more, effects](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CFillRun run(frame, view, more, effects);
    if (chosen == "boxes") run.RunBoxes();
    else if (chosen == "lines") run.RunLines();
    else run.Run(pick);
  });
}
