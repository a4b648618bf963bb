// The Box Layout page used with the X display's own pointer and keys, in a process of its own: a
// clicked box, Box Layout, "Text Box" dragged from the list to below the first item of the box,
// "Hello" typed into it in place. With Cancel nothing changes; with OK the boxes take the layout
// as one step that Ctrl+Z takes back. Each check that fails prints "FAIL <what>" on stderr; the
// exit status is the number of failures. Beside the project it saves before.ztx, cancelled.ztx,
// designed.ztx and undone.ztx for the test to compare. With ZT_DESIGNER_SCENARIO "hotspot" Olivia
// Grant's name becomes a hotspot of a profile of Name and Title instead, saved as hotspot.ztx, and
// the pointer at rest on her name shows the profile tooltip, which goes when the pointer moves on.
// With "htmlhotspot" that profile shows the project's starting page, written beside the project,
// and the tooltip at rest shows that page with her name and title.
// With "border" the box's first item gets a bottom border through Cell Format..., saved as
// bordered.ztx.
#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTextBrowser>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ShownTip.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/HtmlProfileText.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "document/ZTModel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ScrollView.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

using namespace runchecks;

constexpr UINT kBoxLayoutCommand = 33139;
constexpr int kFieldList = 4709, kHotspots = 4774, kMakeHotspot = 4689, kHotspotProfile = 4734, kCellFormat = 4419;

// The designer canvas of the shown page: the scrolling view among its windows.
QWidget* CanvasOf(CWnd& sheet) {
  for (QWidget* child : sheet.GetSafeHwnd()->findChildren<QWidget*>())
    if (dynamic_cast<CScrollView*>(CWnd::FromHandle(child)) && child->isVisible()) return child;
  return nullptr;
}

// The lower part of the first item inside the box, found in the canvas's picture: the box's
// left edge along the middle line, up that edge to the frame's top, then down a line near the
// edge past the frame's top and the item's top to the item's bottom. Screen coordinates; null
// when there is none.
QPoint BelowFirstItem(QWidget* canvas) {
  const QImage shown = canvas->grab().toImage();
  const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 100; };
  int left = -1;
  const int middle = shown.height() / 2;
  for (int x = 0; x < shown.width() && left < 0; ++x)
    if (dark(x, middle)) left = x;
  if (left < 0) return {};
  int top = middle;
  while (top > 0 && dark(left, top - 1)) --top;
  const int x = left + 8;
  std::vector<int> lines;
  for (int y = top; y < shown.height() && lines.size() < 3; ++y)
    if (dark(x, y) && !dark(x, y - 1)) lines.push_back(y);
  if (lines.size() < 3) return {};
  return canvas->mapToGlobal(QPoint(shown.width() / 2, lines[2] - 2));
}

// The middle of the first item inside the box, found as above; null when there is none.
QPoint OnFirstItem(QWidget* canvas) {
  const QPoint below = BelowFirstItem(canvas);
  return below.isNull() ? below : below - QPoint(0, 8);
}

// The row's middle in screen coordinates.
QPoint RowOf(CWnd& sheet, int row) {
  auto* pages = dynamic_cast<CPropertySheet*>(&sheet);
  CWnd* page = pages ? pages->GetActivePage() : nullptr;
  CWnd* list = page ? page->GetDlgItem(kFieldList) : nullptr;
  CRect rect;
  if (!list || !CListCtrl(list->GetSafeHwnd()).GetItemRect(row, &rect, LVIR_LABEL)) return {};
  QWidget* view = list->GetSafeHwnd();
  QWidget* viewport = view->findChild<QWidget*>("qt_scrollarea_viewport");
  return (viewport ? viewport : view)->mapToGlobal(QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

// On the shown Box Layout page: "Text Box" dragged below the first item, then "Hello" typed
// into it in place.
void DesignTextBox(CWnd& sheet) {
  QWidget* canvas = CanvasOf(sheet);
  Check(canvas != nullptr, "the sheet shows the designer canvas");
  if (!canvas) return;
  const QPoint from = RowOf(sheet, 0), to = BelowFirstItem(canvas);
  Check(!from.isNull(), "the list's first row is found");
  Check(!to.isNull(), "the canvas's first item is found");
  if (from.isNull() || to.isNull()) return;
  const QPoint halfway((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
  Check(CGesture().MoveTo(from).Press().MoveTo(from + QPoint(8, 0)).MoveTo(halfway).MoveTo(to).Release().Play(),
        "xdotool drags Text Box onto the canvas");
  // The new text box is the item below the first one; a click on it starts typing in place.
  const QPoint textBox = to + QPoint(0, 16);
  Check(CGesture().MoveTo(textBox).Click().Play(), "xdotool clicks the text box");
  Check(CGesture().Keys({"ctrl+a"}).Type("Hello").Keys({"Return"}).Play(), "xdotool types Hello");
}

// On the shown Box Layout page: the first item clicked, Hotspots..., Make Hotspot with the first
// profile, OK.
void MakeHotspot(CWnd& sheet) {
  QWidget* canvas = CanvasOf(sheet);
  auto* pages = dynamic_cast<CPropertySheet*>(&sheet);
  CWnd* page = pages ? pages->GetActivePage() : nullptr;
  Check(canvas && page, "the sheet shows the designer canvas");
  if (!canvas || !page) return;
  Check(CGesture().MoveTo(OnFirstItem(canvas)).Click().Play(), "xdotool selects the first item");
  CModalAnswer hotspot(u"Hotspot Properties"_qs, [](CWnd& dialog) {
    Check(CComboBox(dialog.GetDlgItem(kHotspotProfile)->GetSafeHwnd()).GetCount() > 0, "the project's profiles are offered");
    Check(ClickControl(dialog, kMakeHotspot), "xdotool checks Make Hotspot");
    Check(CButton(dialog.GetDlgItem(kMakeHotspot)->GetSafeHwnd()).GetCheck() == BST_CHECKED, "Make Hotspot is checked");
    Check(ClickControl(dialog, IDOK), "xdotool clicks the hotspot dialog's OK");
  });
  Check(ClickControl(*page, kHotspots), "xdotool clicks Hotspots...");
  Check(hotspot.answered > 0, "Hotspots... opens Hotspot Properties");
}

// The child window of the page whose tooltip reads the text; null for none.
QWidget* ChildWithTip(CWnd& page, const CString& text) {
  for (QWidget* child : page.GetSafeHwnd()->findChildren<QWidget*>()) {
    CWnd* wnd = CWnd::FromHandle(child);
    TOOLINFO info;
    if (wnd && child->isVisible() && wnd->OnToolHitTest(CPoint(1, 1), &info) >= 0 && info.lpszText == text) return child;
  }
  return nullptr;
}

// On the shown Box Layout page: the first item clicked, Cell Format..., the bottom border
// button of the borders page, OK.
void BorderUnderFirstItem(CWnd& sheet) {
  QWidget* canvas = CanvasOf(sheet);
  auto* pages = dynamic_cast<CPropertySheet*>(&sheet);
  CWnd* page = pages ? pages->GetActivePage() : nullptr;
  Check(canvas && page, "the sheet shows the designer canvas");
  if (!canvas || !page) return;
  Check(CGesture().MoveTo(OnFirstItem(canvas)).Click().Play(), "xdotool selects the first item");
  CModalAnswer cells(u"Cell Format"_qs, [](CWnd& dialog) {
    Pump();
    auto* formats = dynamic_cast<CPropertySheet*>(&dialog);
    CWnd* borders = formats ? formats->GetActivePage() : nullptr;
    QWidget* bottom = borders ? ChildWithTip(*borders, u"Bottom Border") : nullptr;
    Check(bottom != nullptr, "the borders page shows the bottom border button");
    if (bottom)
      Check(CGesture().MoveTo(bottom->mapToGlobal(bottom->rect().center())).Click().Play(),
            "xdotool clicks the bottom border button");
    Check(ClickControl(dialog, IDOK), "xdotool clicks the cell format sheet's OK");
  });
  Check(page->GetDlgItem(kCellFormat)->IsWindowEnabled(), "Cell Format... is enabled for the selected item");
  Check(ClickControl(*page, kCellFormat), "xdotool clicks Cell Format...");
  Check(cells.answered > 0, "Cell Format... opens the Cell Format sheet");
}

class CDesignerRun {
public:
  explicit CDesignerRun(CZentaraView& view) : m_view(view) {}

  // Olivia Grant's name made a hotspot of a new profile, a grid or an HTML page. Saves hotspot.ztx.
  void RunHotspot(bool html) {
    XProject* project = Start();
    if (!project) return;
    // The sample has no profile: the run makes one for the hotspot.
    XPtr<XChProfile> profile;
    const LONG name = FieldNamed(project, u"Name"), title = FieldNamed(project, u"Title");
    Check(project->CreateProfile(&profile) != -1 && profile && name >= 0 && title >= 0 &&
              profile->CreateProfileItem(nullptr, name, nullptr) && profile->CreateProfileItem(nullptr, title, nullptr),
          "a profile of Name and Title is made");
    if (html && profile) Check(MakePage(project, profile.get()), "the profile shows the project's starting page");
    CZTBox* olivia = nullptr;
    for (CZTBox* box : Boxes(m_view))
      if (FirstText(box) == u"Olivia Grant") olivia = box;
    Check(olivia != nullptr, "the sample shows Olivia Grant's box");
    if (!olivia) return;
    m_view.ScrollToBox(olivia, true, false);
    Pump();
    const XPtr<XChPosition> position(olivia->GetXPosition());
    Open(position.get(), [](CWnd& sheet) {
      MakeHotspot(sheet);
      Check(ClickControl(sheet, IDOK), "xdotool clicks the sheet's OK");
    });
    SaveProjectCopy(project, m_folder / "hotspot.ztx");
    RestOnName(position.get(), html);
  }

  // The first item of a box in sight gets a bottom border. Saves bordered.ztx.
  void RunBorder() {
    XProject* project = Start();
    if (!project) return;
    CZTBox* box = BoxInSight();
    if (!box) return;
    const XPtr<XChPosition> chosen(box->GetXPosition());
    Open(chosen.get(), [](CWnd& sheet) {
      BorderUnderFirstItem(sheet);
      Check(ClickControl(sheet, IDOK), "xdotool clicks the sheet's OK");
    });
    SaveProjectCopy(project, m_folder / "bordered.ztx");
  }

  void Run() {
    XProject* project = Start();
    if (!project) return;
    CZTBox* box = BoxInSight();
    if (!box) return;
    const XPtr<XChPosition> chosen(box->GetXPosition());
    const int steps = UndoSteps(project);
    Design(chosen.get(), IDCANCEL);
    Check(UndoSteps(project) == steps, "Cancel adds no step");
    SaveProjectCopy(project, m_folder / "cancelled.ztx");
    Design(chosen.get(), IDOK);
    Check(UndoSteps(project) == steps + 1, "OK adds one step");
    SaveProjectCopy(project, m_folder / "designed.ztx");
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, BoxOf(m_view, chosen.get()))).Click().Keys({"ctrl+z"}).Play(),
          "xdotool undoes");
    Check(UndoSteps(project) == steps, "Ctrl+Z takes the step back");
    SaveProjectCopy(project, m_folder / "undone.ztx");
  }

private:
  static LONG FieldNamed(XProject* project, const std::u16string& wanted) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) {
      auto* named = dynamic_cast<XObject*>(next.get());
      if (named && std::u16string(named->GetName().GetString()) == wanted)
        return dynamic_cast<XChFieldDef*>(next.get())->GetId();
    }
    return -1;
  }

  // The profile made an HTML profile of the project's starting page, written beside the project.
  bool MakePage(XProject* project, XChProfile* profile) {
    CString text;
    if (!g_fnGenerateHtmlProfileText(project, text)) return false;
    const std::filesystem::path page = m_folder / "page.html";
    const std::string bytes = ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
    std::FILE* out = std::fopen(page.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    std::fclose(out);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_PROFILE);
    auto& style = dynamic_cast<CProfileStyle&>(*property);
    style.profileType = CProfileStyle::PROFILE_HTML;
    style.htmlProfile.SetString(FromUtf8(page.string()).GetString());
    property->SetMembers(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
    project->ExecuteCommand(XCommand(property.get(), profile));
    return written;
  }

  // The page the tip's HTML view shows, as text, once it holds the wanted text (at most a minute).
  static std::string TipPage(QWidget& tip, const std::string& wanted) {
    QElapsedTimer waited;
    waited.start();
    std::string shown;
    while (!waited.hasExpired(60000)) {
      shown.clear();
      for (QTextBrowser* page : tip.findChildren<QTextBrowser*>())
        if (page->isVisible()) shown += page->toPlainText().toStdString();
      if (shown.find(wanted) != std::string::npos) break;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return shown;
  }

  // The pointer at rest on the box's name shows the profile's Name and Title (an HTML profile's
  // page with her values); moved to an empty place, the tooltip goes.
  void RestOnName(XChPosition* position, bool html) {
    CZTBox* box = BoxOf(m_view, position);
    CZTField* field = box ? box->GetFirstField() : nullptr;
    Check(field != nullptr, "her box shows her name");
    if (!field) return;
    CDRect rect = box->GetFieldRect(field);
    m_view.ABStoDP(rect);
    const QPoint at(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
    CRect client;
    m_view.GetClientRect(&client);
    const QPoint empty(client.right - 8, client.bottom - 8);
    Check(CGesture().MoveTo(m_view.GetSafeHwnd()->mapToGlobal(empty)).Click().Play(), "xdotool clicks away from the boxes");
    Check(CGesture().MoveTo(m_view.GetSafeHwnd()->mapToGlobal(at)).Play(), "xdotool rests the pointer on her name");
    QWidget* tip = RestForTip();
    Check(tip != nullptr, "resting on her name shows the profile tooltip");
    if (tip && html) {
      const std::string page = TipPage(*tip, "Olivia Grant");
      Check(page.find("Name:") != std::string::npos && page.find("Title:") != std::string::npos &&
                page.find("Olivia Grant") != std::string::npos && page.find("Chief Financial Officer") != std::string::npos,
            "the HTML tooltip's page holds her name and title under their labels: " + page);
      const std::string read = ReadPicture(*tip);
      Check(read.find("Olivia") != std::string::npos, "the HTML tooltip's picture reads her name: " + read);
    } else if (tip) {
      const std::string read = ReadPicture(*tip);
      Check(read.find("Name") != std::string::npos && read.find("Title") != std::string::npos &&
                read.find("Olivia Grant") != std::string::npos,
            "the profile tooltip reads her Name and Title: " + read);
    }
    Check(CGesture().MoveTo(m_view.GetSafeHwnd()->mapToGlobal(empty)).Play(), "xdotool moves to an empty place");
    Pump();
    Check(!ShownTip(), "moved to an empty place, the profile tooltip goes");
  }

  XProject* Start() {
    CZentaraDoc* document = DocumentOf(m_view);
    XProject* project = document ? document->GetXProject() : nullptr;
    Check(project != nullptr, "the project opens");
    if (!project) return nullptr;
    m_folder = std::filesystem::path(document->GetPathName().GetString()).parent_path();
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.SetFocus();
    Pump();
    SaveProjectCopy(project, m_folder / "before.ztx");
    return project;
  }

  // The box clicked, Box Layout, the text box designed, then the button.
  void Design(XChPosition* position, int button) {
    Open(position, [button](CWnd& sheet) {
      DesignTextBox(sheet);
      Check(CGesture().MoveTo(CentreOfControl(sheet, button)).Click().Play(), "xdotool ends the sheet");
    });
  }

  // The box clicked, Box Layout; the script acts on the sheet.
  void Open(XChPosition* position, const std::function<void(CWnd&)>& script) {
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, BoxOf(m_view, position))).Click().Play(), "xdotool clicks the box");
    CModalAnswer answer(u"Box Properties"_qs, [script](CWnd& sheet) {
      Pump();
      script(sheet);
    });
    m_view.PostMessage(WM_COMMAND, kBoxLayoutCommand, 0);
    QElapsedTimer waited;
    waited.start();
    while (!answer.answered && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
    Pump();
    Check(answer.answered > 0, "Box Layout opens the box sheet");
  }

  static QPoint CentreOfControl(CWnd& sheet, int id) {
    QWidget* widget = sheet.GetDlgItem(id) ? sheet.GetDlgItem(id)->GetSafeHwnd() : nullptr;
    return widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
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
  const char* scenario = std::getenv("ZT_DESIGNER_SCENARIO");
  const std::string chosen = scenario ? scenario : "";
  return RunInChartWindow([chosen](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    CDesignerRun run(view);
    if (chosen == "hotspot" || chosen == "htmlhotspot") run.RunHotspot(chosen == "htmlhotspot");
    else if (chosen == "border") run.RunBorder();
    else run.Run();
  });
}
