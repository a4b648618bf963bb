// Data > Refresh Properties in the program on a virtual X display, as a new user tries it, over a
// chart that the import wizard made from staff.csv, saved and opened again: the command is
// offered, "Refresh Properties" shows its Source, Options and Consolidation tabs, a click on
// Consolidation leaves the Source page in front and one on Options shows that page. The Source
// page lists the chart's fields, each with its source field and ticked, and has a unique field
// chosen. Browse... chooses moved.csv beside the chart, whose name then shows; "phone" is unticked
// and OK clicked: the chart's source is moved.csv, phone is no longer refreshed, and Undo names
// the step. Opened again, "salary" unticked and Cancel clicked leave the chart's stored choices as
// they were.
// With ZT_REFRESH_CHOICES set, over a chart whose unique field was never set, whose source lost
// its ssn column and gained a funds column, and which holds the computed fields "Budget" and
// "Budget1": the page tells once that no unique field is chosen and keeps OK disabled; ticking
// funds and naming its chart field "Budget" makes "Budget2"; ssn as the unique field, which no
// source field feeds, is refused and the page stays; Cancel leaves the chart's markup as it
// was. Opened again: a cut branch in "Filter Chart Records", the Options page's unusable options
// unticked and disabled, "&Sort Criteria..." making "Re-apply s&orting" available, and No to the
// question over another top-of-chart method keeping the old one; OK stores the filter and the
// sorting. Each check that fails prints "FAIL <what>"; the exit status is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ImportDialogChoices.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "document/ModelProperties.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "vlx/XVariant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TabCtrl.h"

namespace {

using namespace runchecks;

constexpr UINT kRefreshProperties = 32992;
constexpr int kBrowse = 4068, kSourceName = 4156, kFieldList = 4180, kUniqueField = 4203;

bool CommandOffered(CFrameWnd& frame, UINT id) {
  struct CState : CCmdUI {
    void Enable(BOOL on) override { enabled = on != FALSE; }
    bool enabled = false;
  } state;
  state.m_nID = id;
  state.DoUpdate(&frame, TRUE);
  return state.enabled;
}

CTabCtrl* TabsOf(CWnd& sheet) {
  for (QWidget* child : sheet.GetSafeHwnd()->findChildren<QWidget*>())
    if (auto* tabs = dynamic_cast<CTabCtrl*>(CWnd::FromHandle(child))) return tabs;
  return nullptr;
}

bool ClickTab(CTabCtrl& tabs, int index) {
  CRect place;
  tabs.GetItemRect(index, &place);
  return CGesture().MoveTo(tabs.GetSafeHwnd()->mapToGlobal(QPoint(place.CenterPoint().x, place.CenterPoint().y))).Click().Play();
}

// Each row of the Source page's list as "chart field|source field|x when ticked".
std::vector<std::string> Rows(CListCtrl& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row)
    rows.push_back(ToUtf8(list.GetItemText(row, 0).str()) + "|" + ToUtf8(list.GetItemText(row, 1).str()) + "|" +
                   (list.GetCheck(row) ? "x" : ""));
  return rows;
}

bool Contains(const std::vector<std::string>& rows, const std::string& row) {
  for (const std::string& shown : rows)
    if (shown == row) return true;
  return false;
}

// What the user sees and does in the sheet, once it shows.
void UseSheet(CPropertySheet& sheet, const std::filesystem::path& other) {
  CTabCtrl* tabs = TabsOf(sheet);
  Check(tabs && tabs->GetItemCount() == 3 && ToUtf8(tabs->GetItemText(2).str()) == "Consolidation",
        "the sheet has the Source, Options and Consolidation tabs");
  if (tabs && tabs->GetItemCount() == 3) {
    Check(ClickTab(*tabs, 2), "xdotool clicks the Consolidation tab");
    Check(sheet.GetActiveIndex() == 0, "the Consolidation tab cannot be chosen");
    Check(ClickTab(*tabs, 1) && sheet.GetActiveIndex() == 1, "a click on the Options tab shows the Options page");
    Check(ClickTab(*tabs, 0) && sheet.GetActiveIndex() == 0, "a click on the Source tab shows the Source page again");
  }
  CWnd& source = *sheet.GetPage(0);
  {
    CFileDialogAnswer answer(other);
    Check(ClickControl(source, kBrowse), "xdotool clicks Browse...");
  }
  Check(ToUtf8(source.GetDlgItem(kSourceName)->GetWindowText().str()).find("moved.csv") != std::string::npos,
        "the chosen file's name shows");
  CListCtrl list(source.GetDlgItem(kFieldList)->GetSafeHwnd());
  const std::vector<std::string> rows = Rows(list);
  for (const char* field : {"name", "phone", "salary", "hire date"})
    Check(Contains(rows, std::string(field) + "|" + field + "|x"), std::string(field) + " shows its source field, ticked");
  CComboBox unique(source.GetDlgItem(kUniqueField)->GetSafeHwnd());
  Check(unique.GetCurSel() >= 0, "a unique field is chosen");
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (ToUtf8(list.GetItemText(row, 0).str()) == "phone") list.SetCheck(row, FALSE);
  Check(sheet.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is offered");
  Check(ClickControl(sheet, IDOK), "xdotool clicks OK");
}

void UntickAndCancel(CPropertySheet& sheet) {
  CListCtrl list(sheet.GetPage(0)->GetDlgItem(kFieldList)->GetSafeHwnd());
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (ToUtf8(list.GetItemText(row, 0).str()) == "salary") list.SetCheck(row, FALSE);
  Check(ClickControl(sheet, IDCANCEL), "xdotool clicks Cancel");
}

// Runs Data > Refresh Properties and hands its sheet, once it shows, to `use`; false when it never showed.
bool WithSheet(CFrameWnd& frame, const std::function<void(CPropertySheet&)>& use) {
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!sheet || !sheet->GetSafeHwnd()->isVisible() || ToUtf8(sheet->GetWindowText().str()) != "Refresh Properties") return;
    poll.stop();
    shown = true;
    use(*sheet);
  });
  poll.start(200);
  frame.SendMessage(WM_COMMAND, kRefreshProperties, 0);
  Pump();
  return shown;
}

std::string StoredSource(XProject* project) {
  std::vector<BYTE> record;
  CString source, adapter;
  return StampedHierarchy(project, &record) && ReadRefreshInfo(record, &source, &adapter) ? ToUtf8(source.str()) : "";
}

// The chart's stored field mapping; empty without one.
std::vector<TFieldMapEntry> StoredMapping(XProject* project) {
  XVariant block;
  std::vector<TFieldMapEntry> entries;
  if (!project->GetParameterValue(1204, 8, block) || block.Tag() != XVariant::kBytes ||
      !ReadFieldMapping(block.GetBytes(), block.GetLength(), true, entries))
    return {};
  return entries;
}

// Whether the stored mapping says the field that takes `source` is refreshed; -1 without one.
int Refreshed(XProject* project, const std::string& source) {
  for (const TFieldMapEntry& entry : StoredMapping(project))
    if (ToUtf8(entry.sourceName.str()) == source) return entry.refresh;
  return -1;
}

// Runs the events until `done` answers true or ten seconds have passed; what `done` last answered.
bool PumpUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// Each message box that shows, its text noted and answered with the display's pointer: with
// `answer` when the box offers it, else with OK.
class CMessageAnswers {
public:
  explicit CMessageAnswers(int answer) : answer(answer) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] { AnswerShown(); });
    m_poll.start(20);
  }
  int Count(const std::string& text) const { return int(std::count(texts.begin(), texts.end(), text)); }
  std::vector<std::string> texts;
  int answer;

private:
  void AnswerShown() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("zt-answered").toBool()) return;
    box->setProperty("zt-answered", true);
    texts.push_back(box->text().toStdString());
    for (QAbstractButton* button : box->buttons())
      if (const int id = button->property("zt-id").toInt(); id == answer || (id == IDOK && box->buttons().size() == 1)) {
        // Pressed from a timer of its own: a box that the press opens next finds this poll free,
        // since a timer is not run again while its own slot is still on the stack.
        QPointer<QAbstractButton> press(button);
        const std::string said = "xdotool answers \"" + texts.back() + "\"";
        QTimer::singleShot(0, [press, said] {
          if (press) Check(CGesture().MoveTo(press->mapToGlobal(press->rect().center())).Click().Play(), said);
        });
        return;
      }
    box->reject();
  }
  QTimer m_poll;
};

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

XPtr<XChFieldDef> FieldNamed(XProject* project, const std::string& name) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;)
    if (auto* field = dynamic_cast<XObject*>(item.get()); field && ToUtf8(field->GetName().str()) == name)
      return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(item.get()));
  return {};
}

bool HasField(XProject* project, const std::string& name) { return FieldNamed(project, name) != nullptr; }

// A field that sums the branch's salaries.
void ComputedField(XProject* project, const char16_t* name) {
  XPtr<XChFieldDef> field;
  if (project->CreateFieldDef(&field, -1) < 0 || !field) return Check(false, "a new field");
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
  CFormula6 formula(CFormula6::M_FUNCTION);
  formula.function = ef6Sum;
  formula.range = ef6RangeBrn;
  XVariant argument;
  argument.SetObject(FieldNamed(project, "salary").get());
  formula.arguments = {{0, argument}};
  project->ExecuteCommand(XCommand(MakeProperty(XP_FORMULA6, formula).get(), field.get()));
  Check(field->GetKind() == efoComputed, "the chart holds a computed field " + ToUtf8(name));
}

// A refresh option the chart stores: 1 on, 0 off, -1 not stored.
int StoredOption(XProject* project, LONG index) {
  XVariant value;
  if (!project->GetParameterValue(1204, index, value)) return -1;
  if (value.Tag() == XVariant::kByte) return value.GetByte() != 0 ? 1 : 0;
  return value.Tag() == XVariant::kLong ? (value.GetLong() != 0 ? 1 : 0) : -1;
}

bool ChooseText(CWnd& page, int id, const char* text) {
  CComboBox box(page.GetDlgItem(id)->GetSafeHwnd());
  return importdialogs::Choose(page, id, text) && box.GetCurSel() >= 0;
}

bool Ticked(CWnd& page, int id) { return CButton(page.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
bool Offered(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

constexpr char kNoUniqueChosen[] = "The unique field is not specified or invalid.";
constexpr char kUnmappedUnique[] = "Unique field must be mapped to field in data source.";
constexpr char kRemovesFiltering[] = "Changing the reporting relationship will remove all filtering.  Are you sure you want to do this?";
constexpr int kUseFilter = 4128, kModifyFilter = 4069, kMappedChartField = 4726;

// Budget2 made, ssn refused as the unique field, then Cancel.
void NewFieldAndUnmappedUnique(CPropertySheet& sheet, CMessageAnswers& answers) {
  CWnd& source = *sheet.GetPage(0);
  PumpUntil([&] { return answers.Count(kNoUniqueChosen) > 0; });
  Pump();
  Check(answers.Count(kNoUniqueChosen) == 1, "the page tells once that no unique field is chosen");
  Check(!sheet.GetDlgItem(IDOK)->IsWindowEnabled(), "OK waits for a unique field");
  CModalAnswer name(QStringLiteral("Import Field From Source"), [](CWnd& dialog) {
    dialog.GetDlgItem(kMappedChartField)->SetWindowText(u"Budget");
    Check(ClickControl(dialog, IDOK), "xdotool clicks OK in \"Import Field From Source\"");
  });
  CListCtrl list(source.GetDlgItem(kFieldList)->GetSafeHwnd());
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (ToUtf8(list.GetItemText(row, 1).str()) == "funds") list.SetCheck(row, TRUE);
  PumpUntil([&] { return name.answered == 1 && Contains(Rows(list), "Budget2|funds|x"); });
  Check(name.answered == 1, "ticking funds asks for its chart field");
  std::string shown;
  for (const std::string& row : Rows(list)) shown += " " + row;
  Check(Contains(Rows(list), "Budget2|funds|x"), "funds fills the new chart field Budget2, beside Budget and Budget1:" + shown);
  Check(ChooseText(source, kUniqueField, "ssn"), "ssn can be chosen as the unique field");
  Check(sheet.GetDlgItem(IDOK)->IsWindowEnabled(), "a chosen unique field offers OK");
  Check(ClickControl(sheet, IDOK), "xdotool clicks OK");
  PumpUntil([&] { return answers.Count(kUnmappedUnique) > 0; });
  Check(answers.Count(kUnmappedUnique) == 1, "a unique field no source field feeds is refused");
  Check(sheet.GetSafeHwnd()->isVisible(), "the sheet stays");
  Check(ClickControl(sheet, IDCANCEL), "xdotool clicks Cancel");
}

// A cut branch, the options, and No to another top of the chart, then OK.
void FilterAndOptions(CPropertySheet& sheet, CMessageAnswers& answers) {
  using namespace importdialogs;
  CWnd& source = *sheet.GetPage(0);
  PumpUntil([&] { return answers.Count(kNoUniqueChosen) > 0; });
  Check(ChooseText(source, kUniqueField, "id"), "id can be chosen as the unique field");
  CWindowAnswer filter(Titled("Filter Chart Records"), [](CWnd& filterSheet) {
    CWnd& page = *dynamic_cast<CPropertySheet&>(filterSheet).GetActivePage();
    constexpr int kFilterTree = 4217, kLevels = 4216;
    const int before = FirstNumber(FilterStatus(page));
    QPoint at;
    Check(ItemPoint(Tree(page, kFilterTree), QStringLiteral("Cy Dunn 2"), at), "the filter's tree shows Cy Dunn 2");
    Check(CGesture().MoveTo(at).Click().Play(), "xdotool selects Cy Dunn 2");
    Check(Choose(page, kLevels, "0"), "Show Levels offers 0");
    Check(before > 0 && FirstNumber(FilterStatus(page)) < before, "the filter's status line counts fewer records");
    End(filterSheet, int(ID_WIZFINISH), "OK on Filter Chart Records");
  });
  if (!Ticked(source, kUseFilter)) Check(ClickControl(source, kUseFilter), "xdotool ticks &Use Data Filter");
  Check(ClickControl(source, kModifyFilter), "xdotool clicks &Modify...");
  Check(filter.answered == 1, "&Modify... opens \"Filter Chart Records\"");

  CTabCtrl* tabs = TabsOf(sheet);
  Check(tabs && ClickTab(*tabs, 1) && sheet.GetActiveIndex() == 1, "the Options page comes to the front");
  if (!tabs) return;
  CWnd& options = *sheet.GetPage(1);
  Pump();
  // Photos, sub-chart rules, auxiliary lines, combined and grouped fields: none in this chart.
  for (const int box : {4130, 4129, 4689, 4135, 4136})
    Check(!Ticked(options, box) && !Offered(options, box), "option " + std::to_string(box) + " is unticked and disabled");
  Check(!Offered(options, 4773) && !Offered(options, 4774), "Combine and Group wait for a field");
  Check(!Offered(options, 4133), "Re-apply s&orting waits for sort criteria");
  CWindowAnswer sort(Holding(12222), [](CWnd& dialog) {
    Check(Choose(dialog, 12222, "name"), "the first sort key offers name");
    End(dialog, IDOK, "OK on the sort criteria");
  });
  Check(ClickControl(options, 4626), "xdotool clicks &Sort Criteria...");
  Check(sort.answered == 1, "&Sort Criteria... opens its dialog");
  Check(Ticked(options, 4133) && Offered(options, 4133), "Re-apply s&orting is ticked and offered");
  // Another top of the chart is asked about when the page is left.
  Check(Ticked(options, 4721), "the largest branch is the top of the chart");
  Check(ClickControl(options, 4722), "xdotool picks the Position value as the top");
  options.GetDlgItem(4685)->SetWindowText(u"Bob Carter 1");
  answers.answer = IDNO;
  Check(ClickTab(*tabs, 0), "xdotool clicks the Source tab");
  Check(PumpUntil([&] { return answers.Count(kRemovesFiltering) == 1; }), "another top over the filter asks first");
  answers.answer = IDOK;
  Check(ClickTab(*tabs, 1) && sheet.GetActiveIndex() == 1, "the Options page comes to the front again");
  Check(Ticked(options, 4721) && !Ticked(options, 4722), "No keeps the largest branch");
  Check(ClickControl(sheet, IDOK), "xdotool clicks OK");
}

}  // namespace

// The chart as the choices run finds it: no unique field, and the computed Budget and Budget1.
void PrepareChoices(XProject* project) {
  SetRefreshFieldId(project, -1);
  ComputedField(project, u"Budget");
  ComputedField(project, u"Budget1");
}

void RunChoices(CFrameWnd& frame, XProject* project, const std::filesystem::path& folder) {
  PrepareChoices(project);
  // The chart's content as its markup writes it: fields, boxes, values and settings.
  const std::filesystem::path before = folder / "before.ztml", after = folder / "after.ztml";
  Check(XSaveProjectFile(project, before.u16string().c_str(), eflMarkup, false) == 0, "the chart is written as markup");
  {
    CMessageAnswers answers(IDOK);
    Check(WithSheet(frame, [&answers](CPropertySheet& sheet) { NewFieldAndUnmappedUnique(sheet, answers); }), "\"Refresh Properties\" shows");
  }
  Check(XSaveProjectFile(project, after.u16string().c_str(), eflMarkup, false) == 0, "the chart is written as markup again");
  Check(!HasField(project, "Budget2"), "Cancel takes the new chart field back");
  Check(FileBytes(before) == FileBytes(after) && !FileBytes(before).empty(), "Cancel leaves the chart as it was");
  {
    CMessageAnswers answers(IDOK);
    Check(WithSheet(frame, [&answers](CPropertySheet& sheet) { FilterAndOptions(sheet, answers); }), "\"Refresh Properties\" shows again");
  }
  Check(StoredOption(project, 3) == 1, "the chart stores that its data filter is used");
  Check(StoredOption(project, 7) == 1, "the chart stores that its sorting is applied again");
}

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::filesystem::path folder = std::filesystem::absolute(argv[argc - 1]).parent_path(), other = folder / "moved.csv";
  const bool choices = std::getenv("ZT_REFRESH_CHOICES") != nullptr;
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CZentaraDoc* document = DocumentOf(view);
    Check(CommandOffered(frame, kRefreshProperties), "Data > Refresh Properties is offered");
    XProject* const project = document->GetXProject();
    if (choices) return RunChoices(frame, project, folder);
    Check(WithSheet(frame, [&other](CPropertySheet& sheet) { UseSheet(sheet, other); }), "\"Refresh Properties\" shows");
    Check(StoredSource(project) == other.string(), "the chart's source is " + other.string() + " (" + StoredSource(project) + ")");
    Check(Refreshed(project, "phone") == 0, "the chart stores that phone is no longer refreshed");
    Check(Refreshed(project, "salary") == 1, "salary is still refreshed");
    Check(UndoText(frame) == UndoOf("Refresh Properties"), "Undo names the step (" + UndoText(frame) + ")");

    const std::vector<TFieldMapEntry> mapping = StoredMapping(project);
    Check(WithSheet(frame, UntickAndCancel), "\"Refresh Properties\" shows again");
    Check(!mapping.empty() && WriteFieldMapping(StoredMapping(project)) == WriteFieldMapping(mapping),
          "Cancel leaves the stored mapping as it was");
    Check(StoredSource(project) == other.string(), "Cancel keeps the chart's source");
  });
}
