// The Field Borders button used with the X display's own pointer and keys, in a process of its
// own: the application opens the project of the command line, a box's first field is edited by
// typing on the box, and xdotool opens the button's popup, leaves it with Escape and with a click
// outside, walks its cells with the arrow keys and takes Outside Border; Enter ends the edit in
// one step, the button's face gives the next field the same border, and Ctrl+Z takes the step
// back; then, with two boxes selected, the face frames the fields of both in one step. Beside
// the project it saves before.ztx, bordered.ztx and undone.ztx for the caller to print and
// compare. Each check that fails prints "FAIL <what>" on stderr; the exit status is
// the number of failures.
#include <QApplication>
#include <QProcess>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "Widgetry/FieldBorderPopup.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "app/FieldBorders.h"
#include "controllers/TextEditController.h"
#include "mainframe/MainFrame.h"
#include "mainframe/PopupButtons.h"
#include "view/ZentaraView.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

using namespace runchecks;

constexpr UINT kFieldBorders = 33235;
constexpr EBoxEdge kEdges[] = {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM};

void Shot(const char* name) {
  const char* folder = std::getenv("ZT_VIEW_PICTURES");
  if (!folder || !*folder) return;
  Pump();
  QProcess::execute("import", {"-window", "root", QString::fromUtf8(folder) + "/" + name});
}

CFieldBorderPopup* ShownPopup() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* popup = dynamic_cast<CFieldBorderPopup*>(CWnd::FromHandle(window)); popup && window->isVisible())
      return popup;
  return nullptr;
}

class CBorderRun {
public:
  CBorderRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view) {}

  void Run() {
    CZentaraDoc* document = DocumentOf(m_view);
    Check(document && document->GetXProject(), "the project opens");
    if (!document) return;
    XProject* project = document->GetXProject();
    const std::filesystem::path folder = std::filesystem::path(document->GetPathName().GetString()).parent_path();
    Check(Save(project, folder / "before.ztx"), "the chart is saved as it opened");
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.SetFocus();
    Pump();
    const int steps = UndoSteps(project);
    CZTBox* box = PlainBox();
    if (!box) return;
    XPtr<XChPosition> position(box->GetXPosition());
    const std::u16string text = FirstText(box);

    Check(CGesture().MoveTo(ScreenCentre(m_view, box)).Click().Play(), "xdotool clicks the box");
    Check(CGesture().Type("W").Play(), "xdotool types on the box");
    Check(FieldEditor() != nullptr, "typing on the selected box edits its first field");
    // The typing goes; the border is the only change.
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool undoes the typing in the editor");
    CFieldBorderBtn* button = BorderButton();
    Check(button != nullptr, "the Text toolbar holds the Field Borders button");
    if (!button || !FieldEditor()) return;
    Pump();
    Check(!(button->m_nStyle & TBBS_DISABLED), "the button is enabled while a field is edited");
    const std::string before = Edges();

    const CRect arrow = button->GetArrowRect();
    const QPoint at = button->m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(arrow.CenterPoint().x, arrow.CenterPoint().y));
    // Escape, and a click outside, change nothing.
    Check(CGesture().MoveTo(at).Click().Play() && ShownPopup(), "xdotool opens the popup");
    Check(CGesture().Keys({"Right", "Escape"}).Play() && !ShownPopup(), "Escape closes the popup");
    Check(Edges() == before, "Escape leaves the field's borders");
    Check(CGesture().MoveTo(at).Click().Play() && ShownPopup(), "xdotool opens the popup again");
    CRect away;
    m_frame.GetWindowRect(&away);
    Check(CGesture().MoveTo(QPoint(away.right - 100, away.bottom - 8)).Click().Play() && !ShownPopup(),
          "a click outside closes the popup");
    Check(FieldEditor() && Edges() == before, "a click outside leaves the field's borders");

    Check(CGesture().MoveTo(at).Click().Play(), "xdotool clicks the button's arrow");
    CFieldBorderPopup* popup = ShownPopup();
    Check(popup != nullptr, "the arrow opens the field-border popup");
    if (!popup) return;
    Shot("border-popup.png");
    Check(popup->GetFocusedType() == eFldBorderNone, "the popup opens on No Border");
    const struct {
      const char* key;
      int focused;
    } walk[] = {{"Left", 8}, {"Right", 0}, {"Down", 3}, {"Down", 6}, {"Down", 1}, {"Down", 4}, {"Down", 7}, {"Right", 8},
                {"Right", 0}, {"Up", 8}, {"Left", 7}};
    for (const auto& step : walk) {
      Check(CGesture().Keys({step.key}).Play(), std::string("xdotool presses ") + step.key);
      popup = ShownPopup();
      Check(popup && popup->GetFocusedType() == step.focused,
            std::string(step.key) + " focuses " + std::to_string(step.focused) + " (" +
                std::to_string(popup ? popup->GetFocusedType() : -1) + ")");
      if (!popup) return;
    }
    Check(CGesture().Keys({"Return"}).Play() && !ShownPopup(), "Enter takes Outside Border and closes the popup");
    Check(Edges() == "2222", "the edited field has a single line on every edge (" + Edges() + ")");
    Check(button->GetBorderType() == eFldBorderOutside, "the button's face shows Outside Border");
    Check(CGesture().Keys({"Return"}).Play(), "xdotool ends the edit");
    Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"field border",
          "one step named after the border (" + ToUtf8(LastUndoStepName(project)) + ")");

    // The face applies the type to the next field; Escape leaves it without a step.
    if (FieldEditor()) {
      const CRect face = button->GetRect();
      const QPoint faceAt = button->m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(face.left + 6, face.CenterPoint().y));
      Check(CGesture().MoveTo(faceAt).Click().Play(), "xdotool clicks the button's face");
      Check(Edges() == "2222", "the face gives the next field Outside Border (" + Edges() + ")");
      Check(CGesture().Keys({"Escape"}).Play(), "xdotool leaves the next field");
    } else {
      Check(false, "Enter goes on to the box's next field");
    }
    Check(UndoSteps(project) == steps + 1, "leaving the next field adds no step");
    Check(FirstText(BoxOf(m_view, position.get())) == text, "the field's text is as it was");
    Check(Save(project, folder / "bordered.ztx"), "the bordered chart is saved as a copy");

    QWidget* main = m_frame.GetSafeHwnd();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+z"}).Play() && UndoSteps(project) == steps, "Ctrl+Z takes the border back");
    Check(Save(project, folder / "undone.ztx"), "the chart is saved after Ctrl+Z");
    BorderSelectedBoxes(*button, project);
  }

private:
  // With two boxes selected and no field edited, the face frames the fields of both boxes in one
  // step, which Ctrl+Z takes back.
  void BorderSelectedBoxes(CFieldBorderBtn& button, XProject* project) {
    std::vector<CZTBox*> boxes;
    for (CZTBox* box : Boxes(m_view))
      if (box->GetXPosition() && box->IsSelectable() && !box->IsIntermediate() && box->GetFirstField() && InSight(m_view, box))
        boxes.push_back(box);
    Check(boxes.size() >= 2, "two boxes with fields in sight");
    if (boxes.size() < 2) return;
    const XPtr<XChPosition> first(boxes[0]->GetXPosition()), second(boxes[1]->GetXPosition());
    Check(!Bordered(first.get()) && !Bordered(second.get()), "the two boxes' fields have no border yet");
    m_view.SetActiveElement(boxes[0], true, true, true);
    m_view.SetActiveElement(boxes[1], false, true, true);
    Pump();
    Check(!(button.m_nStyle & TBBS_DISABLED), "the button is enabled over the selected boxes");
    const int steps = UndoSteps(project);
    const CRect face = button.GetRect();
    const QPoint faceAt = button.m_pToolBar->GetSafeHwnd()->mapToGlobal(QPoint(face.left + 6, face.CenterPoint().y));
    Check(CGesture().MoveTo(faceAt).Click().Play(), "xdotool clicks the button's face over two boxes");
    Check(Bordered(first.get()) && Bordered(second.get()), "the face frames the fields of both boxes");
    Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"field border",
          "one step for both boxes (" + ToUtf8(LastUndoStepName(project)) + ")");
    m_view.SetFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+z"}).Play() && !Bordered(first.get()) && !Bordered(second.get()),
          "Ctrl+Z takes both boxes' borders back");
  }
  // Some item of the layout the box shows has a line on an edge.
  static bool Bordered(XChPosition* position) {
    XPtr<vlxl6::ILSBoxLayout> shown;
    if (GetBoxFieldLayout(position, &shown) <= 0) return false;
    CCellWalk walk(shown.get());
    for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next())
      for (EBoxEdge edge : kEdges) {
        CBoxStyle line(CBoxStyle::M_STYLE);
        if (item->GetEdgeStyle(edge, line) && line.style != BORDER_NONE) return true;
      }
    return false;
  }

  static bool Save(XProject* project, const std::filesystem::path& path) {
    return XSaveProjectFile(project, path.u16string().c_str(), eflProject7, true) == 0;
  }

  CZTFieldRichEditor* FieldEditor() const {
    auto* editor = dynamic_cast<CTextEditController*>(m_view.GetViewport().GetController());
    return editor && editor->IsEditing() ? dynamic_cast<CZTFieldRichEditor*>(editor->GetEditor()) : nullptr;
  }
  // The line kinds of the edited field's edges, left, top, right, bottom.
  std::string Edges() const {
    CZTFieldRichEditor* field = FieldEditor();
    if (!field) return "none";
    std::string kinds;
    for (EBoxEdge edge : kEdges) {
      CBoxStyle line(CBoxStyle::M_STYLE);
      kinds += field->GetSetFieldBorder(line, edge, true) ? std::to_string(int(line.style)) : "?";
    }
    return kinds;
  }

  CFieldBorderBtn* BorderButton() const {
    auto* main = dynamic_cast<CMainFrame*>(&m_frame);
    if (!main || !main->GetToolBarManager()) return nullptr;
    for (SECCustomToolBar* bar : main->GetToolBarManager()->GetToolBars()) {
      const int index = bar->CommandToIndex(kFieldBorders);
      if (index >= 0 && bar->IsWindowVisible()) return dynamic_cast<CFieldBorderBtn*>(bar->GetButton(index));
    }
    return nullptr;
  }

  // A box in sight whose first field is a text and which has a second field.
  CZTBox* PlainBox() {
    for (CZTBox* box : Boxes(m_view)) {
      if (!box->GetXPosition() || !box->IsSelectable() || box->IsIntermediate() || box->GetChildSubChart()) continue;
      // A click on the photo of a selected box brings up the picture tool: the box shows none.
      if (!box->GetFirstField() || box->GetFirstField()->GetPicture() || box->HasPictureField(nullptr) || FirstText(box).empty()) continue;
      m_view.ScrollToBox(box, true, false);
      Pump();
      if (InSight(m_view, box)) return box;
    }
    Check(false, "a box with a text field in sight");
    return nullptr;
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CBorderRun(frame, view).Run(); });
}
