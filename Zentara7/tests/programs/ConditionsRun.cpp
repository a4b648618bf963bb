// Conditional Formatting as a user meets it, in a process of its own on an X display with
// xdotool's pointer and keys, on the sample: Ctrl+K, Add... (the sheet proposes the next
// "CondForm" name) with the criterion Title contains "Lead" typed by hand, Format Box with a red
// fill, whose preview shows red before OK; OK is one "Conditional formatting" step after which
// exactly the boxes that meet the criterion are red, and one Ctrl+Z takes them back. The preview's
// picture is saved beside the project as preview.png. Each check that fails prints "FAIL <what>"
// on stderr; the exit status is the number of failures.
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <set>
#include <string>

#include "ChartWindowRun.h"
#include "ModalScript.h"
#include "Widgetry/BkgndPicker.h"
#include "Widgetry/GroupDialog.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "controllers/conditions/CondFormDlg.h"
#include "platform/ui/MsgMap.h"

namespace {

using namespace runchecks;

// The fill picker of the sheet's "Color and Lines" page.
constexpr int kFillPicker = 4077;
constexpr const char* kCriterionText = "Lead";

bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

int RedPixels(const QImage& picture) {
  int red = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) red += IsRed(picture.pixel(x, y));
  return red;
}

// Whether the box's fill shows red just inside its corner.
bool ShowsRed(CZentaraView& view, CZTBox* box, const QImage& shown) {
  CDRect rect = box->GetHighlightRect();
  view.ABStoDP(rect);
  const QPoint inside(int(rect.left) + 4, int(rect.top) + 4);
  return shown.rect().contains(inside) && IsRed(shown.pixel(inside));
}

// The boxes in sight that show red, and those that should: the ones whose fields say "Lead".
void CompareRed(CZentaraView& view, bool expectRed, const std::string& when) {
  Pump();
  const QImage shown = view.GetSafeHwnd()->grab().toImage();
  int meeting = 0, wrong = 0;
  for (CZTBox* box : Boxes(view)) {
    if (!box->GetXPosition() || !InSight(view, box)) continue;
    const bool meets = BoxShows(view.GetXProject(), box->GetXPosition()->GetId(), u"Lead");
    meeting += meets;
    wrong += ShowsRed(view, box, shown) != (meets && expectRed);
  }
  Check(meeting > 0, "boxes in sight meet the criterion");
  Check(wrong == 0, when + ": " + std::to_string(wrong) + " boxes show the wrong fill");
}

QStringList Keys(const QString& word) {
  QStringList keys;
  for (QChar letter : word) keys << (letter == u' ' ? QString("space") : QString(letter));
  return keys;
}

void EnterCriterion(CWnd* window, std::string& proposed) {
  auto* sheet = dynamic_cast<CGroupDialog*>(window);
  if (!sheet) return;
  proposed = ToUtf8(sheet->ExpressionPage().m_name.str());
  CExpressionCtrl& editor = sheet->ExpressionPage().Editor();
  const QStringList criterion = QStringList{"bracketleft"} + Keys("Title") + QStringList{"bracketright", "space"} +
                                Keys("CONTAINS ") + QStringList{"quotedbl"} + Keys(kCriterionText) +
                                QStringList{"quotedbl"};
  CWnd* text = editor.GetDlgItem(CExpressionCtrl::IDC_TEXT);
  Check(ClickControl(editor, CExpressionCtrl::IDC_MANUALLY) && text && ClickControl(editor, CExpressionCtrl::IDC_TEXT) &&
            CGesture().Keys({"ctrl+a", "BackSpace"}).Keys(criterion).Play(),
        "type the criterion Title contains \"Lead\"");
  Check(ClickControl(*sheet, IDOK), "OK on the condition");
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  XProject* project = view.GetXProject();
  CZentaraDoc* document = DocumentOf(view);
  if (!project || !document) return;
  const std::filesystem::path folder = std::filesystem::path(document->GetPathName().GetString()).parent_path();
  view.ClearSelection(true, true);
  Pump();
  CompareRed(view, false, "before");
  const int steps = UndoSteps(project);
  std::string proposed;
  int previewRed = -1;
  {
    CModalScript sheets({
        {[](QWidget& window) { return dynamic_cast<CGroupDialog*>(CWnd::FromHandle(&window)) != nullptr; },
         [&proposed](QWidget&, CWnd* sheet) { EnterCriterion(sheet, proposed); }},
        {Titled("Conditional Formatting Box Properties"), [](QWidget& window, CWnd* sheet) {
           bool chosen = false;
           for (QWidget* child : window.findChildren<QWidget*>()) {
             auto* picker = dynamic_cast<CMyBkgndPicker*>(CWnd::FromHandle(child));
             if (chosen || !picker || picker->GetDlgCtrlID() != kFillPicker || !child->isVisible()) continue;
             picker->SetColor(RGB(255, 0, 0));
             picker->GetParent()->SendMessage(UM_SELENDOK, 0, LPARAM(kFillPicker));
             chosen = true;
           }
           Check(chosen, "the fill picker takes red");
           Check(ClickControl(*sheet, IDOK), "OK on the box sheet");
         }},
    });
    CModalScript user({
        {[](QWidget& window) { return dynamic_cast<CCondFormDlg*>(CWnd::FromHandle(&window)) != nullptr; },
         [&](QWidget&, CWnd* window) {
           auto* dialog = dynamic_cast<CCondFormDlg*>(window);
           Check(ClickControl(*dialog, CCondFormDlg::IDC_ADD), "Add...");
           Check(ClickControl(*dialog, CCondFormDlg::IDC_FORMAT_BOX), "Format Box");
           Pump();
           const QImage preview = dialog->GetDlgItem(CCondFormDlg::IDC_PREVIEW)->GetSafeHwnd()->grab().toImage();
           preview.save(QString::fromStdString((folder / "preview.png").string()));
           previewRed = RedPixels(preview);
           Check(ClickControl(*dialog, IDOK), "OK");
         }},
    });
    const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(4, 4));
    Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+k"}).Play(), "Ctrl+K");
    Check(WaitUntil([&user] { return user.Done(); }, 120000), "Conditional Formatting opens and closes");
    Check(sheets.Done(), "the condition's sheet and the box sheet showed");
  }
  Check(proposed.rfind("CondForm", 0) == 0, "Add proposes a CondForm name: " + proposed);
  Check(previewRed > 100, "the preview shows a red box before OK");
  Check(UndoSteps(project) == steps + 1 && UndoText(frame) == UndoOf("Conditional formatting"),
        "OK is one step \"Conditional formatting\"");
  CompareRed(view, true, "after OK");
  const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(4, 4));
  Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  CompareRed(view, false, "after Ctrl+Z");
  document->SetModifiedFlag(FALSE);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { Run(frame, view); });
}
