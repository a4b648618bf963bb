// The Directory panel as a user meets it, in a process of its own on an X display with xdotool's
// pointer and keys: on the sample with a directory "Staff" of Name, Title and a new Phone field
// made the chart's directory, View > Panels > Directory lists every person of the chart once in
// Entire chart mode, as the grid holds them and tesseract reads them in the panel's picture;
// Orphans lists the persons without a box; a click on the "Title" label and a second one reverse
// the order; a double click on a phone cell, a number and Enter change the person as one undo step
// that Ctrl+Z takes back (before.ztx and undone.ztx, saved beside the project, hold the same
// chart); Manage Directories and Edit Current Directory open their dialogs, which Escape closes
// without a step; Delete on an unassigned row asks, Yes removes the person as one step and Undo brings it
// back. Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of
// failures.
#include <QImage>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "GridCells.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/PersonsPalette.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridCore.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

using namespace runchecks;

constexpr UINT kShowDirectory = 265;
constexpr ROWCOL kNameCol = 2, kTitleCol = 3, kPhoneCol = 4;

CPersonsPalette* DirectoryPanelOf(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CPersonsPalette*>(palettes->GetPalette(CPersonsPalette::kPaletteId)) : nullptr;
}

CGXGridCore* GridOf(CPersonsPalette& panel) { return dynamic_cast<CGXGridCore*>(panel.GetDlgItem(CPersonsPalette::IDC_GRID)); }

LONG FieldNamed(XProject* project, const std::u16string& wanted) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get()); field && dynamic_cast<XObject*>(field)->GetName().str() == wanted)
      return field->GetId();
  return -1;
}

LONG MakeTextField(XProject* project, const WCHAR* name) {
  XPtr<XChFieldDef> def;
  if (!project->CreateFieldDef(&def, -1) || !def) return -1;
  XPtr<XProperty> style;
  XCreateProp(&style, XP_FIELD_DEF);
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = efsGeneral;
  record.owner = efoPerson;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
  return def->GetId();
}

std::vector<std::u16string> Column(CGXGridCore& grid, ROWCOL col) {
  std::vector<std::u16string> texts;
  for (ROWCOL row = 2; row <= grid.GetRowCount(); ++row) texts.push_back(grid.GetValueRowCol(row, col).str());
  return texts;
}

// Every person of the chart's boxes, and the persons of the scenario without one.
std::set<XChPerson*> Persons(XChart* chart, bool assigned) {
  XPtr<XChScenario> scenario;
  chart->GetScenario(&scenario);
  std::set<XChPerson*> persons;
  XPtr<XIterator> all;
  scenario->EnumPersons(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* person = dynamic_cast<XChPerson*>(next.get()); person && person->IsUnassigned(chart) != assigned)
      persons.insert(person);
  return persons;
}

std::string ReadPicture(CWnd& window) {
  Pump();
  const QImage shown = window.GetSafeHwnd()->grab().toImage();
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("directory-ocr-" + std::to_string(::getpid()) + ".png");
  shown.scaled(shown.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(QString::fromStdString(picture.string()));
  const std::string read = Shell("tesseract '" + picture.string() + "' - 2>/dev/null");
  std::filesystem::remove(picture);
  return read;
}

QPoint ScreenPointOfButton(CPersonsPalette& panel, UINT command) {
  CZTToolBarBase* bar = panel.GetToolBar();
  const int index = bar ? bar->CommandToIndex(command) : -1;
  if (index < 0) return {};
  const CPoint centre = bar->GetButton(index)->GetRect().CenterPoint();
  return bar->GetSafeHwnd()->mapToGlobal(QPoint(centre.x, centre.y));
}

// The titles of the modal windows shown while it lives.
class CModalTitles {
public:
  CModalTitles() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->isVisible() && (titles.empty() || titles.back() != modal->windowTitle().toStdString()))
        titles.push_back(modal->windowTitle().toStdString());
    });
    m_timer.start();
  }
  std::vector<std::string> titles;

private:
  QTimer m_timer;
};

void SaveBeside(XProject* project, const char* name) {
  SaveProjectCopy(project, std::filesystem::path(QCoreApplication::arguments().value(1).toStdString()).parent_path() / name);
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
  {
    CZTTransaction step(&document->GetModel(), u"Directory");
    const LONG phone = MakeTextField(project, u"Phone");
    XPtr<XChIndex> staff;
    project->CreateIndex(&staff);
    project->ExecuteCommand(XCommand(u"Staff", static_cast<vlx::XObj*>(staff.get())));
    for (LONG field : {name, title, phone}) {
      XPtr<XChIndexItem> item;
      staff->AddItem(&item, field, nullptr);
    }
    project->ExecuteCommand(XCommand(kLinkCode, staff.get(), chart.get()));
    step.End();
  }
  frame.SendMessage(WM_COMMAND, kShowDirectory, 0);
  Pump();
  CPersonsPalette* panel = DirectoryPanelOf(frame);
  Check(panel && panel->IsWindowVisible(), "View > Panels > Directory shows the panel");
  if (!panel || !GridOf(*panel)) return;
  CGXGridCore& grid = *GridOf(*panel);
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_ENTIRE_CHART, 0);
  Pump();
  const std::set<XChPerson*> assigned = Persons(chart.get(), true);
  Check(grid.GetColCount() == 4, "the directory's three columns");
  Check(grid.GetRowCount() == assigned.size() + 1,
        "Entire chart lists every person once: " + std::to_string(grid.GetRowCount() - 1) + " of " + std::to_string(assigned.size()));
  pictures.Take(frame, "directory-panel.png");
  // The screen shows the listed names: tesseract reads at least one of them.
  const std::string read = ReadPicture(*panel);
  const std::vector<std::u16string> names = Column(grid, kNameCol);
  const bool seen = std::any_of(names.begin(), names.end(), [&](const std::u16string& shown) {
    return !shown.empty() && read.find(ToUtf8(std::u16string_view(shown))) != std::string::npos;
  });
  Check(seen, "the panel's picture reads a listed name: " + read);

  // Two clicks on the "Title" label: up, then down.
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, 1, kTitleCol)).Click().Play(), "a click on \"Title\"");
  const std::vector<std::u16string> up = Column(grid, kTitleCol);
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, 1, kTitleCol)).Click().Play(), "a second click on \"Title\"");
  const std::vector<std::u16string> down = Column(grid, kTitleCol);
  Check(!up.empty() && up.front() <= up.back() && down.front() >= down.back(),
        "the second click reverses the order the reader sees");

  // A new phone number typed in place is one step, and Ctrl+Z takes it back.
  SaveBeside(project, "before.ztx");
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, 2, kPhoneCol)).DoubleClick().Play(), "a double click on a phone");
  Check(CGesture().Keys({"5", "5", "5", "1", "2", "3", "4", "Return"}).Play(), "a number and Enter");
  Check(grid.GetValueRowCol(2, kPhoneCol).str() == u"5551234", "the person holds the new number");
  Check(UndoText(frame) == UndoOf("Change person"), "the Edit menu reads \"Undo Change person\": " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  Check(grid.GetValueRowCol(2, kPhoneCol).str().empty(), "one Ctrl+Z takes the number back");
  SaveBeside(project, "undone.ztx");

  // Manage Directories and Edit Current Directory open their dialogs; Escape leaves no step.
  const std::string unchanged = UndoText(frame);
  CModalTitles shown;
  Check(CGesture().MoveTo(ScreenPointOfButton(*panel, CPersonsPalette::ID_MANAGE)).Click().Keys({"Escape"}).Play(),
        "Manage Directories, then Escape");
  Check(UndoText(frame) == unchanged && panel->hasCurrentDirectory(), "a Manage dialog that changed nothing leaves no step: " + UndoText(frame));
  Check(CGesture().MoveTo(ScreenPointOfButton(*panel, CPersonsPalette::ID_EDIT_DIRECTORY)).Click().Keys({"Escape"}).Play(),
        "Edit Current Directory, then Escape");
  Check(UndoText(frame) == unchanged && grid.GetColCount() == 4, "a cancelled Directory Settings leaves no step: " + UndoText(frame));
  Check(shown.titles.size() == 2, "both dialogs showed: " + std::to_string(shown.titles.size()));

  // Orphans: the persons without a box; Delete on one asks, and Yes deletes it as one step.
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_ORPHANS, 0);
  Pump();
  const size_t orphans = Persons(chart.get(), false).size();
  Check(grid.GetRowCount() == orphans + 1, "Orphans lists the persons without a box");
  if (orphans == 0) return;
  std::vector<std::u16string> asked;
  {
    CMessageBoxScript yes([&](const MessageBoxRequest& request) {
      asked.emplace_back(request.text.GetString());
      return IDYES;
    });
    // The title cell, which is not current: a click on the current cell would edit it.
    Check(CGesture().MoveTo(ScreenPointOfCell(grid, 2, kTitleCol)).Click().Keys({"Delete"}).Play(), "Delete on an unassigned row");
    Pump();
  }
  Check(asked.size() == 1, "Delete asks first");
  Check(grid.GetRowCount() == orphans, "Yes removes the person");
  Check(UndoText(frame) == UndoOf("Delete person(s)"), "the step is \"Delete person(s)\": " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_ORPHANS, 0);
  Pump();
  Check(Persons(chart.get(), false).size() == orphans, "one Undo brings the person back");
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
