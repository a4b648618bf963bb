// Define Fields as a user runs it, in a process of its own on an X display: Ctrl+D over the sample
// shows Name, Title and Photo with their types and categories; "Add Mapped Field" adds a row
// renamed "Department" whose Mapping maps Title's "Accountant" to "Finance", "Engineer" to
// "Engineering" and defaults to "Other"; OK, OK and Yes to adding the field to the boxes make one
// "Define Fields" step. A copy is saved as defined.ztx beside the sample (the test prints it);
// Ctrl+Z and Ctrl+S give the original fields.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "Widgetry/MappingDlg.h"
#include "platform/ui/Controls.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace {

using namespace runchecks;

std::vector<std::u16string> FieldNames(XProject* project) {
  std::vector<std::u16string> names;
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get())) names.push_back(named->GetName().str());
  return names;
}

XPtr<XChFieldDef> FieldNamed(XProject* project, const char16_t* name) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get()); named && named->GetName() == CString(name))
      return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
  return {};
}

std::u16string ValueOf(XChPosition* box, XChFieldDef* field) {
  XPtr<XChField> shown;
  return box && field && box->GetField(field->GetId(), &shown) ? FieldText(shown.get()) : std::u16string();
}

// Runs the script once a visible window of the dialog's class shows (from within its modal loop).
template <class Dialog>
class CWhenShows {
public:
  explicit CWhenShows(std::function<void(Dialog&)> script) : m_script(std::move(script)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = window->isVisible() ? dynamic_cast<Dialog*>(CWnd::FromHandle(window)) : nullptr) {
          m_poll.stop();
          shown = true;
          Pump();
          m_script(*dialog);
          return;
        }
    });
    m_poll.start(100);
  }
  bool shown = false;

private:
  std::function<void(Dialog&)> m_script;
  QTimer m_poll;
};

// The message boxes that show while it lives, each answered Yes (else OK) as read.
class CAnsweredYes {
public:
  CAnsweredYes() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.push_back(box->text().toStdString());
      // The box's buttons carry the answer they give.
      QAbstractButton* yes = nullptr;
      for (int wanted : {IDYES, IDOK})
        for (QAbstractButton* button : box->buttons())
          if (!yes && button->property("zt-id").toInt() == wanted) yes = button;
      if (yes) yes->click();
      else box->reject();
    });
    m_poll.start(50);
  }
  std::vector<std::string> texts;

private:
  QTimer m_poll;
};

// The text a cell shows: a list cell's entry for its value, any other cell its value.
std::u16string ShownText(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
  const CGXStyle style = grid.ComposeStyleRowCol(row, col);
  const CString value = grid.GetValueRowCol(row, col);
  if (style.GetChoiceListRef().IsEmpty()) return value.str();
  for (const auto& [text, key] : CGXTabbedComboBoxWnd::Choices(style))
    if (key == value) return text.str();
  return u"(" + value.str() + u")";
}

// Text typed into the grid's open editor, stored as leaving the cell stores it.
bool TypeIntoCell(CGXGridCore& grid, CWnd& window, ROWCOL row, ROWCOL col, const QString& text) {
  grid.SetCurrentCell(row, col);
  if (!grid.IsEditing() && !grid.StartEditing()) return false;
  Pump();
  // The open editor: the one shown (an editor closed before may not be gone yet).
  QLineEdit* editor = nullptr;
  for (QLineEdit* each : window.GetSafeHwnd()->findChildren<QLineEdit*>())
    if (each->isVisible()) editor = each;
  if (!editor) return false;
  editor->selectAll();
  editor->insert(text);
  return grid.TransferCurrentCell() != FALSE;
}

class CDefineFieldsRun {
public:
  CDefineFieldsRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_sample(DocumentOf(view)) {}

  void Run() {
    Check(m_sample && m_sample->GetXProject(), "the sample opens");
    if (!m_sample || !m_sample->GetXProject()) return;
    XProject* project = m_sample->GetXProject();
    const std::vector<std::u16string> before = FieldNames(project);
    std::vector<std::u16string> listed;
    CAnsweredYes said;
    CWhenShows<CMappingDlg> mapping([&](CMappingDlg& dialog) { Map(dialog); });
    CWhenShows<CCGridDefineLabels> define([&](CCGridDefineLabels& dialog) {
      CGXGridCore* grid = nullptr;
      CWnd* gridWindow = nullptr;
      for (QWidget* child : dialog.GetSafeHwnd()->findChildren<QWidget*>())
        if (CWnd* wnd = CWnd::FromHandle(child); wnd && dynamic_cast<CGXGridCore*>(wnd)) {
          grid = dynamic_cast<CGXGridCore*>(wnd);
          gridWindow = wnd;
        }
      Check(grid != nullptr, "Define Fields shows its field table");
      if (!grid) return dialog.EndDialog(IDCANCEL);
      // Each row as the table shows it in its name, type and category columns.
      constexpr ROWCOL kName = 2, kType = 3, kCategory = 4;
      for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row)
        listed.push_back(ShownText(*grid, row, kName) + u"|" + ShownText(*grid, row, kType) + u"|" +
                         ShownText(*grid, row, kCategory));
      dialog.SendMessage(WM_COMMAND, CCGridDefineLabels::IDC_ADD_MAPPED, 0);
      Pump();
      CCmnFieldDef* added = dialog.getCmnFieldDefList().back();
      Check(added && added->isMap(), "Add Mapped Field adds a mapped row");
      if (!added || !added->isMap()) return dialog.EndDialog(IDCANCEL);
      // The new row's name cell is current: typed over.
      ROWCOL row = 0, col = 0;
      Check(grid && grid->GetCurrentCell(&row, &col), "the new row's cell is current");
      Check(grid && TypeIntoCell(*grid, *gridWindow, row, col, "Department") && added->m_name == CString(u"Department"),
            "the new row is renamed Department: " + ToUtf8(added->m_name.str()) + " at " + std::to_string(row) + "," +
                std::to_string(col));
      // Its Options button: the Mapping dialog.
      dialog.doMappedField(added, true, true);
      Pump();
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
      if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) {
        Check(false, "Define Fields' OK closes it");
        dialog.EndDialog(IDCANCEL);
      }
    });
    QWidget* main = m_view.GetSafeHwnd()->window();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+d"}).Play(), "xdotool presses Ctrl+D");
    Pump();
    Check(define.shown, "Ctrl+D opens Define Fields");
    Check(mapping.shown, "the Options button opens Mapping");
    std::string rows;
    for (const std::u16string& row : listed) rows += " [" + ToUtf8(row) + "]";
    Check(listed == std::vector<std::u16string>{u"Name|Text|Person's Name", u"Title|Text|Title", u"Photo|Picture|"},
          "Define Fields lists Name, Title and Photo with their types and categories:" + rows);
    Check(said.texts.size() == 1 && said.texts.front().rfind("Add your new field(s) to all the boxes in your chart?", 0) == 0,
          "one question, answered Yes: " + std::to_string(said.texts.size()));
    Check(UndoText(m_frame) == UndoOf("Define Fields"), "one Define Fields step: " + UndoText(m_frame));
    const XPtr<XChFieldDef> department = FieldNamed(project, u"Department"), title = FieldNamed(project, u"Title");
    Check(department && title, "the sample has Department");
    // The accountants' and engineers' boxes look their Department up; the other boxes default.
    struct Walk {
      XChFieldDef *title, *department;
      int accountants = 0, engineers = 0, others = 0;
      bool right = true;
    } walk{title.get(), department.get()};
    if (department && title)
      project->ForEachPosition(
          [](XChPosition* box, void* context) {
            auto* w = static_cast<Walk*>(context);
            const std::u16string job = ValueOf(box, w->title), shown = ValueOf(box, w->department);
            if (job == u"Accountant" || job == u"Engineer") {
              ++(job == u"Accountant" ? w->accountants : w->engineers);
              w->right = w->right && shown == (job == u"Accountant" ? u"Finance" : u"Engineering");
            } else if (shown == u"Other") {
              ++w->others;
            }
          },
          &walk);
    Check(walk.right && walk.accountants == 2 && walk.engineers == 3 && walk.others > 20,
          "each box's Department follows its Title: " + std::to_string(walk.others) + " boxes default to Other");
    const std::u16string copy = (std::filesystem::path(m_sample->GetPathName().GetString()).parent_path() / "defined.ztx").u16string();
    Check(XSaveProjectFile(project, copy.c_str(), eflProject7, true) == 0, "the defined chart is saved as a copy");

    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Check(FieldNames(project) == before, "one Ctrl+Z gives the original fields");
    Check(CGesture().Keys({"ctrl+s"}).Play() && !m_sample->IsModified(), "Ctrl+S saves the sample");
    CNullHost host;
    XPtr<XProject> reread;
    const std::u16string path(m_sample->GetPathName().GetString());
    Check(XOpenProjectFile(&reread, &host, path.c_str(), eflAny, ettNone) == 0 && reread && FieldNames(reread.get()) == before,
          "the sample saved after Ctrl+Z has the original fields");
  }

private:
  // "Map using:" Title, two rows and a default row, then OK.
  void Map(CMappingDlg& dialog) {
    CComboBox keys(dialog.GetDlgItem(CMappingDlg::IDC_KEY_FIELD)->GetSafeHwnd());
    for (int i = 0; i < keys.GetCount(); ++i)
      if (auto* field = reinterpret_cast<CCmnFieldDef*>(keys.GetItemData(i)); field && field->m_name == CString(u"Title")) {
        keys.SetCurSel(i);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CMappingDlg::IDC_KEY_FIELD, CBN_SELCHANGE), LPARAM(keys.GetSafeHwnd()));
      }
    Check(keys.GetCurSel() >= 0, "Map using: Title");
    CMapTable& table = *dialog.table();
    const struct {
      const char* key;
      const char* value;
      bool isDefault;
    } rows[] = {{"Accountant", "Finance", false}, {"Engineer", "Engineering", false}, {"Other", "Other", true}};
    for (const auto& r : rows) {
      dialog.SendMessage(WM_COMMAND, CMappingDlg::IDC_ADD, 0);
      Pump();
      const ROWCOL row = ROWCOL(dialog.workingRows().size());
      Check(TypeIntoCell(table, table, row, CMapTable::ecValue, r.key), std::string("the Value ") + r.key);
      Check(TypeIntoCell(table, table, row, CMapTable::ecMapsTo, r.value), std::string("the Maps To ") + r.value);
      if (r.isDefault) {
        const CGXStyle checked = CGXStyle().SetValue(u"1");
        table.StoreStyleRowCol(row, CMapTable::ecDefault, &checked, gxOverride);
      }
    }
    Pump();
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    const bool closed = !dialog.GetSafeHwnd() || !dialog.GetSafeHwnd()->isVisible();
    Check(closed, "Mapping's OK closes it");
    if (!closed) dialog.EndDialog(IDCANCEL);
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_sample;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CDefineFieldsRun(frame, view).Run(); });
}
