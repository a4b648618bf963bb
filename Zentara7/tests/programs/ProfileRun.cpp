// The Profile panel as a user meets it, in a process of its own on an X display with xdotool's
// pointer and keys: on the sample with a profile of name, title and a new date field made current
// (a second profile beside it and a hidden one), a click on the top box and View > Panels > Profile
// show the box's name and title, as tesseract reads them in the panel's picture and, with the
// desktop's accessibility service, as its reader lists the panel's rows; Next and Previous step
// between the boxes; a double click on the title, a new title and Enter change the box as one undo
// step that Ctrl+Z takes back (before.ztx and undone.ztx, saved beside the project, hold the same
// chart); an impossible date leaves no step and a real one is one; picking
// the second profile is one step; Print Profile prints the values and Print Preview shows them in
// the main window. Each check that fails prints "FAIL <what>" on stderr; the exit status is the
// number of failures.
//
// Then a composite profile made current shows two captioned grids side by side and two tabs, whose
// values the reader lists, and a title typed into one of its grids is one step undone by Ctrl+Z;
// an HTML profile shows its page with the box's values, still for another box after the page file
// is gone, also when served over http by python3's server, and blank once that server is gone.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ZTViewCtrl/HtmlProfileText.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/ProfilePanel.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "document/ZTTransaction.h"
#include "platform/ui/TabKit.h"
#include "platform/ui/grid/GridCore.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"

namespace {

using namespace runchecks;

constexpr UINT kShowProfile = 267;
constexpr ROWCOL kValueColumn = 2;
// The reader asks the program for each part of its windows in turn.
constexpr int kReaderWaitMilliseconds = 120000;

CProfilePanel* ProfilePanelOf(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CProfilePanel*>(palettes->GetPalette(CProfilePanel::kPaletteId)) : nullptr;
}

// The grid that shows a grid profile.
CGXGridCore* GridOf(CProfilePanel& panel) {
  IProfileControl* control = panel.GetProfileControl();
  return control ? dynamic_cast<CGXGridCore*>(control->GetWnd()) : nullptr;
}

LONG FieldNamed(XProject* project, const std::u16string& wanted) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get()); field && dynamic_cast<XObject*>(field)->GetName().str() == wanted)
      return field->GetId();
  return -1;
}

// A date field of the people, named as given.
LONG MakeDateField(XProject* project, const WCHAR* name) {
  XPtr<XChFieldDef> def;
  if (!project->CreateFieldDef(&def, -1) || !def) return -1;
  XPtr<XProperty> style;
  XCreateProp(&style, XP_FIELD_DEF);
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = efsDate;
  record.owner = efoPerson;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
  return def->GetId();
}

XPtr<XChProfile> MakeProfile(XProject* project, const WCHAR* name, const std::vector<LONG>& fields, bool hidden) {
  XPtr<XChProfile> profile;
  project->CreateProfile(&profile);
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(profile.get())));
  for (LONG field : fields) profile->CreateProfileItem(nullptr, field, nullptr);
  if (hidden) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_PROFILE);
    auto& style = dynamic_cast<CProfileStyle&>(*property);
    style.flags = CProfileStyle::M_EXCLUDE_FROM_SELECTOR;
    property->SetMembers(CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
    project->ExecuteCommand(XCommand(property.get(), profile.get()));
  }
  return profile;
}

std::u16string Value(CProfilePanel& panel, ROWCOL row) {
  CGXGridCore* grid = GridOf(panel);
  return grid && row <= grid->GetRowCount() ? grid->GetValueRowCol(row, kValueColumn).str() : std::u16string();
}

QPoint ScreenPointOfButton(CProfilePanel& panel, UINT command) {
  CZTToolBarBase* bar = panel.GetToolBar();
  const int index = bar ? bar->CommandToIndex(command) : -1;
  if (index < 0) return {};
  return bar->GetSafeHwnd()->mapToGlobal(QPoint(bar->GetButton(index)->GetRect().CenterPoint().x,
                                                bar->GetButton(index)->GetRect().CenterPoint().y));
}

// The grid's cells lie in its viewport, which a caption above them moves down.
QPoint ScreenPointOfCell(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
  const CRect cell = grid.CalcRectFromRowCol(row, col, row, col);
  QWidget* widget = grid.GridWnd()->GetSafeHwnd();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
  return widget->mapToGlobal(QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
}

QPoint ScreenPointOfCell(CProfilePanel& panel, ROWCOL row, ROWCOL col) { return ScreenPointOfCell(*GridOf(panel), row, col); }

// The shown grids inside the panel's view (a composite's cells, then its shown tab), and its tabs.
std::vector<CGXGridCore*> ShownGrids(CProfilePanel& panel) {
  std::vector<CGXGridCore*> grids;
  for (QTableView* table : panel.GetProfileControl()->GetWnd()->GetSafeHwnd()->findChildren<QTableView*>())
    if (auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(table)); grid && table->isVisible()) grids.push_back(grid);
  return grids;
}

SECTabWnd* TabsOf(CProfilePanel& panel) {
  for (QWidget* part : panel.GetProfileControl()->GetWnd()->GetSafeHwnd()->findChildren<QWidget*>())
    if (auto* tabs = dynamic_cast<SECTabWnd*>(CWnd::FromHandle(part))) return tabs;
  return nullptr;
}

std::u16string CellValue(CGXGridCore* grid, ROWCOL row) {
  return grid && row <= grid->GetRowCount() ? grid->GetValueRowCol(row, kValueColumn).str() : std::u16string();
}

// The page the panel's HTML view shows, as text.
std::u16string PageText(CProfilePanel& panel) {
  auto* page = qobject_cast<QTextBrowser*>(panel.GetProfileControl()->GetWnd()->GetSafeHwnd());
  return page ? page->toPlainText().toStdU16String() : std::u16string();
}

// Pumps until the panel's page holds the text (or, for an empty one, shows nothing), at most 10 s.
bool PageShows(CProfilePanel& panel, const std::u16string& text) {
  QElapsedTimer waited;
  waited.start();
  while (!waited.hasExpired(10000)) {
    const std::u16string shown = PageText(panel);
    if (text.empty() ? shown.empty() : shown.find(text) != std::u16string::npos) return true;
    QApplication::processEvents();
    ::usleep(20000);
  }
  return false;
}

void SetStyle(XProject* project, XChProfile* profile, CProfileStyle& style) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROFILE);
  *dynamic_cast<CProfileStyle*>(property.get()) = style;
  property->SetMembers(style.members);
  project->ExecuteCommand(XCommand(property.get(), profile));
}

// Two side-by-side parts and two tabs, captioned in a bold 10-point font.
XPtr<XChProfile> MakeComposite(XProject* project, LONG name, LONG title) {
  XPtr<XChProfile> composite;
  project->CreateProfile(&composite);
  project->ExecuteCommand(XCommand(u"Both", static_cast<vlx::XObj*>(composite.get())));
  composite->AddCompositePart(false, MakeProfile(project, u"Person", {name}, true).get());
  composite->AddCompositePart(false, MakeProfile(project, u"Position", {title}, true).get());
  composite->AddCompositePart(true, MakeProfile(project, u"Tab one", {name, title}, true).get());
  composite->AddCompositePart(true, MakeProfile(project, u"Tab two", {title}, true).get());
  CProfileStyle style(CProfileStyle::M_COMPOSITE_OPTION);
  style.flags = 0x20;
  SetStyle(project, composite.get(), style);
  XPtr<XProperty> text;
  XCreateProp(&text, XP_TEXT);
  auto& font = dynamic_cast<CTextStyle&>(*text);
  font.font.lfHeight = -10;
  font.font.lfWeight = 700;
  font.SetFaceName(u"DejaVu Sans");
  text->SetMembers(text->GetAllMembers());
  project->ExecuteCommand(XCommand(text.get(), composite.get()));
  return composite;
}

XPtr<XChProfile> MakeHtmlProfile(XProject* project, const CString& address) {
  XPtr<XChProfile> html;
  project->CreateProfile(&html);
  project->ExecuteCommand(XCommand(u"Page", static_cast<vlx::XObj*>(html.get())));
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
  style.profileType = CProfileStyle::PROFILE_HTML;
  style.htmlProfile.SetString(address.GetString());
  SetStyle(project, html.get(), style);
  return html;
}

void WritePage(const std::filesystem::path& file, const CString& text) {
  const std::string bytes = ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
}

// A port nothing listens on now.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return probe.serverPort();
}

bool Answers(quint16 port) {
  QElapsedTimer waited;
  waited.start();
  while (!waited.hasExpired(10000)) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (socket.waitForConnected(200)) return true;
    ::usleep(50000);
  }
  return false;
}

// What tesseract reads in a picture of the window, scaled three times.
std::string ReadPicture(CWnd& window) {
  Pump();
  const QImage shown = window.GetSafeHwnd()->grab().toImage();
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("profile-ocr-" + std::to_string(::getpid()) + ".png");
  shown.scaled(shown.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(QString::fromStdString(picture.string()));
  const std::string read = Shell("tesseract '" + picture.string() + "' - 2>/dev/null");
  std::filesystem::remove(picture);
  return read;
}

// The rows of the table under the caption, as the accessibility reader prints them; empty without
// the desktop's accessibility service. The program answers the reader's questions meanwhile.
std::string ReadTable(const char* caption) {
  if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return {};
  QProcess reader;
  reader.start("/usr/bin/python3", {ZT_A11Y_READER, QString::number(QCoreApplication::applicationPid()), caption});
  if (!reader.waitForStarted()) return {};
  QElapsedTimer waited;
  waited.start();
  while (reader.state() != QProcess::NotRunning && !waited.hasExpired(kReaderWaitMilliseconds)) {
    QApplication::processEvents();
    reader.waitForFinished(20);
  }
  return reader.readAllStandardOutput().toStdString();
}

QPushButton* PreviewClose(CMDIFrameWnd& frame) {
  for (QPushButton* button : frame.GetSafeHwnd()->findChildren<QPushButton*>())
    if (button->text() == "&Close" && button->isVisible()) return button;
  return nullptr;
}

// A copy of the project as it stands, beside the opened file.
void SaveBeside(XProject* project, const char* name) {
  SaveProjectCopy(project, std::filesystem::path(QCoreApplication::arguments().value(1).toStdString()).parent_path() / name);
}

void MakeCurrent(CZentaraView& view, XChProfile* profile, XChart* chart) {
  CZTTransaction step(&DocumentOf(view)->GetModel(), u"Profiles");
  view.GetXProject()->ExecuteCommand(XCommand(kLinkCode, profile, chart));
  step.End();
  Pump();
}

void RunComposite(CMDIFrameWnd& frame, CZentaraView& view, CProfilePanel& panel, XChPosition* helen, LONG name, LONG title,
                  CPictures& pictures) {
  XProject* project = view.GetXProject();
  XPtr<XChart> chart;
  view.GetXSubChart()->GetChart(&chart);
  XPtr<XChProfile> composite;
  {
    CZTTransaction step(&DocumentOf(view)->GetModel(), u"Profiles");
    composite = MakeComposite(project, name, title);
    step.End();
  }
  MakeCurrent(view, composite.get(), chart.get());
  view.ClearSelection(true, true);
  Pump();
  Check(CGesture().MoveTo(ScreenCentre(view, BoxOf(view, helen))).Click().Play(), "click Helen Carter's box for the composite");
  Check(panel.GetProfileControl()->GetControlKind() == IProfileControl::kComposite, "a composite profile shows in its view");
  const std::vector<CGXGridCore*> grids = ShownGrids(panel);
  Check(grids.size() == 3, "two grids side by side and the shown tab's: " + std::to_string(grids.size()));
  if (grids.size() < 2) return;
  Check(CellValue(grids[0], 1) == u"Helen Carter" && CellValue(grids[1], 1) == u"Chief Executive Officer",
        "the side-by-side grids show the box's name and title");
  SECTabWnd* tabs = TabsOf(panel);
  Check(tabs && tabs->GetTabCount() == 2, "the tab sub-profiles show as two tabs");
  pictures.Take(frame, "profile-composite.png");
  if (!qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
    const std::string rows = ReadTable("Profile");
    Check(rows.find("Name\tHelen Carter") != std::string::npos && rows.find("Title\tChief Executive Officer") != std::string::npos,
          "the reader lists both grids' rows: " + rows);
  }
  Check(CGesture().MoveTo(ScreenPointOfCell(*grids[1], 1, kValueColumn)).DoubleClick().Play(), "a double click on the composite's title");
  Check(CGesture().Type("Chair").Keys({"Return"}).Play(), "\"Chair\" and Enter in the composite");
  Check(BoxShows(project, helen->GetId(), u"Chair"), "the box shows the title typed into the composite");
  Check(UndoText(frame) == UndoOf("Change person"), "the composite's edit is one step: " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z after the composite's edit");
  Check(BoxShows(project, helen->GetId(), u"Chief Executive Officer"), "one Ctrl+Z brings the old title back");
}

void RunHtml(CZentaraView& view, CProfilePanel& panel, XChPosition* helen, XChart* chart) {
  XProject* project = view.GetXProject();
  const std::filesystem::path folder = std::filesystem::path(QCoreApplication::arguments().value(1).toStdString()).parent_path();
  const std::filesystem::path file = folder / "page.html";
  CString text;
  Check(g_fnGenerateHtmlProfileText(project, text), "the project's starting page");
  WritePage(file, text);
  XPtr<XChProfile> html;
  {
    CZTTransaction step(&DocumentOf(view)->GetModel(), u"Profiles");
    html = MakeHtmlProfile(project, FromUtf8(file.string()));
    step.End();
  }
  MakeCurrent(view, html.get(), chart);
  view.ClearSelection(true, true);
  Pump();
  Check(CGesture().MoveTo(ScreenCentre(view, BoxOf(view, helen))).Click().Play(), "click Helen Carter's box for the page");
  Check(panel.GetProfileControl()->GetControlKind() == IProfileControl::kHtml, "an HTML profile shows in its view");
  Check(PageShows(panel, u"Helen Carter") && PageShows(panel, u"Chief Executive Officer"),
        "the page holds the box's name and title: " + ToUtf8(PageText(panel)));
  std::filesystem::remove(file);
  Check(CGesture().MoveTo(ScreenPointOfButton(panel, CProfilePanel::ID_NEXT)).Click().Play(), "click Next on the page");
  const std::u16string next = PageText(panel);
  Check(!next.empty() && next.find(u"Helen Carter") == std::u16string::npos,
        "without its file the page shows the next box from its pieces: " + ToUtf8(next));

  // Served over http by python3's server in the project's folder.
  WritePage(file, text);
  const quint16 port = FreePort();
  QProcess server;
  server.start("/usr/bin/python3", {"-m", "http.server", "--bind", "127.0.0.1", "--directory", QString::fromStdString(folder.string()),
                                    QString::number(port)});
  Check(server.waitForStarted() && Answers(port), "python3's server answers");
  const CString address = FromUtf8("http://127.0.0.1:" + std::to_string(port) + "/page.html");
  {
    CZTTransaction step(&DocumentOf(view)->GetModel(), u"Profiles");
    CProfileStyle style(CProfileStyle::M_HTML_PROFILE);
    style.htmlProfile.SetString(address.GetString());
    SetStyle(project, html.get(), style);
    step.End();
  }
  Pump();
  Check(CGesture().MoveTo(ScreenPointOfButton(panel, CProfilePanel::ID_PREVIOUS)).Click().Play(), "click Previous on the page");
  Check(PageShows(panel, u"Helen Carter") && PageShows(panel, u"Chief Executive Officer"),
        "the served page holds the box's name and title: " + ToUtf8(PageText(panel)));
  server.kill();
  server.waitForFinished();
  std::filesystem::remove(file);
  {
    CZTTransaction step(&DocumentOf(view)->GetModel(), u"Profiles");
    CProfileStyle style(CProfileStyle::M_HTML_PROFILE);
    style.htmlProfile.SetString((address + u"?again").GetString());
    SetStyle(project, html.get(), style);
    step.End();
  }
  Check(PageShows(panel, u""), "an address that answers nothing leaves the page blank: " + ToUtf8(PageText(panel)));
  Check(CGesture().MoveTo(ScreenPointOfButton(panel, CProfilePanel::ID_NEXT)).Click().Play() && panel.GetPosition() != helen,
        "the panel still steps to the next box");
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  CPictures pictures;
  XProject* project = view.GetXProject();
  CZentaraDoc* document = DocumentOf(view);
  const LONG name = FieldNamed(project, u"Name"), title = FieldNamed(project, u"Title");
  XPtr<XChart> chart;
  view.GetXSubChart()->GetChart(&chart);
  Check(name >= 0 && title >= 0 && document && chart, "the sample's name and title fields");
  if (name < 0 || title < 0 || !document || !chart) return;
  XPtr<XChProfile> card, brief;
  {
    CZTTransaction step(&document->GetModel(), u"Profiles");
    const LONG joined = MakeDateField(project, u"Joined");
    card = MakeProfile(project, u"Card", {name, title, joined}, false);
    brief = MakeProfile(project, u"Brief", {title}, false);
    MakeProfile(project, u"Hidden", {name}, true);
    project->ExecuteCommand(XCommand(kLinkCode, card.get(), chart.get()));
    step.End();
  }
  XPtr<XChPosition> helen;
  for (CZTBox* box : Boxes(view))
    if (FirstText(box) == u"Helen Carter") helen = XPtr<XChPosition>(box->GetXPosition());
  CZTBox* helenBox = helen ? BoxOf(view, helen.get()) : nullptr;
  Check(helenBox != nullptr, "the sample's top box");
  if (!helenBox) return;

  // Unselected, so that the click on the middle of the box, her photo, selects the box and does not
  // bring up the picture tool.
  view.ClearSelection(true, true);
  Pump();
  Check(CGesture().MoveTo(ScreenCentre(view, helenBox)).Click().Play(), "click Helen Carter's box");
  frame.SendMessage(WM_COMMAND, kShowProfile, 0);
  Pump();
  CProfilePanel* panel = ProfilePanelOf(frame);
  Check(panel && panel->IsWindowVisible(), "View > Panels > Profile shows the panel");
  if (!panel || !GridOf(*panel)) return;
  IProfileControl& grid = *panel->GetProfileControl();
  Check(panel->GetProfile() == card.get(), "the chart's profile is shown");
  Check(Value(*panel, 1) == u"Helen Carter" && Value(*panel, 2) == u"Chief Executive Officer",
        "the panel shows the box's name and title");
  Check(panel->GetProfileList()->GetCount() == 2, "the hidden profile is not listed");
  pictures.Take(frame, "profile-panel.png");
  if (!qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
    const std::string rows = ReadTable("Profile");
    Check(rows.find("Name\tHelen Carter") != std::string::npos && rows.find("Title\tChief Executive Officer") != std::string::npos,
          "the accessibility reader lists the panel's rows: " + rows);
  }
  const std::string read = ReadPicture(*panel);
  Check(read.find("Helen Carter") != std::string::npos, "the panel's picture reads \"Helen Carter\": " + read);

  Check(CGesture().MoveTo(ScreenPointOfButton(*panel, CProfilePanel::ID_NEXT)).Click().Play(), "click Next");
  Check(panel->GetPosition() && panel->GetPosition() != helen.get() && !Value(*panel, 1).empty(), "Next shows the next box");
  Check(CGesture().MoveTo(ScreenPointOfButton(*panel, CProfilePanel::ID_PREVIOUS)).Click().Play(), "click Previous");
  Check(panel->GetPosition() == helen.get(), "Previous shows the top box again");

  // A new title typed into the panel is one step, and Ctrl+Z takes it back. The editor opens with
  // its text selected (Ctrl+A is the frame's Select All).
  SaveBeside(project, "before.ztx");
  Check(CGesture()
            .MoveTo(ScreenPointOfCell(*panel, 2, kValueColumn))
            .DoubleClick()
            .Play(),
        "a double click on the title");
  Check(CGesture()
            .Type("Chair")
            .Keys({"Return"})
            .Play(),
        "\"Chair\" and Enter");
  Check(BoxShows(project, helen->GetId(), u"Chair"), "the box shows the new title");
  Check(Value(*panel, 2) == u"Chair", "the panel shows the new title");
  Check(UndoText(frame) == UndoOf("Change person"), "the Edit menu reads \"Undo Change person\": " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  Check(BoxShows(project, helen->GetId(), u"Chief Executive Officer") && Value(*panel, 2) == u"Chief Executive Officer",
        "one Ctrl+Z brings the old title back in box and panel");

  // A date that cannot be changes nothing and leaves no step; a real one is a step.
  const std::string before = UndoText(frame);
  Check(CGesture().MoveTo(ScreenPointOfCell(*panel, 3, kValueColumn)).DoubleClick().Type("never").Keys({"Return"}).Play(),
        "\"never\" typed into the date");
  Check(UndoText(frame) == before && Value(*panel, 3).empty(), "an impossible date leaves no step: " + UndoText(frame));
  Check(CGesture()
            .MoveTo(ScreenPointOfCell(*panel, 3, kValueColumn))
            .DoubleClick()
            .Keys({"1", "slash", "2", "slash", "2", "0", "2", "0", "Return"})
            .Play(),
        "a date typed into the date");
  Check(UndoText(frame) == UndoOf("Change person") && !Value(*panel, 3).empty(), "a real date is one step: " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play() && Value(*panel, 3).empty(), "Ctrl+Z takes the date back");
  SaveBeside(project, "undone.ztx");

  // The other profile, picked in the list, is one step.
  auto* list = qobject_cast<QComboBox*>(panel->GetProfileList()->GetSafeHwnd());
  Check(list && CGesture().MoveTo(list->mapToGlobal(list->rect().center())).Click().Keys({"Down", "Return"}).Play(),
        "pick the second profile in the list");
  Check(panel->GetProfile() == brief.get() && Value(*panel, 1) == u"Chief Executive Officer",
        "the panel shows the second profile");
  Check(UndoText(frame) == UndoOf("Set current profile"), "picking a profile is one step: " + UndoText(frame));

  // Printed into a file through the Print dialog, and previewed in the main window.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("profile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "profile.pdf";
  {
    CPrintDialogAnswer print;
    CFileDialogAnswer answer(pdf);
    grid.DoCommand(IProfileControl::kPrint);
    Pump();
    Check(print.accepted, "Print Profile opens the Print dialog");
  }
  Check(Shell("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").find("Chief Executive Officer") != std::string::npos,
        "the printed profile shows the title");
  std::filesystem::remove_all(folder);

  grid.DoCommand(IProfileControl::kPreview);
  Pump();
  QPushButton* close = PreviewClose(frame);
  Check(close != nullptr, "Print Preview shows the profile in the main window");
  pictures.Take(frame, "profile-preview.png");
  if (close) close->click();
  Pump();
  Check(!PreviewClose(frame), "Close ends the preview");

  RunComposite(frame, view, *panel, helen.get(), name, title, pictures);
  RunHtml(view, *panel, helen.get(), chart.get());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow(
      [&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
        dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager()->ClosePalette(kWelcomePalette);
        Run(frame, view);
      },
      true);
}
