// The box sheet used with the X display's own pointer and keys, in a process of its own: the
// application opens the project of the command line, a box is clicked, F12 opens the box sheet,
// its fill becomes red and its shadow a drop shadow, and OK writes both as one step "Box
// Properties" that Ctrl+Z takes back; F12 and Cancel change nothing. Each check that fails prints
// "FAIL <what>" on stderr; the exit status is the number of failures. Beside the project it saves
// copies for the test to compare: before.ztx, formatted.ztx and undone.ztx. With
// ZT_BOXSHEET_SCENARIO "sizing" two Shift-clicked boxes take a width of 2 inches and Fixed Width
// from "Box Sizing" instead, Auto Width turned off first where the boxes do not share it; with
// "picture" a picture inserted with the picture tool (the file ZT_BOXSHEET_PICTURE names stands in
// for the picture dialog's choice) takes Manual, no aspect lock and a frame of 1 x 1 inch from its
// "Picture" page; with "chart" the clicked box's sheet takes red with "En&tire chart" as its scope,
// chosen with the pointer, and every box of the chart turns red.
#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QWidget>

#include <functional>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "Widgetry/BkgndPicker.h"
#include "Widgetry/FormatPickers.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "document/ZTModel.h"
#include "platform/ui/PropertySheet.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

using namespace runchecks;

// The ids of the sheet's pickers: the fill of "Color and Lines" and the style of "Box Shadow".
constexpr int kFillPicker = 4077, kShadowStylePicker = 4081;
// The width edit and the Fixed Width check of "Box Sizing".
constexpr int kWidthEdit = 4044, kFixedWidth = 4689, kAutoWidth = 4327;
// The Picture page's Manual, aspect lock and frame sides.
constexpr int kManual = 4708, kLock = 4829, kFrameWidth = 4818, kFrameHeight = 4815;
constexpr UINT kPictureTool = 199;
// The sheet's scope radios "&Selection" and "En&tire chart".
constexpr int kScopeSelection = 1252, kScopeChart = 1254;
constexpr COLORREF kRed = RGB(255, 0, 0);

COLORREF FillOf(XChPosition* position) {
  CBoxStyle style(CBoxStyle::M_BACKGROUND);
  return position && position->GetBoxStyle(style, 0) ? style.background.color : 0xFFFFFFFF;
}

int ShadowOf(XChPosition* position) {
  CShadowStyle style(CShadowStyle::M_STYLE);
  return position && position->GetShadowStyle(style, 0) ? style.style : -1;
}

// Shows the tab of that caption; false when the sheet has none.
bool ShowTab(CWnd& sheet, const QString& caption) {
  auto* tabs = sheet.GetSafeHwnd()->findChild<QTabBar*>();
  auto* pages = dynamic_cast<CPropertySheet*>(&sheet);
  for (int i = 0; tabs && pages && i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) {
      pages->SetActivePage(i);
      Pump();
      return true;
    }
  return false;
}

// A picker of the shown page takes the value, as its popup hands it over.
template <class Picker>
bool Choose(CWnd& sheet, int id, const std::function<void(Picker&)>& set) {
  for (QWidget* child : sheet.GetSafeHwnd()->findChildren<QWidget*>()) {
    auto* picker = dynamic_cast<Picker*>(CWnd::FromHandle(child));
    if (!picker || picker->GetDlgCtrlID() != id || !child->isVisible()) continue;
    set(*picker);
    picker->GetParent()->SendMessage(UM_SELENDOK, 0, LPARAM(id));
    return true;
  }
  return false;
}

QPoint CentreOf(CWnd* item) {
  QWidget* widget = item ? item->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
}

QPoint ScreenCentreOf(CZentaraView& view, CZTFreeObj* object) {
  CDRect rect = object->GetDrawRect();
  view.ABStoDP(rect);
  return view.GetSafeHwnd()->mapToGlobal(QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
}

// The picture dialog's stand-in: it chooses the file the test names.
BOOL ChooseTestPicture(tagXOFN* request) {
  const char* file = std::getenv("ZT_BOXSHEET_PICTURE");
  const std::u16string path = file ? std::filesystem::path(file).u16string() : std::u16string();
  if (path.empty() || path.size() >= request->nMaxFile) return FALSE;
  path.copy(request->lpstrFile, path.size());
  request->lpstrFile[path.size()] = 0;
  return TRUE;
}

// The shown page's edit takes the text, and the focus leaves it.
void TypeInto(CWnd& page, int id, const CString& text) {
  CWnd* edit = page.GetDlgItem(id);
  edit->SetWindowText(text);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(edit->GetSafeHwnd()));
}

bool WaitFor(const CModalAnswer& answer) {
  QElapsedTimer waited;
  waited.start();
  while (!answer.answered && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  Pump();
  return answer.answered > 0;
}

class CBoxSheetRun {
public:
  explicit CBoxSheetRun(CZentaraView& view) : m_view(view) {}

  void Run() {
    XProject* project = Start();
    if (!project) return;
    CZTBox* box = BoxInSight();
    if (!box) return;
    const XPtr<XChPosition> chosen(box->GetXPosition());
    std::vector<std::pair<XPtr<XChPosition>, COLORREF>> fills;
    for (CZTBox* each : Boxes(m_view))
      if (each->GetXPosition()) fills.emplace_back(each->GetXPosition(), FillOf(each->GetXPosition()));
    // Unselected first: a click on the photo of a selected box brings up the picture tool.
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, box)).Click().Play(), "xdotool clicks the box");
    const int steps = UndoSteps(project);

    {
      CModalAnswer cancel(u"Box Properties"_qs, [](CWnd& sheet) {
        Check(CGesture().MoveTo(CentreOf(sheet.GetDlgItem(IDCANCEL))).Click().Play(), "xdotool clicks Cancel");
      });
      Check(CGesture().Keys({"F12"}).Play(), "xdotool presses F12");
      Check(WaitFor(cancel), "F12 opens the box sheet");
    }
    Check(UndoSteps(project) == steps, "Cancel adds no step");

    CModalAnswer format(u"Box Properties"_qs, [](CWnd& sheet) {
      Check(Choose<CMyBkgndPicker>(sheet, kFillPicker, [](CMyBkgndPicker& fill) { fill.SetColor(kRed); }),
            "the fill picker takes red");
      Check(ShowTab(sheet, u"Box Shadow"_qs), "the sheet has the Box Shadow page");
      Check(Choose<CXBoxShadowPicker>(sheet, kShadowStylePicker,
                                      [](CXBoxShadowPicker& style) { style.setBoxShadow(SHADOW_DROP); }),
            "the shadow picker takes a drop shadow");
      Check(CGesture().MoveTo(CentreOf(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    // Without a window manager the closed sheet hands the keyboard to no one: a click gives it back.
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, BoxOf(m_view, chosen.get()))).Click().Play(),
          "xdotool clicks the box again");
    Check(CGesture().Keys({"F12"}).Play(), "xdotool presses F12 again");
    Check(WaitFor(format), "F12 opens the box sheet again");
    for (const auto& [position, before] : fills) {
      const bool isChosen = position == chosen;
      Check(FillOf(position.get()) == (isChosen ? kRed : before),
            isChosen ? "the clicked box is red" : "a box not selected keeps its fill");
    }
    Check(ShadowOf(chosen.get()) == SHADOW_DROP, "the clicked box has a drop shadow");
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    Check(UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) == UndoOf("Box Properties"),
          "the Edit menu names the step Box Properties");
    SaveProjectCopy(project, m_folder / "formatted.ztx");
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, BoxOf(m_view, chosen.get()))).Click().Play(),
          "xdotool clicks the box once more");
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool undoes");
    Check(UndoSteps(project) == steps, "Ctrl+Z takes the step back");
    SaveProjectCopy(project, m_folder / "undone.ztx");
  }

  // The clicked box's sheet: red, then "En&tire chart" clicked, OK; every box of the chart is red.
  void RunEntireChart() {
    XProject* project = Start();
    if (!project) return;
    CZTBox* box = BoxInSight();
    if (!box) return;
    // Unselected first: a click on the photo of a selected box brings up the picture tool.
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, box)).Click().Play(), "xdotool clicks the box");
    const int steps = UndoSteps(project);
    CModalAnswer format(u"Box Properties"_qs, [](CWnd& sheet) {
      Check(Choose<CMyBkgndPicker>(sheet, kFillPicker, [](CMyBkgndPicker& fill) { fill.SetColor(kRed); }),
            "the fill picker takes red");
      CWnd* chart = sheet.GetDlgItem(kScopeChart);
      Check(chart && chart->IsWindowEnabled(), "the sheet offers Entire chart");
      Check(CGesture().MoveTo(CentreOf(chart)).Click().Play(), "xdotool clicks Entire chart");
      Pump();
      Check(chart && CButton(chart->GetSafeHwnd()).GetCheck() == BST_CHECKED, "Entire chart is checked");
      CWnd* selection = sheet.GetDlgItem(kScopeSelection);
      Check(selection && CButton(selection->GetSafeHwnd()).GetCheck() == BST_UNCHECKED, "Selection is no longer checked");
      Check(CGesture().MoveTo(CentreOf(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    Check(CGesture().Keys({"F12"}).Play(), "xdotool presses F12");
    Check(WaitFor(format), "F12 opens the box sheet");
    int boxes = 0, red = 0;
    CountFills(project, boxes, red);
    Check(boxes > 2 && red == boxes, "every box is red (" + std::to_string(red) + " of " + std::to_string(boxes) + ")");
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    SaveProjectCopy(project, m_folder / "formatted.ztx");
  }

  // Two boxes, Shift-clicked; on "Box Sizing" a width of 2 inches and Fixed Width.
  void RunSizing() {
    XProject* project = Start();
    if (!project) return;
    std::vector<CZTBox*> two;
    for (CZTBox* box : Boxes(m_view))
      if (two.size() < 2 && box->GetXPosition() && box->IsSelectable() && !box->IsIntermediate() &&
          !box->GetChildSubChart() && InSight(m_view, box))
        two.push_back(box);
    Check(two.size() == 2, "two boxes in sight");
    if (two.size() < 2) return;
    const XPtr<XChPosition> chosen[] = {XPtr<XChPosition>(two[0]->GetXPosition()), XPtr<XChPosition>(two[1]->GetXPosition())};
    // Unselected first: a click on the photo of a selected box brings up the picture tool.
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, two[0])).Click().Play(), "xdotool clicks the first box");
    Check(CGesture().Hold("shift").MoveTo(ScreenCentre(m_view, two[1])).Click().Let("shift").Play(),
          "xdotool Shift-clicks the second box");
    CModalAnswer sizing(u"Box Properties"_qs, [](CWnd& sheet) {
      Check(ShowTab(sheet, u"Box Sizing"_qs), "the sheet has the Box Sizing page");
      CPropertySheet* pages = dynamic_cast<CPropertySheet*>(&sheet);
      CWnd* page = pages ? pages->GetActivePage() : nullptr;
      CWnd* width = page ? page->GetDlgItem(kWidthEdit) : nullptr;
      Check(width != nullptr, "the page has the width");
      if (!width) return;
      width->SetWindowText(u"2");
      page->SendMessage(WM_COMMAND, MAKEWPARAM(kWidthEdit, EN_CHANGE), LPARAM(width->GetSafeHwnd()));
      // Fixed Width waits until Auto Width is off for both boxes.
      for (int click = 0; click < 2 && !page->GetDlgItem(kFixedWidth)->IsWindowEnabled(); ++click)
        Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(kAutoWidth))).Click().Play(), "xdotool clicks Auto Width");
      Check(page->GetDlgItem(kFixedWidth)->IsWindowEnabled(), "Fixed Width is enabled once Auto Width is off");
      Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(kFixedWidth))).Click().Play(), "xdotool clicks Fixed Width");
      Check(CButton(page->GetDlgItem(kFixedWidth)->GetSafeHwnd()).GetCheck() == BST_CHECKED, "Fixed Width is checked");
      Check(CGesture().MoveTo(CentreOf(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    Check(CGesture().Keys({"F12"}).Play(), "xdotool presses F12");
    Check(WaitFor(sizing), "F12 opens the box sheet");
    for (const XPtr<XChPosition>& position : chosen) {
      CPosLayout layout(CPosLayout::M_MIN_SIZE | CPosLayout::M_FIXED_SIZE);
      Check(position->GetPosLayout(layout, 0) && std::abs(layout.minSize.first - 2.0) < 1e-9,
            "a selected box is 2 inches wide");
      Check((layout.flags & CPosLayout::F_FIXED_SIZE) != 0, "a selected box has a fixed width");
    }
    SaveProjectCopy(project, m_folder / "formatted.ztx");
  }

  // A picture inserted with the picture tool; on its "Picture" page Manual, no aspect lock and
  // a frame of 1 x 1 inch.
  void RunPicture() {
    XProject* project = Start();
    if (!project) return;
    CZTModel* model = DocumentOf(m_view) ? &DocumentOf(m_view)->GetModel() : nullptr;
    CZTModel::SetPictureDialog(&ChooseTestPicture);
    m_view.SendMessage(WM_COMMAND, kPictureTool, 0);
    Pump();
    CZTModel::SetPictureDialog(nullptr);
    vlx::XObj* inserted = model ? model->GetLastInsertedObject() : nullptr;
    auto* picture = inserted ? dynamic_cast<CZTFreeObj*>(m_view.GetZTChart()->Find(inserted, true)) : nullptr;
    Check(picture && CZTModel::IsPictureDrawing(inserted), "the picture tool inserts the picture");
    if (!picture) return;
    const XPtr<vlx::XObj> drawing(inserted);
    Check(CGesture().MoveTo(ScreenCentreOf(m_view, picture)).Click().Play(), "xdotool clicks the picture");
    const int steps = UndoSteps(project);
    // The sheet of free objects has a caption of its own.
    CModalAnswer frame(u"Free Floating Object Properties"_qs, [](CWnd& sheet) {
      Check(ShowTab(sheet, u"Picture"_qs), "the sheet has the Picture page");
      CPropertySheet* pages = dynamic_cast<CPropertySheet*>(&sheet);
      CWnd* page = pages ? pages->GetActivePage() : nullptr;
      Check(page && page->GetDlgItem(kManual), "the page has Manual");
      if (!page || !page->GetDlgItem(kManual)) return;
      Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(kManual))).Click().Play(), "xdotool clicks Manual");
      CButton lock(page->GetDlgItem(kLock)->GetSafeHwnd());
      for (int click = 0; click < 2 && lock.GetCheck() != BST_UNCHECKED; ++click)
        Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(kLock))).Click().Play(), "xdotool clicks the aspect lock");
      Check(lock.GetCheck() == BST_UNCHECKED, "the aspect lock is off");
      TypeInto(*page, kFrameWidth, u"1");
      TypeInto(*page, kFrameHeight, u"1");
      Check(CGesture().MoveTo(CentreOf(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    Check(CGesture().Keys({"F12"}).Play(), "xdotool presses F12");
    Check(WaitFor(frame), "F12 opens the box sheet");
    XPtr<XProperty> style;
    XCreateProp(&style, XP_IMAGE);
    style->SetMembers(CZtImageStyle::M_SIZE);
    const auto& image = dynamic_cast<CZtImageStyle&>(*style);
    Check(GetObjectProp(drawing.get(), style.get()) && std::abs(image.rect.right - image.rect.left - 1.0) < 1e-6 &&
              std::abs(image.rect.bottom - image.rect.top - 1.0) < 1e-6,
          "the picture's frame is 1 x 1 inch (" + std::to_string(image.rect.right - image.rect.left) + " x " +
              std::to_string(image.rect.bottom - image.rect.top) + ")");
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    SaveProjectCopy(project, m_folder / "formatted.ztx");
  }

private:
  XProject* Start() {
    CZentaraDoc* document = DocumentOf(m_view);
    Check(document && document->GetXProject(), "the project opens");
    if (!document || !document->GetXProject()) return nullptr;
    m_folder = std::filesystem::path(document->GetPathName().GetString()).parent_path();
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.SetFocus();
    Pump();
    SaveProjectCopy(document->GetXProject(), m_folder / "before.ztx");
    return document->GetXProject();
  }

  // The boxes of every sub-chart and how many of them are filled red.
  static void CountFills(XProject* project, int& boxes, int& red) {
    struct CCount {
      int boxes = 0, red = 0;
    } count;
    project->ForEachBox(
        [](XChPosition* position, void* context) {
          auto* counted = static_cast<CCount*>(context);
          if (position->GetKind() < 2 || position->GetKind() > 4) return;
          ++counted->boxes;
          if (FillOf(position) == kRed) ++counted->red;
        },
        &count);
    boxes = count.boxes;
    red = count.red;
  }

  CZTBox* BoxInSight() {
    for (CZTBox* box : Boxes(m_view)) {
      if (!box->GetXPosition() || !box->IsSelectable() || box->IsIntermediate() || box->GetChildSubChart()) continue;
      m_view.ScrollToBox(box, true, false);
      Pump();
      if (InSight(m_view, box)) return box;
    }
    Check(false, "a box in sight");
    return nullptr;
  }


  CZentaraView& m_view;
  std::filesystem::path m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* scenario = std::getenv("ZT_BOXSHEET_SCENARIO");
  const std::string chosen = scenario ? scenario : "";
  return RunInChartWindow([chosen](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    CBoxSheetRun run(view);
    if (chosen == "sizing") run.RunSizing();
    else if (chosen == "picture") run.RunPicture();
    else if (chosen == "chart") run.RunEntireChart();
    else run.Run();
  });
}
