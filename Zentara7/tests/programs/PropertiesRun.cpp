// Project Properties and the rulers in the program's chart window on a virtual X display, with
// the display's own pointer and keys: the General and Contents pages of the sample, a title and a
// company typed on Summary and saved in one step and into the file's attributes, the sheet opened
// again on the page closed with OK, and the rulers' ticks and numbers saved as a picture.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChartWindowRun.h"
#include "ModalScript.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "document/ProjectProperties.h"
#include "frame/ChildTabWnd.h"
#include "vlx/XData.h"

using namespace runchecks;

namespace {

std::string Attribute(const CString& path, const char* name) {
  char value[256];
  const ssize_t length = ::getxattr(ToUtf8(path.str()).c_str(), name, value, sizeof value);
  return length > 0 ? std::string(value, size_t(length)) : std::string();
}

QPoint TabCentre(QWidget& sheet, int index) {
  auto* tabs = sheet.findChild<QTabBar*>();
  return tabs ? tabs->mapToGlobal(tabs->tabRect(index).center()) : QPoint();
}

QString EditText(CWnd* page, int id) {
  CWnd* item = page ? page->GetDlgItem(id) : nullptr;
  auto* edit = item ? qobject_cast<QLineEdit*>(item->GetSafeHwnd()) : nullptr;
  return edit ? edit->text() : QString();
}

bool TypeInto(CWnd* page, int id, const QString& text) {
  QWidget* edit = page->GetDlgItem(id)->GetSafeHwnd();
  return CGesture().MoveTo(edit->mapToGlobal(edit->rect().center())).Click().Keys({"ctrl+a"}).Type(text).Play();
}

// The sheet's OK or Cancel clicked with the pointer.
bool ClickSheetButton(CWnd& sheet, int id) {
  QWidget* button = sheet.GetDlgItem(id)->GetSafeHwnd();
  return CGesture().MoveTo(button->mapToGlobal(button->rect().center())).Click().Play();
}

void WaitFor(const CModalScript& script) {
  QElapsedTimer waited;
  waited.start();
  while (!script.Done() && !waited.hasExpired(60000)) QApplication::processEvents();
}

void CheckProperties(CMDIFrameWnd& frame, CZentaraView& view) {
  CZentaraDoc* document = DocumentOf(view);
  const CString path = document->GetPathName();
  const int steps = UndoSteps(document->GetXProject());
  // The sample's chart with the boxes of both its sub-charts.
  const std::string chartLine = "Chart1 (Boxes:35, Sub-charts:2)";
  CModalScript script({{Titled("Project Properties"), [&](QWidget& window, CWnd* wnd) {
                          auto* sheet = dynamic_cast<CProjectProps*>(wnd);
                          Check(sheet && sheet->GetActiveIndex() == 0, "the sheet opens on General");
                          if (!sheet) return;
                          CWnd* general = sheet->GetActivePage();
                          Check(EditText(general, CGlobalPropPage::IDC_NAME) == "sample.ztx", "General names the file");
                          Check(EditText(general, CGlobalPropPage::IDC_TYPE) == "Zentara 7 Chart", "General names the type");
                          auto* icon = qobject_cast<QLabel*>(general->GetDlgItem(CGlobalPropPage::IDC_ICON)->GetSafeHwnd());
                          Check(icon && !icon->pixmap().isNull(), "General shows the program's icon");
                          Check(CGesture().MoveTo(TabCentre(window, 2)).Click().Play(), "xdotool opens Contents");
                          auto* contents = dynamic_cast<CVersionPropPage*>(sheet->GetActivePage());
                          Check(contents && !contents->GetDlgItem(CVersionPropPage::IDC_SCENARIO)->GetSafeHwnd()->isVisible(),
                                "Contents has no scenario selector");
                          if (contents) {
                            HTREEITEM first = contents->m_tree.GetChildItem(contents->m_charts);
                            Check(first && ToUtf8(contents->m_tree.GetItemText(first).str()) == chartLine,
                                  "Contents lists the chart with its box count (" + chartLine + ")");
                          }
                          Check(CGesture().MoveTo(TabCentre(window, 1)).Click().Play(), "xdotool opens Summary");
                          CWnd* summary = sheet->GetActivePage();
                          Check(TypeInto(summary, CHierPropPage::IDC_TITLE, "Org Chart"), "xdotool types the title");
                          Check(TypeInto(summary, CHierPropPage::IDC_COMPANY, "Acme"), "xdotool types the company");
                          Check(ClickSheetButton(*sheet, IDOK), "xdotool presses OK");
                        }}});
  frame.PostMessage(WM_COMMAND, 132);
  WaitFor(script);
  Pump();
  Check(UndoSteps(document->GetXProject()) == steps + 1, "OK makes one step");
  Check(UndoText(frame) == UndoOf("Project properties"), "Undo names it (" + UndoText(frame) + ")");
  Check(Attribute(path, "user.dublincore.title") == "Org Chart", "the file's title attribute holds the title");
  Check(Attribute(path, "user.dublincore.publisher") == "Acme", "the file's publisher attribute holds the company");
  CModalScript again({{Titled("Project Properties"), [](QWidget&, CWnd* wnd) {
                         auto* sheet = dynamic_cast<CProjectProps*>(wnd);
                         Check(sheet && sheet->GetActiveIndex() == 1, "the sheet opens again on Summary");
                         if (sheet) Check(ClickSheetButton(*sheet, IDCANCEL), "xdotool presses Cancel");
                       }}});
  frame.PostMessage(WM_COMMAND, 132);
  WaitFor(again);
  Pump();
}

// The rulers shown, painted and saved where the test can look at them.
void CheckRulers(CMDIFrameWnd& frame, CZentaraView& view, const std::filesystem::path& pictures) {
  constexpr UINT kShowRuler = 33238;
  if (!DocumentOf(view)->GetProjectSwitch(CProjectStyle::M_SHOW_RULER)) frame.SendMessage(WM_COMMAND, kShowRuler);
  Pump();
  auto* tabs = dynamic_cast<CZTChildTabWnd*>(view.GetParent());
  Check(tabs && tabs->AreRulersShown(), "the rulers show");
  if (!tabs) return;
  for (auto kind : {CChartGridRuler::kHorizontal, CChartGridRuler::kVertical}) {
    QWidget* ruler = tabs->GetRuler(kind).GetSafeHwnd();
    const QImage picture = ruler->grab().toImage();
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    const char* name = kind == CChartGridRuler::kHorizontal ? "horizontal" : "vertical";
    Check(dark > picture.width() / 4 + picture.height() / 4, std::string("the ") + name + " ruler shows ticks and numbers");
    if (!pictures.empty()) picture.save(QString::fromStdString((pictures / (std::string(name) + ".png")).string()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  // With ZT_VIEW_PICTURES the rulers' pictures are kept there.
  const char* folder = std::getenv("ZT_VIEW_PICTURES");
  const std::filesystem::path pictures = folder ? folder : "";
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CheckProperties(frame, view);
    CheckRulers(frame, view, pictures);
  });
}
