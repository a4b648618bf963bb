// The line and chart sheets used with the X display's own pointer and keys, in a process of its
// own over the project of the command line. Each check that fails prints "FAIL <what>" on stderr;
// the exit status is the number of failures. ZT_LINESHEET_SCENARIO chooses:
// - "connector": a double click on a connecting line opens "Line Properties"; red and a weight of
//   4 pt, OK: one step "Change properties"; Ctrl+Z takes it back; Ctrl+L and Cancel change nothing.
//   Beside the project it saves before.ztx, formatted.ztx and undone.ztx.
// - "chart": Orientation... and "&Left to right", OK, is one step and Ctrl+Z restores top to bottom;
//   Sub-chart Arrows..., the third style with a "Sub-chart #" label on the right, OK. It saves
//   oriented.ztx and arrows.ztx, in names.txt the first texts of each box and subordinate, and in
//   drill.txt the first text of the box that leads to a sub-chart of its own.
// - "picture": a picture inserted with the picture tool (the file ZT_LINESHEET_PICTURE names stands
//   in for the picture dialog's choice) and double-clicked opens its sheet on the "Picture" page.
// - "styles": a numbered chart style with nothing selected is one step "Change default chart
//   style"; with boxes of two managers Shift-clicked, one step "Change chart style" of two commands.
#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

using namespace runchecks;

// The line page's colour and weight pickers; the orientation page's "&Left to right"; the arrow
// page's first style radio, "Show L&abel", its format list and "Position &Right".
constexpr int kLineColour = 4574, kLineWeight = 4579, kLeftToRight = 4508;
constexpr int kFirstArrow = 1269, kShowLabel = 4780, kLabelFormat = 4739, kPositionRight = 4782;
constexpr UINT kOrientationCommand = 33108, kArrowsCommand = 33175, kPictureTool = 199, kSecondChartStyle = 601,
               kThirdChartStyle = 602;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr double kWeight = 4 / 72.0;

// The objects the newest undo step changed.
std::set<vlx::XObj*> TouchedByLastStep(XProject* project) {
  struct CCollect : XChDoing::XTouchVisitor {
    std::set<vlx::XObj*> objects;
    void Touched(XDataUnknown* object, DWORD) override { objects.insert(static_cast<vlx::XObj*>(object)); }
    void CreatedOrDeleted(XDataUnknown* object, bool) override { objects.insert(static_cast<vlx::XObj*>(object)); }
  } collect;
  XPtr<XIterator> all;
  XPtr<vlx::XObj> step;
  if (project->EnumUndoSteps(&all) && all && all->GetNext(&step))
    if (auto* doing = dynamic_cast<XChDoing*>(step.get())) doing->EnumTouched(&collect);
  return collect.objects;
}

bool WaitForSheet(const CModalAnswer& answer) {
  QElapsedTimer waited;
  waited.start();
  while (!answer.answered && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  Pump();
  return answer.answered > 0;
}

QPoint ControlCentre(CWnd* item) {
  QWidget* widget = item ? item->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
}

CWnd* ActivePage(CWnd& sheet) {
  auto* pages = dynamic_cast<CPropertySheet*>(&sheet);
  return pages ? pages->GetActivePage() : nullptr;
}

// A picker of the shown page takes the value, as its popup hands it over.
template <class Picker>
bool PickOnPage(CWnd& page, int id, const std::function<void(Picker&)>& set) {
  auto* picker = dynamic_cast<Picker*>(CXBasePicker::FromDlgItem(&page, id));
  if (!picker) return false;
  set(*picker);
  page.SendMessage(UM_SELENDOK, 0, LPARAM(id));
  return true;
}

CLineStyle LineOf(vlx::XObj* connector) { return dynamic_cast<CLineStyle&>(*ReadProperty(connector, XP_LINE)); }

CChartStyle ChartStyleOf(CZentaraView& view) {
  CChartStyle style;
  view.GetXChart()->GetChartStyle(style);
  return style;
}

BOOL ChooseLinePicture(tagXOFN* request) {
  const char* file = std::getenv("ZT_LINESHEET_PICTURE");
  const std::u16string path = file ? std::filesystem::path(file).u16string() : std::u16string();
  if (path.empty() || path.size() >= request->nMaxFile) return FALSE;
  path.copy(request->lpstrFile, path.size());
  request->lpstrFile[path.size()] = 0;
  return TRUE;
}

class CLineSheetRun {
public:
  explicit CLineSheetRun(CZentaraView& view) : m_view(view) {}

  void RunConnector() {
    XProject* project = Start();
    CZTElement* segment = project ? SegmentInSight() : nullptr;
    if (!segment) return;
    const XPtr<vlx::XObj> connector(segment->GetXObj());
    const CLineStyle before = LineOf(connector.get());
    const int steps = UndoSteps(project);
    CModalAnswer format(u"Line Properties"_qs, [](CWnd& sheet) {
      CWnd* page = ActivePage(sheet);
      Check(page && page->GetDlgItem(kLineColour), "the sheet opens on the line page");
      if (!page || !page->GetDlgItem(kLineColour)) return;
      Check(PickOnPage<CColorPicker>(*page, kLineColour, [](CColorPicker& colour) { colour.SetColor(kRed); }),
            "the colour picker takes red");
      Check(PickOnPage<CXLineWidthPicker>(*page, kLineWeight, [](CXLineWidthPicker& weight) { weight.setLineWidth(kWeight); }),
            "the weight picker takes 4 pt");
      Check(CGesture().MoveTo(ControlCentre(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    Check(CGesture().MoveTo(SegmentCentre(segment)).DoubleClick().Play(), "xdotool double-clicks the line");
    Check(WaitForSheet(format), "the double click opens the line sheet");
    const CLineStyle after = LineOf(connector.get());
    Check(after.color == kRed, "the line is red");
    Check(std::abs(after.width - kWeight) < 1e-9 && after.width > before.width, "the line is 4 pt wide");
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    Check(UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) == UndoOf("Change properties"),
          "the Edit menu names the step Change properties");
    SaveProjectCopy(project, m_folder / "formatted.ztx");
    GiveBackKeyboard();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool undoes");
    Check(UndoSteps(project) == steps, "Ctrl+Z takes the step back");
    SaveProjectCopy(project, m_folder / "undone.ztx");

    CZTElement* again = SegmentOf(connector.get());
    Check(again && CGesture().MoveTo(SegmentCentre(again)).Click().Play(), "xdotool clicks the line");
    CModalAnswer cancel(u"Line Properties"_qs, [](CWnd& sheet) {
      if (CWnd* page = ActivePage(sheet))
        PickOnPage<CColorPicker>(*page, kLineColour, [](CColorPicker& colour) { colour.SetColor(kRed); });
      Check(CGesture().MoveTo(ControlCentre(sheet.GetDlgItem(IDCANCEL))).Click().Play(), "xdotool clicks Cancel");
    });
    Check(CGesture().Keys({"ctrl+l"}).Play(), "xdotool presses Ctrl+L");
    Check(WaitForSheet(cancel), "Ctrl+L opens the line sheet");
    Check(UndoSteps(project) == steps, "Cancel adds no step");
    Check(LineOf(connector.get()).color == before.color, "Cancel leaves the line's colour");
  }

  void RunChart() {
    XProject* project = Start();
    if (!project) return;
    const int steps = UndoSteps(project);
    CModalAnswer orientation(u"Chart Properties"_qs, [](CWnd& sheet) {
      CWnd* page = ActivePage(sheet);
      Check(page && page->GetDlgItem(kLeftToRight), "the sheet opens on the orientation page");
      if (!page || !page->GetDlgItem(kLeftToRight)) return;
      Check(CGesture().MoveTo(ControlCentre(page->GetDlgItem(kLeftToRight))).Click().Play(), "xdotool clicks Left to right");
      Check(CGesture().MoveTo(ControlCentre(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    m_view.SendMessage(WM_COMMAND, kOrientationCommand, 0);
    Check(WaitForSheet(orientation), "Orientation... opens the chart sheet");
    Check(ChartStyleOf(m_view).mapOrientation == 1, "the chart grows left to right");
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    SaveProjectCopy(project, m_folder / "oriented.ztx");
    WriteRootAndChild();
    GiveBackKeyboard();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool undoes");
    Check(ChartStyleOf(m_view).mapOrientation == 0, "Ctrl+Z restores top to bottom");

    CModalAnswer arrows(u"Chart Properties"_qs, [](CWnd& sheet) {
      CWnd* page = ActivePage(sheet);
      Check(page && page->GetDlgItem(kShowLabel), "the sheet opens on the sub-chart arrow page");
      if (!page || !page->GetDlgItem(kShowLabel)) return;
      Check(CGesture().MoveTo(ControlCentre(page->GetDlgItem(kFirstArrow + 2))).Click().Play(), "xdotool clicks the third style");
      Check(CGesture().MoveTo(ControlCentre(page->GetDlgItem(kShowLabel))).Click().Play(), "xdotool clicks Show Label");
      CWnd* formats = page->GetDlgItem(kLabelFormat);
      CComboBox(formats->GetSafeHwnd()).SetCurSel(1);
      page->SendMessage(WM_COMMAND, MAKEWPARAM(kLabelFormat, CBN_SELCHANGE), LPARAM(formats->GetSafeHwnd()));
      Check(CGesture().MoveTo(ControlCentre(page->GetDlgItem(kPositionRight))).Click().Play(), "xdotool clicks Position Right");
      Check(CGesture().MoveTo(ControlCentre(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    m_view.SendMessage(WM_COMMAND, kArrowsCommand, 0);
    Check(WaitForSheet(arrows), "Sub-chart Arrows... opens the chart sheet");
    const CChartStyle style = ChartStyleOf(m_view);
    Check(style.arrowStyle == 2, "the chart takes the third arrow style");
    Check(style.drillLabel == CChartStyle::DRILL_NUMBER, "the arrows are labelled with the sub-chart's number");
    Check(style.labelRight == 1, "the label stands on the right");
    SaveProjectCopy(project, m_folder / "arrows.ztx");
    WriteDrillBox();
  }

  void RunPicture() {
    XProject* project = Start();
    if (!project) return;
    CZTModel* model = DocumentOf(m_view) ? &DocumentOf(m_view)->GetModel() : nullptr;
    CZTModel::SetPictureDialog(&ChooseLinePicture);
    m_view.SendMessage(WM_COMMAND, kPictureTool, 0);
    Pump();
    CZTModel::SetPictureDialog(nullptr);
    vlx::XObj* inserted = model ? model->GetLastInsertedObject() : nullptr;
    auto* picture = inserted ? dynamic_cast<CZTFreeObj*>(m_view.GetZTChart()->Find(inserted, true)) : nullptr;
    Check(picture && CZTModel::IsPictureDrawing(inserted), "the picture tool inserts the picture");
    if (!picture) return;
    QString shown;
    CModalAnswer sheet(u"Free Floating Object Properties"_qs, [&shown](CWnd& opened) {
      auto* tabs = opened.GetSafeHwnd()->findChild<QTabBar*>();
      if (tabs) shown = tabs->tabText(tabs->currentIndex());
      Check(CGesture().MoveTo(ControlCentre(opened.GetDlgItem(IDCANCEL))).Click().Play(), "xdotool clicks Cancel");
    });
    CDRect rect = picture->GetDrawRect();
    m_view.ABStoDP(rect);
    const QPoint centre = m_view.GetSafeHwnd()->mapToGlobal(QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
    Check(CGesture().MoveTo(centre).DoubleClick().Play(), "xdotool double-clicks the picture");
    Check(WaitForSheet(sheet), "the double click opens the picture's sheet");
    Check(shown == u"Picture"_qs, "the sheet opens on the Picture page (" + shown.toStdString() + ")");
  }

  // A numbered chart style with nothing selected re-lays the chart in one step; with boxes of two
  // managers Shift-clicked it is one step of a command for each manager's group.
  void RunChartStyles() {
    XProject* project = Start();
    CZTModel* model = DocumentOf(m_view) ? &DocumentOf(m_view)->GetModel() : nullptr;
    if (!project || !model) return;
    CFrameWnd& frame = *dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    m_view.ClearSelection(true, true);
    Pump();
    int steps = UndoSteps(project);
    m_view.SendMessage(WM_COMMAND, kSecondChartStyle, 0);
    Pump();
    Check(UndoSteps(project) == steps + 1, "the default style is one step");
    Check(UndoText(frame) == UndoOf("Change default chart style"), "the step is " + UndoText(frame));

    std::vector<CZTBox*> two;
    XPtr<XChPosition> firstManager;
    for (CZTBox* box : Boxes(m_view)) {
      XPtr<XChPosition> manager;
      if (two.size() == 2 || !box->GetXPosition() || !box->IsSelectable() || box->IsIntermediate() ||
          box->GetChildSubChart() || !InSight(m_view, box) || !box->GetXPosition()->GetParent(&manager) || !manager ||
          manager.get() == firstManager.get())
        continue;
      two.push_back(box);
      firstManager = manager;
    }
    Check(two.size() == 2, "boxes of two managers in sight");
    if (two.size() < 2) return;
    Check(CGesture().MoveTo(ScreenCentre(m_view, two[0])).Click().Play(), "xdotool clicks the first box");
    Check(CGesture().Hold("shift").MoveTo(ScreenCentre(m_view, two[1])).Click().Let("shift").Play(),
          "xdotool Shift-clicks the second box");
    Check(m_view.GetSelection()->GetSelectionList().GetCount() == 2,
          "both boxes are selected (" + std::to_string(int(m_view.GetSelection()->GetSelectionList().GetCount())) + ")");
    const XPtr<XChPosition> chosen[] = {XPtr<XChPosition>(two[0]->GetXPosition()), XPtr<XChPosition>(two[1]->GetXPosition())};
    // Another style than the default just set, which the groups already follow.
    steps = UndoSteps(project);
    m_view.SendMessage(WM_COMMAND, kThirdChartStyle, 0);
    Pump();
    Check(UndoSteps(project) == steps + 1, "the selection's style is one step");
    Check(UndoText(frame) == UndoOf("Change chart style"), "the step is " + UndoText(frame));
    const std::set<vlx::XObj*> touched = TouchedByLastStep(project);
    // A group's arrangement is kept by its boxes or by the manager above them.
    for (const XPtr<XChPosition>& box : chosen) {
      XPtr<XChPosition> manager;
      box->GetParent(&manager);
      Check(touched.count(static_cast<vlx::XObj*>(box.get())) + touched.count(static_cast<vlx::XObj*>(manager.get())) > 0,
            "the step arranges each manager's group");
    }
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

  // The first texts of each box with a subordinate and of that subordinate (no assistant), one a
  // line, pair after pair, in names.txt.
  void WriteRootAndChild() {
    const auto textOf = [](CZTBox* box) { return QString::fromStdU16String(FirstText(box)).simplified().toStdString(); };
    std::ofstream names((m_folder / "names.txt").string());
    int pairs = 0;
    for (CZTBox* box : Boxes(m_view)) {
      if (!box->GetXPosition() || box->IsIntermediate()) continue;
      const std::string root = textOf(box);
      for (const XPtr<XChPosition>& child : Children(box->GetXPosition())) {
        CZTBox* shown = BoxOf(m_view, child.get());
        // An assistant stands beside its manager, not below or after it.
        if (!shown || shown->IsAssistant() || root.empty() || textOf(shown).empty()) continue;
        names << root << "\n" << textOf(shown) << "\n";
        ++pairs;
      }
    }
    Check(pairs > 0, "a named box with a named subordinate");
  }

  void WriteDrillBox() {
    for (CZTBox* box : Boxes(m_view))
      if (box->GetChildSubChart() && !FirstText(box).empty()) {
        const std::string text = QString::fromStdU16String(FirstText(box)).simplified().toStdString();
        std::ofstream((m_folder / "drill.txt").string()) << text << "\n";
        return;
      }
    Check(false, "a named box that leads to a sub-chart");
  }

  // Without a window manager a closed sheet hands the keyboard to no one: a click on empty chart
  // gives it back.
  void GiveBackKeyboard() {
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.SetFocus();
    Pump();
  }

  QPoint SegmentCentre(CZTElement* segment) {
    CDRect rect = segment->GetDrawRect();
    m_view.ABStoDP(rect);
    return m_view.GetSafeHwnd()->mapToGlobal(QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
  }

  // A drawn piece of the connector, as the chart shows it now.
  CZTElement* SegmentOf(vlx::XObj* connector) {
    CZTElementList segments(false);
    m_view.GetZTChart()->GetConnectLineSegmentList(segments);
    for (CZTElement* element : segments)
      if (element->GetXObj() == connector) return element;
    return nullptr;
  }

  // A long straight piece of a connecting line inside the window.
  CZTElement* SegmentInSight() {
    CZTElementList segments(false);
    m_view.GetZTChart()->GetConnectLineSegmentList(segments);
    const CRect client = m_view.GetClientRect();
    for (CZTElement* element : segments) {
      auto* segment = dynamic_cast<CZTConnectorSegment*>(element);
      if (!segment || segment->IsHidden()) continue;
      CDRect rect = segment->GetDrawRect();
      m_view.ABStoDP(rect);
      const double wide = std::abs(rect.right - rect.left), high = std::abs(rect.bottom - rect.top);
      const QPoint centre(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
      if (std::max(wide, high) >= 20 && std::min(wide, high) <= 2 && client.PtInRect(CPoint(centre.x(), centre.y())))
        return segment;
    }
    Check(false, "a connecting line in sight");
    return nullptr;
  }


  CZentaraView& m_view;
  std::filesystem::path m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* scenario = std::getenv("ZT_LINESHEET_SCENARIO");
  const std::string chosen = scenario ? scenario : "";
  return RunInChartWindow([chosen](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    CLineSheetRun run(view);
    if (chosen == "chart") run.RunChart();
    else if (chosen == "picture") run.RunPicture();
    else if (chosen == "styles") run.RunChartStyles();
    else run.RunConnector();
  });
}
