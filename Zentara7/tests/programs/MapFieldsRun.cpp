// Pasting between charts whose fields differ, as a user does it, in a process of its own on an X
// display with xdotool's pointer and keys: a chart "Branch" made with File > New Org Chart gets
// fields of its own ("Full Name", "Job Title", a money field "Bonus", a formula "Band" over it, a
// formula "Level" mapping "Job Title" through a value map, a directory and a group using "Job
// Title"); its top box copied with Ctrl+C and pasted with Ctrl+V onto a box
// of the sample opens "Map Fields". Cancelled, nothing changes and nothing is said; with "Full
// Name" dragged onto Name, "Job Title" onto Title and "Band" into the empty space (which asks to
// copy Bonus along) and "Level" there too, OK pastes in one "Paste" step that Ctrl+Z takes back with the new fields;
// the box dragged from Branch's window into the sample's opens the same dialog.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

#include <QMdiArea>
#include <optional>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/MapEntry.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "controllers/ZTController.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/MapFieldDlg.h"
#include "document/ModelProperties.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

using namespace runchecks;

constexpr UINT kNewOrgChart = 33033;

CZentaraView* ActiveView(CMDIFrameWnd& frame) {
  auto* child = dynamic_cast<CChildFrame*>(frame.MDIGetActive());
  return child ? dynamic_cast<CZentaraView*>(child->GetActiveView()) : nullptr;
}

CString NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}

XPtr<XChFieldDef> FieldNamed(XProject* project, const char16_t* name) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (NameOf(next.get()) == CString(name)) return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
  return {};
}

int FieldCount(XProject* project) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  return all ? int(all->GetSize()) : 0;
}

XPtr<XChFieldDef> NewField(XProject* project, const char16_t* name, EFieldSchema schema, EFieldOwner owner) {
  XPtr<XChFieldDef> field;
  if (project->CreateFieldDef(&field, -1) < 0 || !field) return field;
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  kind.schema = schema;
  kind.owner = owner;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), field.get()));
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
  return field;
}

// The pairs of a map formula field's value map, as the field writes them.
std::vector<std::pair<std::u16string, std::u16string>> MapPairs(XChFieldDef* field) {
  struct Entries : vlx::XAction {
    void VisitValue(LONG id, const void* data, LONG length) override {
      constexpr LONG kMapEntry = 353;
      XVariant key, value;
      bool isDefault = false;
      if (id == kMapEntry && data && length > 0 &&
          vlx::ReadMapEntry(static_cast<const BYTE*>(data), size_t(length), nullptr, key, value, isDefault) &&
          key.GetText() && value.GetText())
        pairs.emplace_back(key.GetText(), value.GetText());
    }
    void VisitOnDemand(XOnDmnd* part) override { part->Deliver(this); }
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
  } entries;
  if (auto* data = dynamic_cast<XDataUnknown*>(field)) data->DoEnum(&entries);
  return entries.pairs;
}

// The message boxes that show while it lives, each answered with OK as read.
class CAnsweredMessages {
public:
  CAnsweredMessages() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.push_back(box->text().toStdString());
      // OK, as the user clicks it.
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      if (!ok) ok = box->defaultButton();
      if (ok) ok->click();
      else box->accept();
    });
    m_poll.start(50);
  }
  std::vector<std::string> texts;

private:
  QTimer m_poll;
};

// Runs `script` over the Map Fields dialog once it shows (from within its modal loop).
class CWhenMapFieldsShows {
public:
  explicit CWhenMapFieldsShows(std::function<void(CMapFieldDlg&)> script) : m_script(std::move(script)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = window->isVisible() ? dynamic_cast<CMapFieldDlg*>(CWnd::FromHandle(window)) : nullptr) {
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
  std::function<void(CMapFieldDlg&)> m_script;
  QTimer m_poll;
};

QPoint ItemPoint(CListCtrl& list, int item) {
  CRect label;
  list.GetItemRect(item, &label, LVIR_LABEL);
  CPoint at = label.CenterPoint();
  list.ClientToScreen(&at);
  return QPoint(at.x, at.y);
}

int ItemWithText(CListCtrl& list, int column, const char16_t* text) {
  for (int item = 0; item < list.GetItemCount(); ++item)
    if (list.GetItemText(item, column) == CString(text)) return item;
  return -1;
}

QPoint ButtonPoint(CWnd& dialog, int id) {
  QWidget* button = dialog.GetDlgItem(id)->GetSafeHwnd();
  return button->mapToGlobal(button->rect().center());
}

bool DragWithPointer(QPoint from, QPoint to) {
  return CGesture().MoveTo(from).Press().MoveTo(from + QPoint(12, 3)).MoveTo(to).MoveTo(to + QPoint(1, 1)).Release().Play();
}

class CMapFieldsRun {
public:
  CMapFieldsRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_sample(DocumentOf(view)) {}

  void Run() {
    Check(m_sample && m_sample->GetXProject(), "the sample opens");
    if (!m_sample || !m_sample->GetXProject()) return;
    CZentaraView* branch = MakeBranch();
    if (!branch) return;
    CZTBox* top = Boxes(*branch).empty() ? nullptr : Boxes(*branch).front();
    Check(top != nullptr, "Branch shows its box");
    if (!top) return;
    QApplication::setActiveWindow(branch->GetSafeHwnd()->window());
    Check(CGesture().MoveTo(ScreenCentre(*branch, top)).Click().Keys({"ctrl+c"}).Play(), "Ctrl+C on Branch's box");
    m_frame.MDIActivate(dynamic_cast<CMDIChildWnd*>(m_view.GetParentFrame()));
    Pump();
    CancelledPaste();
    MappedPaste();
    DroppedBranch(*branch, top);
  }

private:
  // File > New Org Chart, its name and title fields renamed and fields of its own added.
  CZentaraView* MakeBranch() {
    m_frame.SendMessage(WM_COMMAND, kNewOrgChart);
    Pump();
    CZentaraView* chart = ActiveView(m_frame);
    Check(chart && chart != &m_view, "File > New Org Chart opens a chart window");
    if (!chart || chart == &m_view) return nullptr;
    XProject* project = DocumentOf(*chart)->GetXProject();
    const XPtr<XChFieldDef> name = FieldNamed(project, u"Name"), title = FieldNamed(project, u"Title");
    Check(name && title, "a new chart has Name and Title");
    if (!name || !title) return nullptr;
    project->ExecuteCommand(XCommand(u"Full Name", static_cast<vlx::XObj*>(name.get())));
    project->ExecuteCommand(XCommand(u"Job Title", static_cast<vlx::XObj*>(title.get())));
    const XPtr<XChFieldDef> bonus = NewField(project, u"Bonus", efsMoney, efoPerson);
    const XPtr<XChFieldDef> band = NewField(project, u"Band", efsNumber, efoComputed);
    CFormula6 formula(CFormula6::M_FUNCTION);
    formula.function = ef6Sum;
    formula.range = ef6RangeBrn;
    XVariant argument;
    argument.SetObject(bonus.get());
    formula.arguments = {{0, argument}};
    project->ExecuteCommand(XCommand(MakeProperty(XP_FORMULA6, formula).get(), band.get()));
    const XPtr<XChFieldDef> level = NewField(project, u"Level", efsGeneral, efoComputed);
    CFormula6 mapping(CFormula6::M_FUNCTION);
    mapping.function = ef6Map;
    mapping.range = ef6RangeSlf;
    XVariant over;
    over.SetObject(title.get());
    mapping.arguments = {{0, over}};
    project->ExecuteCommand(XCommand(MakeProperty(XP_FORMULA6, mapping).get(), level.get()));
    XVariant key, value;
    key.SetString(u"Boss");
    value.SetString(u"B");
    Check(XAddValueMapEntry(level.get(), key, value, false) && MapPairs(level.get()).size() == 1,
          "Branch's Level maps Boss to B");
    XPtr<XChIndex> directory;
    project->CreateIndex(&directory);
    if (directory) {
      project->ExecuteCommand(XCommand(u"Staff", static_cast<vlx::XObj*>(directory.get())));
      XPtr<XChIndexItem> item;
      directory->AddItem(&item, title->GetId(), nullptr);
    }
    XPtr<XChExpGroup> group;
    project->CreateRefGroup(&group);
    Check(group != nullptr, "Branch gets a group");
    if (group) {
      project->ExecuteCommand(XCommand(u"Titled", static_cast<vlx::XObj*>(group.get())));
      CExpGroupStyle criterion(CExpGroupStyle::M_EXPRESSION);
      criterion.expression =
          XPtr<CExpression>(new CExpression(new expression::CExprValueNode(static_cast<vlx::XObj*>(title.get())), nullptr));
      project->ExecuteCommand(XCommand(MakeProperty(XP_EXP_GROUP, criterion).get(), group.get()));
      XPtr<CExpression> held;
      Check(group->GetExpression(&held) && held, "Branch's group has its criterion over Job Title");
    }
    // The box's person gets a name.
    if (CZTBox* top = Boxes(*chart).empty() ? nullptr : Boxes(*chart).front()) {
      XPtr<XChField> shown;
      XPtr<XChFieldVal> value;
      XVariant text;
      text.SetString(u"Ann Branch");
      Check(top->GetXPosition()->GetField(name->GetId(), &shown) && shown && shown->GetFieldVal(&value) && value &&
                DocumentOf(*chart)->GetModel().ChangeContents(text, value.get(), 6, 0),
            "Branch's box gets a name");
    }
    project->ClearUndoHistory(true, true);
    Pump();
    return chart;
  }

  CZTBox* Target() {
    for (CZTBox* box : Boxes(m_view))
      if (box->IsSelectable() && !box->GetChildSubChart() && InSight(m_view, box)) return box;
    return nullptr;
  }

  void CancelledPaste() {
    CZTBox* target = Target();
    Check(target != nullptr, "a box of the sample in sight");
    if (!target) return;
    XProject* project = m_sample->GetXProject();
    const int boxes = int(Boxes(m_view).size()), fields = FieldCount(project);
    const std::string undo = UndoText(m_frame);
    CAnsweredMessages said;
    CWhenMapFieldsShows cancel([this](CMapFieldDlg& dialog) {
      CListCtrl& projects = dialog.ProjectList();
      for (const char16_t* field : {u"Name", u"Title", u"Photo"}) {
        const int item = ItemWithText(projects, 1, field);
        Check(item >= 0 && projects.GetCellWeight(item, 1) >= 700, "Map Fields shows " + ToUtf8(field) + " in bold");
      }
      Check(ItemWithText(dialog.UnmappedList(), 0, u"Full Name") >= 0 && ItemWithText(dialog.UnmappedList(), 0, u"Band") >= 0,
            "Branch's fields are under Unmapped Fields");
      m_pictures.Take(m_frame, "mapfields-open.png");
      Check(CGesture().MoveTo(ButtonPoint(dialog, IDCANCEL)).Click().Play(), "xdotool clicks Cancel");
    });
    // Unselected first: a click on the photo of a selected box brings up the picture tool.
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, target)).Click().Keys({"ctrl+v"}).Play(), "Ctrl+V on a box of the sample");
    Pump();
    Check(cancel.shown, "Ctrl+V opens Map Fields");
    Check(int(Boxes(m_view).size()) == boxes && FieldCount(project) == fields, "Cancel pastes nothing");
    Check(UndoText(m_frame) == undo, "Cancel leaves no step");
    Check(said.texts.empty(), "Cancel says nothing");
  }

  void MappedPaste() {
    CZTBox* target = Target();
    if (!target) return;
    XProject* project = m_sample->GetXProject();
    const int boxes = int(Boxes(m_view).size()), fields = FieldCount(project);
    const XPtr<XChPosition> head(target->GetXPosition());
    const std::vector<XPtr<XChPosition>> before = Children(head.get());
    CAnsweredMessages said;
    CWhenMapFieldsShows map([this](CMapFieldDlg& dialog) {
      CListCtrl& projects = dialog.ProjectList();
      CListCtrl& unmapped = dialog.UnmappedList();
      const struct {
        const char16_t* source;
        const char16_t* onto;
      } drags[] = {{u"Full Name", u"Name"}, {u"Job Title", u"Title"}};
      for (const auto& drag : drags) {
        const int from = ItemWithText(unmapped, 0, drag.source), to = ItemWithText(projects, 1, drag.onto);
        Check(from >= 0 && to >= 0, "the lists show " + ToUtf8(drag.source) + " and " + ToUtf8(drag.onto));
        if (from < 0 || to < 0) return;
        Check(DragWithPointer(ItemPoint(unmapped, from), ItemPoint(projects, to)), "xdotool drags " + ToUtf8(drag.source));
        Check(projects.GetItemText(to, 0) == CString(drag.source), ToUtf8(drag.source) + " maps to " + ToUtf8(drag.onto));
      }
      const int band = ItemWithText(unmapped, 0, u"Band");
      QWidget* list = projects.GetSafeHwnd();
      const QPoint empty = list->mapToGlobal(QPoint(list->width() / 2, list->height() - 12));
      Check(band >= 0 && DragWithPointer(ItemPoint(unmapped, band), empty), "xdotool drags Band into the empty space");
      const int bonusRow = ItemWithText(projects, 0, u"Bonus"), bandRow = ItemWithText(projects, 0, u"Band");
      Check(bonusRow >= 0 && bandRow > bonusRow, "Bonus is added above Band");
      const int level = ItemWithText(unmapped, 0, u"Level");
      const QPoint below = list->mapToGlobal(QPoint(list->width() / 2, list->height() - 12));
      Check(level >= 0 && DragWithPointer(ItemPoint(unmapped, level), below) && ItemWithText(projects, 0, u"Level") >= 0,
            "xdotool drags Level into the empty space");
      m_pictures.Take(m_frame, "mapfields-mapped.png");
      Check(CGesture().MoveTo(ButtonPoint(dialog, IDOK)).Click().Play(), "xdotool clicks OK");
    });
    // Unselected first: a click on the photo of a selected box brings up the picture tool.
    m_view.ClearSelection(true, true);
    Pump();
    Check(CGesture().MoveTo(ScreenCentre(m_view, target)).Click().Keys({"ctrl+v"}).Play(), "Ctrl+V again");
    Pump();
    Check(map.shown, "Map Fields opens again");
    Check(said.texts.size() == 1 && said.texts[0].find("Formula is dependant on other unmapped fields") == 0,
          "dropping Band asks to copy the fields it uses");
    Check(UndoText(m_frame) == UndoOf("Paste"), "OK pastes in one step (" + UndoText(m_frame) + ")");
    const XPtr<XChFieldDef> bonus = FieldNamed(project, u"Bonus"), band = FieldNamed(project, u"Band");
    Check(bonus && band, "the sample has Bonus and Band");
    if (bonus && band) Check(CMapFieldDlg::BasicFieldsOf(band.get(), false) == std::set<XChFieldDef*>{bonus.get()},
                             "Band sums the sample's new Bonus");
    const XPtr<XChFieldDef> level = FieldNamed(project, u"Level"), title = FieldNamed(project, u"Title");
    const std::vector<std::pair<std::u16string, std::u16string>> pairs{{u"Boss", u"B"}};
    Check(level && title && MapPairs(level.get()) == pairs &&
              CMapFieldDlg::BasicFieldsOf(level.get(), false) == std::set<XChFieldDef*>{title.get()},
          "Level arrives with its value map, over the sample's Title");
    Check(int(Boxes(m_view).size()) > boxes, "the box arrives");
    const XPtr<XChPosition> pasted = NewChild(head.get(), before);
    Check(pasted && BoxShows(project, pasted->GetId(), u"Ann Branch"), "the pasted box shows Branch's name");
    m_pasted = pasted ? pasted->GetId() : -1;
    SavedHas(true);
    // The main window takes the keys again once the dialog is gone.
    QWidget* main = m_view.GetSafeHwnd()->window();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Check(int(Boxes(m_view).size()) == boxes, "Ctrl+Z takes the box back (" + std::to_string(Boxes(m_view).size()) + " of " +
                                                  std::to_string(boxes) + ", " + UndoText(m_frame) + ")");
    Check(FieldCount(project) == fields && !FieldNamed(project, u"Band"), "Ctrl+Z takes the new fields back");
    SavedHas(false);
  }

  // Ctrl+S, and the file read again: with the paste, the new fields and Band summing the new
  // Bonus; without it, neither.
  void SavedHas(bool pasted) {
    QWidget* main = m_view.GetSafeHwnd()->window();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+s"}).Play() && !m_sample->IsModified(), "Ctrl+S saves the sample");
    CNullHost host;
    XPtr<XProject> reread;
    const std::u16string path(m_sample->GetPathName().GetString());
    Check(XOpenProjectFile(&reread, &host, path.c_str(), eflAny, ettNone) == 0 && reread, "the saved sample opens");
    if (!reread) return;
    const XPtr<XChFieldDef> bonus = FieldNamed(reread.get(), u"Bonus"), band = FieldNamed(reread.get(), u"Band");
    if (!pasted) {
      Check(!bonus && !band, "the file saved after Ctrl+Z has the original fields");
      return;
    }
    Check(bonus && band, "the saved file has Bonus and Band");
    Check(m_pasted >= 0 && BoxShows(reread.get(), m_pasted, u"Ann Branch"), "the saved pasted box holds its name");
    if (bonus && band)
      Check(CMapFieldDlg::BasicFieldsOf(band.get(), false) == std::set<XChFieldDef*>{bonus.get()},
            "the saved Band sums the saved Bonus");
  }

  // The middle of the pixels over the box where a drop makes a subordinate, on the screen.
  static std::optional<QPoint> SubordinateZone(CZentaraView& view, CZTBox* box) {
    CZTController* tool = view.GetViewport().GetController();
    CDRect rect = box->GetHighlightRect();
    view.ABStoDP(rect);
    std::vector<QPoint> zone;
    for (int y = int(rect.top); tool && y <= int(rect.bottom); ++y)
      for (int x = int(rect.left); x <= int(rect.right); ++x) {
        CDPoint at(x, y);
        view.DPtoABS(at);
        if (box->GetDropAction(at, false) == edaChild && tool->HitBox(CPoint(x, y)) == box) zone.emplace_back(x, y);
      }
    if (zone.empty()) return std::nullopt;
    return view.GetSafeHwnd()->mapToGlobal(zone[zone.size() / 2]);
  }

  // Branch's box dragged from its window into the sample's opens the same dialog.
  void DroppedBranch(CZentaraView& branch, CZTBox* top) {
    if (auto* area = qobject_cast<QMdiArea*>(m_frame.GetMDIClientWidget())) area->tileSubWindows();
    Pump();
    CZTBox* manager = nullptr;
    for (CZTBox* box : Boxes(m_view))
      if (box->IsSelectable() && !box->GetChildSubChart() && InSight(m_view, box) && SubordinateZone(m_view, box)) {
        manager = box;
        break;
      }
    top = Boxes(branch).empty() ? nullptr : Boxes(branch).front();
    Check(manager && top && InSight(branch, top), "both windows show a box side by side");
    if (!manager || !top) return;
    const QPoint start = ScreenCentre(branch, top), end = *SubordinateZone(m_view, manager);
    const int boxes = int(Boxes(m_view).size());
    CAnsweredMessages said;
    CWhenMapFieldsShows cancel([](CMapFieldDlg& dialog) {
      Check(CGesture().MoveTo(ButtonPoint(dialog, IDCANCEL)).Click().Play(), "xdotool cancels the dropped branch");
    });
    CGesture drag;
    drag.MoveTo(start).Press();
    for (int step = 1; step <= 10; ++step) drag.MoveTo(start + (end - start) * step / 10);
    Check(drag.Release().Play(), "xdotool drags Branch's box into the sample's window");
    Pump();
    Check(cancel.shown, "the dropped branch opens Map Fields");
    Check(int(Boxes(m_view).size()) == boxes && said.texts.empty(), "the cancelled drop changes nothing");
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_sample;
  LONG m_pasted = -1;
  CPictures m_pictures;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CMapFieldsRun(frame, view).Run(); });
}
