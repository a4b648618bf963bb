// The fields inside boxes as a user works on them in the program, in a process of its own on an X
// display with xdotool's pointer and keys: three boxes become their fields in the fields tool, a
// click chooses one field, Ctrl-clicks add and remove, Down walks into the next box and Ctrl+Down
// keeps the others; a name copied with Ctrl+C pastes into two others in one "Paste text" step,
// Delete empties them in one "Delete fields" step and one Ctrl+Z brings both back; Select brings
// the three boxes back, each once; the top box's photo clicked brings up the picture tool, and
// its corner dragged grows it in one "Change properties" step, kept in the saved file. Each check
// that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/FieldControllers.h"
#include "controllers/FieldValues.h"
#include "document/ModelProperties.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "view/ZentaraView.h"

namespace {

using namespace runchecks;

constexpr UINT kFieldsTool = 341, kSelect = 251;

class CFieldsRun {
public:
  CFieldsRun(CFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_window(view.GetSafeHwnd()) {
    m_document = dynamic_cast<CZentaraDoc*>(view.GetDocument());
  }

  void Run() {
    Check(m_document && m_document->GetXProject(), "the project opens");
    if (!m_document) return;
    QApplication::setActiveWindow(m_window->window());
    m_window->setFocus();
    Pump();
    SelectFieldsOfThreeBoxes();
    ClickAndWalk();
    CopyPasteDeleteUndo();
    BackToBoxes();
    ResizeThePhoto();
  }

private:
  void Command(UINT id) {
    m_frame.SendMessage(WM_COMMAND, id);
    Pump();
  }
  CZTField* Shown(XChField* field) const { return m_view.GetZTChart()->FindField(field, 1); }
  QPoint Screen(CZTElement* element) const {
    CDRect rect = element->GetDrawRect();
    m_view.ABStoDP(rect);
    return m_window->mapToGlobal(QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
  }
  std::set<XChField*> Selected() const {
    std::set<XChField*> fields;
    for (CZTElement* element : m_view.GetSelection()->GetSelectionList())
      if (auto* field = dynamic_cast<CZTField*>(element)) fields.insert(field->GetXField());
    return fields;
  }
  static std::vector<CZTField*> FieldsOf(CZTBox* box) {
    CZTElementList list(false);
    CBaseFieldController::CollectFieldsOfBox(box, list, false);
    std::vector<CZTField*> fields;
    for (CZTElement* element : list) fields.push_back(static_cast<CZTField*>(element));
    return fields;
  }
  static XChField* NameOf(CZTBox* box) {
    for (CZTField* field : FieldsOf(box))
      if (field->GetXField() && field->GetFieldType() == eftName) return field->GetXField();
    return nullptr;
  }
  bool InSightWithName(CZTBox* box) const {
    return box->IsSelectable() && !box->IsIntermediate() && NameOf(box) && InSight(m_view, box);
  }

  void SelectFieldsOfThreeBoxes() {
    for (CZTBox* box : Boxes(m_view))
      if (m_boxes.size() < 3 && InSightWithName(box)) m_boxes.emplace_back(box->GetXPosition());
    Check(m_boxes.size() == 3, "three boxes in sight");
    if (m_boxes.size() != 3) return;
    std::set<XChField*> expected;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
      CZTBox* box = BoxOf(m_view, m_boxes[i].get());
      m_view.SetActiveElement(box, i == 0, true, true);
      for (CZTField* field : FieldsOf(box)) expected.insert(field->GetXField());
      m_names.emplace_back(NameOf(box));
    }
    Command(kFieldsTool);
    Check(m_view.GetToolKind() == CFieldsController::kKind, "Select Fields Mode chooses the fields tool");
    Check(Selected() == expected, "the fields tool selects every field of the three boxes");
  }

  void ClickAndWalk() {
    if (m_names.size() != 3) return;
    XChField* first = m_names[0].get();
    XChField* second = m_names[1].get();
    CGesture().MoveTo(Screen(Shown(first))).Click().Play();
    Check(Selected() == std::set<XChField*>{first}, "a click makes the field the only one");
    CGesture().MoveTo(Screen(Shown(second))).Hold("ctrl").Click().Let("ctrl").Play();
    Check(Selected() == std::set<XChField*>{first, second}, "Ctrl-click adds a field");
    CGesture().MoveTo(Screen(Shown(first))).Hold("ctrl").Click().Let("ctrl").Play();
    Check(Selected() == std::set<XChField*>{second}, "Ctrl-click removes a selected field");
    CZTBox* box = BoxOf(m_view, m_boxes[0].get());
    CZTBox* next = box ? box->GetNextBox(true) : nullptr;
    if (!box || !next || !next->GetFirstField()) return;
    const XPtr<XChField> last(box->GetLastField()->GetXField()), following(next->GetFirstField()->GetXField());
    m_view.SetActiveElement(Shown(last.get()), true, true, true);
    CGesture().Keys({"Down"}).Play();
    Check(Selected() == std::set<XChField*>{following.get()}, "Down walks into the next box");
    m_view.SetActiveElement(Shown(last.get()), true, true, true);
    CGesture().Keys({"ctrl+Down"}).Play();
    Check(Selected() == std::set<XChField*>{last.get(), following.get()}, "Ctrl+Down keeps the other field");
    CGesture().MoveTo(Screen(Shown(first))).Play();
    Check(m_view.GetToolKind() == CFieldsController::kKind, "the fields tool stays");
  }

  void CopyPasteDeleteUndo() {
    if (m_names.size() != 3) return;
    const std::u16string copied = FieldText(m_names[0].get());
    CGesture().MoveTo(Screen(Shown(m_names[0].get()))).Click().Keys({"ctrl+c"}).Play();
    CGesture().MoveTo(Screen(Shown(m_names[1].get()))).Click().Play();
    CGesture().MoveTo(Screen(Shown(m_names[2].get()))).Hold("ctrl").Click().Let("ctrl").Keys({"ctrl+v"}).Play();
    Check(FieldText(m_names[1].get()) == copied && FieldText(m_names[2].get()) == copied, "Paste fills both names");
    Check(UndoText(m_frame) == UndoOf("Paste text"), "one \"Paste text\" step (" + UndoText(m_frame) + ")");
    CGesture().Keys({"Delete"}).Play();
    Check(FieldText(m_names[1].get()).empty() && FieldText(m_names[2].get()).empty(), "Delete empties both names");
    Check(UndoText(m_frame) == UndoOf("Delete fields"), "one \"Delete fields\" step (" + UndoText(m_frame) + ")");
    CGesture().Keys({"ctrl+z"}).Play();
    Check(FieldText(m_names[1].get()) == copied && FieldText(m_names[2].get()) == copied, "one Undo brings both back");
  }

  void BackToBoxes() {
    if (m_boxes.size() != 3) return;
    // Undo went back to the select tool.
    Command(kFieldsTool);
    CZTElementList fields(false);
    for (const XPtr<XChPosition>& position : m_boxes)
      for (CZTField* field : FieldsOf(BoxOf(m_view, position.get()))) fields.AddTail(field);
    m_view.SelectElements(fields, true);
    Pump();
    Command(kSelect);
    std::multiset<XChPosition*> selected;
    for (CZTElement* element : m_view.GetSelection()->GetSelectionList())
      if (auto* box = dynamic_cast<CZTBox*>(element)) selected.insert(box->GetXPosition());
    Check(m_view.GetToolKind() == 0, "Select chooses the select tool");
    Check(selected == std::multiset<XChPosition*>{m_boxes[0].get(), m_boxes[1].get(), m_boxes[2].get()},
          "the three boxes are selected again, each once (" + std::to_string(selected.size()) + " of " +
              std::to_string(fields.GetCount()) + " fields)");
  }

  void ResizeThePhoto() {
    CZTField* photo = nullptr;
    for (CZTBox* box : Boxes(m_view))
      for (CZTField* field : box->IsSelectable() && InSight(m_view, box) ? FieldsOf(box) : std::vector<CZTField*>())
        if (!photo && field->IsPicture() && !IsFieldEmpty(field)) photo = field;
    Check(photo != nullptr, "a photo in sight");
    if (!photo) return;
    const XPtr<XChField> data(photo->GetXField());
    const LONG position = photo->GetZTBox()->GetXPosition()->GetId();
    const auto size = [&] {
      const XPtr<XProperty> read = ReadProperty(data.get(), XP_IMAGE);
      auto* style = dynamic_cast<CZtImageStyle*>(read.get());
      return !style ? 0.0 : style->sizeMode == 1 ? style->scale.first : style->rect.right - style->rect.left;
    };
    const double before = size();
    m_view.SetActiveElement(photo->GetZTBox(), true, true, true);
    CGesture().MoveTo(Screen(photo)).Click().Play();
    Check(m_view.GetToolKind() == 3, "a click on the photo of the selected box brings up the picture tool");
    photo = Shown(data.get());
    if (!photo) return;
    CDRect rect = photo->GetRealPictureRect();
    m_view.ABStoDP(rect);
    const QPoint corner = m_window->mapToGlobal(QPoint(int(std::lround(rect.right)), int(std::lround(rect.bottom))));
    CGesture().MoveTo(corner).Press().MoveTo(corner + QPoint(10, 10)).MoveTo(corner + QPoint(24, 24)).Release().Play();
    Check(size() > before, "the dragged corner grows the photo");
    Check(UndoText(m_frame) == UndoOf("Change properties"), "in one \"Change properties\" step (" + UndoText(m_frame) + ")");
    const double grown = size();
    Key(m_window, Qt::Key_S, Qt::ControlModifier);
    Check(!m_document->IsModified(), "Ctrl+S saves");
    CNullHost host;
    XPtr<XProject> reopened;
    const std::u16string path(m_document->GetPathName().GetString());
    Check(XOpenProjectFile(&reopened, &host, path.c_str(), eflAny, ettNone) == 0 && reopened, "the saved file opens");
    if (!reopened) return;
    bool kept = false;
    struct Context {
      LONG position, definition;
      double grown;
      bool* kept;
    } context{position, data->GetId(), grown, &kept};
    reopened->ForEachPosition(
        [](XChPosition* box, void* raw) {
          auto* wanted = static_cast<Context*>(raw);
          XPtr<XChField> field;
          if (box->GetId() != wanted->position || !box->GetField(wanted->definition, &field) || !field) return;
          const XPtr<XProperty> read = ReadProperty(field.get(), XP_IMAGE);
          auto* style = dynamic_cast<CZtImageStyle*>(read.get());
          const double size = !style ? 0.0 : style->sizeMode == 1 ? style->scale.first : style->rect.right - style->rect.left;
          *wanted->kept = std::abs(size - wanted->grown) < 1e-6;
        },
        &context);
    Check(kept, "the photo keeps its size in the saved file");
  }

  CFrameWnd& m_frame;
  CZentaraView& m_view;
  QWidget* m_window;
  CZentaraDoc* m_document = nullptr;
  std::vector<XPtr<XChPosition>> m_boxes;
  std::vector<XPtr<XChField>> m_names;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CFieldsRun(frame, view).Run(); });
}
