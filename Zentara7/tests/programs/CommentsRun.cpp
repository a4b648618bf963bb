// The Comments panel as a user meets it, in a process of its own on an X display with xdotool's
// pointer and keys: on the sample with a comment on Olivia Grant's box, View > Panels > Comments
// lists it with her name (and, with the desktop's accessibility service, its reader lists the
// row); the comment cell opened, " and hiring" typed and Enter change her comment as one step
// "Change text" that Ctrl+Z takes back (before.ztx and undone.ztx, saved beside the project, hold
// the same chart); with another box selected, Insert Comment adds a row with its editor open, the
// typed text becomes that box's comment, and Delete Comment removes it as one step "Delete
// comment" that one Undo brings back; Next Comment selects the next row's box in the chart. Each
// check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QPoint>
#include <QWidget>

#include <filesystem>
#include <string>

#include "ChartWindowRun.h"
#include "ShownTip.h"
#include "TableReader.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "ZTViewCtrl/CommentPanel.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

namespace {

using namespace runchecks;

constexpr UINT kShowComments = 33186;
constexpr ROWCOL kPerson = 2, kAuthor = 3, kComment = 4;
const char16_t* const kBudget = u"Budget review next quarter";

CCommentPanel* CommentPanelOf(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CCommentPanel*>(palettes->GetPalette(CCommentPanel::kPaletteId)) : nullptr;
}

std::u16string PlainText(XChDrawing* comment) {
  XVariant text;
  if (!comment || !comment->GetPlainText(text, nullptr) || !text.GetText()) return {};
  return text.GetText();
}

// The row that names the person.
ROWCOL RowOf(CGXGridView& grid, const char16_t* person) {
  for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
    if (grid.GetValueRowCol(row, kPerson) == CString(person)) return row;
  return 0;
}

QPoint ScreenPointOfCell(CGXGridView& grid, ROWCOL row, ROWCOL col) {
  const CRect cell = grid.CalcRectFromRowCol(row, col, row, col);
  return grid.GetSafeHwnd()->mapToGlobal(QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
}

QPoint ScreenPointOfButton(CCommentPanel& panel, UINT command) {
  CZTToolBarBase* bar = panel.GetToolBarBase();
  const int index = bar ? bar->CommandToIndex(command) : -1;
  if (index < 0) return {};
  const CPoint centre = bar->GetButton(index)->GetRect().CenterPoint();
  return bar->GetSafeHwnd()->mapToGlobal(QPoint(centre.x, centre.y));
}

XChPosition* BoxNamed(CZentaraView& view, const std::u16string& name) {
  for (CZTBox* box : Boxes(view))
    if (FirstText(box) == name) return box->GetXPosition();
  return nullptr;
}

// A copy of the project as it stands, beside the opened file.
void SaveBeside(XProject* project, const char* name) {
  SaveProjectCopy(project, std::filesystem::path(QCoreApplication::arguments().value(1).toStdString()).parent_path() / name);
}

void HideComments(XProject* project) {
  XPtr<XProperty> hide;
  XCreateProp(&hide, XP_PROJECT);
  dynamic_cast<CProjectStyle&>(*hide).hideComments = true;
  hide->SetMembers(CProjectStyle::M_HIDE_COMMENTS);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(hide.get()), static_cast<vlx::XObj*>(project)));
}

// With the comments not shown on the chart, the pointer at rest on her box's comment mark shows
// the comment in a callout, which goes when the pointer moves on to an empty place.
void RestOnCommentMark(CZentaraView& view, XChPosition* position) {
  HideComments(view.GetXProject());
  Pump();
  CZTBox* box = BoxOf(view, position);
  if (!box) return;
  CDRect mark = box->GetCommentRect(nullptr);
  view.ABStoDP(mark);
  const QPoint at(int((mark.left + mark.right) / 2), int((mark.top + mark.bottom) / 2));
  CRect client;
  view.GetClientRect(&client);
  const QPoint empty(client.right - 8, client.bottom - 8);
  // A click there makes the window the active one, whose parts show tips.
  Check(CGesture().MoveTo(view.GetSafeHwnd()->mapToGlobal(empty)).Click().Play(), "a click away from the boxes");
  Check(!ShownTip(), "no tip while the pointer rests on nothing");
  Check(CGesture().MoveTo(view.GetSafeHwnd()->mapToGlobal(at)).Play(), "the pointer on her comment mark");
  QWidget* tip = RestForTip();
  Check(tip != nullptr, "resting on the comment mark shows a callout");
  if (tip) {
    const std::string read = ReadPicture(*tip);
    Check(read.find("Budget review next quarter") != std::string::npos, "the callout reads \"Budget review next quarter\": " + read);
  }
  Check(CGesture().MoveTo(view.GetSafeHwnd()->mapToGlobal(empty)).Play(), "the pointer to an empty place");
  Pump();
  Check(!ShownTip(), "moved to an empty place, the callout goes");
}

bool SelectsOnly(CZentaraView& view, XChPosition* position) {
  CZTSelection* selection = view.GetSelection();
  CZTBox* box = BoxOf(view, position);
  return selection && box && selection->GetCount() == 1 && selection->IsSelect(box);
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  CZentaraApp* app = GetZentaraApp();
  XProject* project = view.GetXProject();
  XChPosition* olivia = BoxNamed(view, u"Olivia Grant");
  XChPosition* helen = BoxNamed(view, u"Helen Carter");
  Check(app && olivia && helen, "the sample's boxes of Olivia Grant and Helen Carter");
  if (!app || !olivia || !helen) return;
  // Her comment: the sample's, else one made as Insert Comment makes one.
  XPtr<XChDrawing> budget = XGetKind7Item(olivia);
  view.ClearSelection(true, true);
  view.DoSelectPosition(olivia, true, false);
  if (!budget) app->insertComment(&budget);
  Check(budget && (PlainText(budget.get()) == kBudget || app->changeCommentText(budget.get(), kBudget, nullptr)),
        "a comment on Olivia Grant's box");
  if (!budget) return;
  view.ClearSelection(true, true);
  Check(!XGetKind7Item(helen), "Helen Carter's box has no comment yet");
  RestOnCommentMark(view, olivia);

  frame.SendMessage(WM_COMMAND, kShowComments, 0);
  Pump();
  CCommentPanel* panel = CommentPanelOf(frame);
  Check(panel && panel->IsWindowVisible() && panel->GetGridView(), "View > Panels > Comments shows the panel");
  if (!panel || !panel->GetGridView()) return;
  CGXGridView& grid = *panel->GetGridView();
  const ROWCOL row = RowOf(grid, u"Olivia Grant");
  Check(grid.GetRowCount() == 1 && row == 1, "the list has one row, Olivia Grant's comment");
  if (!qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
    const std::string rows = ReadTableUnder("Comments");
    Check(rows.find("Olivia Grant") != std::string::npos && rows.find("Budget review next quarter") != std::string::npos,
          "the accessibility reader lists her row: " + rows);
  }
  if (row != 1) return;

  // Typed at the end of her comment and stored with Enter, one step that Ctrl+Z takes back.
  SaveBeside(project, "before.ztx");
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, row, kComment)).DoubleClick().Play(), "a double click on her comment");
  Check(grid.IsEditing(), "the comment cell opens its editor");
  // In the editor Ctrl+Z is the editor's own: the chart's steps stay as they are.
  const std::string steps = UndoText(frame);
  Check(CGesture().Keys({"ctrl+z"}).Play() && grid.IsEditing() && UndoText(frame) == steps && PlainText(budget.get()) == kBudget,
        "Ctrl+Z in the editor leaves the chart's steps alone: " + UndoText(frame));
  Check(CGesture().Keys({"ctrl+End"}).Type(" and hiring").Keys({"Return"}).Play(), "\" and hiring\" and Enter");
  Check(PlainText(budget.get()) == u"Budget review next quarter and hiring",
        "her comment reads the new text: " + ToUtf8(PlainText(budget.get())));
  Check(UndoText(frame) == UndoOf("Change text"), "the Edit menu reads \"Undo Change text\": " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  Check(PlainText(budget.get()) == kBudget, "one Ctrl+Z restores her comment");
  SaveBeside(project, "undone.ztx");

  // A comment inserted on Helen Carter's box through the panel, then deleted and brought back.
  view.DoSelectPosition(helen, true, false);
  Pump();
  Check(CGesture().MoveTo(ScreenPointOfButton(*panel, CCommentPanel::ID_INSERT)).Click().Play(), "click Insert Comment");
  const ROWCOL made = RowOf(grid, u"Helen Carter");
  Check(grid.GetRowCount() == 2 && made && grid.IsEditing(), "Insert Comment adds a row with its editor open");
  Check(CGesture().Type("Welcome aboard").Keys({"Return"}).Play(), "\"Welcome aboard\" and Enter");
  const XPtr<XChDrawing> welcome = XGetKind7Item(helen);
  Check(PlainText(welcome.get()) == u"Welcome aboard",
        "the typed text is Helen Carter's comment: " + ToUtf8(PlainText(welcome.get())));
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, RowOf(grid, u"Helen Carter"), kAuthor)).Click().Play() &&
            CGesture().MoveTo(ScreenPointOfButton(*panel, CCommentPanel::ID_DELETE)).Click().Play(),
        "click her row and Delete Comment");
  Check(grid.GetRowCount() == 1 && !RowOf(grid, u"Helen Carter"), "Delete Comment removes her row");
  Check(UndoText(frame) == UndoOf("Delete comment"), "the deletion is one step \"Delete comment\": " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play() && grid.GetRowCount() == 2 && RowOf(grid, u"Helen Carter"),
        "one Undo brings her comment back");

  // Next Comment selects the next row's box.
  grid.SetCurrentCell(1, kComment);
  const CString next = grid.GetValueRowCol(2, kPerson);
  Check(CGesture().MoveTo(ScreenPointOfButton(*panel, CCommentPanel::ID_NEXT)).Click().Play(), "click Next Comment");
  Check(SelectsOnly(view, BoxNamed(view, next.str())), "Next Comment selects the next row's box, alone");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow(
      [&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
        // The chart gets the room of the palettes, so that its comment mark is big enough to rest on.
        for (const int palette : {kWelcomePalette, kTemplatesPalette})
          dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager()->ClosePalette(palette);
        Run(frame, view);
      },
      true);
}
