#include "callbacks/TreePanelEdit.h"

#include <algorithm>
#include <memory>
#include <cwchar>
#include <string>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "app/ZentaraApp.h"
#include "callbacks/DirectoryEdit.h"
#include "controllers/ZTController.h"
#include "document/ScratchDocuments.h"
#include "document/ZTSrvrItem.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Clipboard.h"
#include "view/ZentaraView.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kEditTree = u"Edit Tree";
constexpr DWORD kTreeTypeMask = ~DWORD(0x10000);
constexpr UINT kCtrlKey = 0x0008;
constexpr LONG kAsSubordinate = 2;

XPtr<XChFieldVal> ValueOf(XChField* field) {
  XPtr<XChFieldVal> value;
  if (field) field->GetFieldVal(&value);
  return value;
}

// The position itself or a box below it.
bool IsAtOrBelow(XChPosition* position, XChPosition* ancestor) {
  XPtr<XChPosition> walk(position);
  while (walk) {
    if (walk.get() == ancestor) return true;
    XPtr<XChPosition> parent;
    if (walk->GetParentAll(&parent) < 0) break;
    walk = parent;
  }
  return false;
}

XPtr<XChIndex> TreeIndex(XProject* project, LONG id) {
  XPtr<XChIndex> index;
  if (id == -1) project->GetFirstBuiltInIndex(&index, true);
  else if (id == -2) project->GetSecondBuiltInIndex(&index, true);
  else project->GetIndex(id, &index);
  return index;
}

}  // namespace

CZTModel* CTreePanelEdit::model() const { return m_app.GetActiveModel(); }

void CTreePanelEdit::move(CXPositionList* positions, LONG mode) {
  CZTModel* active = model();
  if (!active || !positions || positions->GetCount() < 2) return;
  CZTTransaction step(active, kEditTree);
  XCommand command(kMoveBoxesCode, nullptr, *positions->begin());
  command.value.SetObjectWord(*std::prev(positions->end()), mode);
  active->GetProject()->ExecuteCommand(command);
}

void CTreePanelEdit::moveUp(CXPositionList* positions) { move(positions, 1); }

void CTreePanelEdit::moveDown(CXPositionList* positions) { move(positions, 0); }

XChPosition* CTreePanelEdit::addPosition(XChPosition* position) {
  CZTModel* active = model();
  if (!active || !position) return nullptr;
  CZTTransaction step(active, kEditTree);
  // A box that opens a sub-chart gets its subordinate under the sub-chart's top box.
  XPtr<XChSubChart> opened;
  XPtr<XChPosition> top;
  XChPosition* parent = position->GetOpenedSubChart(&opened, &top) && top ? top.get() : position;
  XPtr<XChPosition> created;
  if (!parent->InsertSubordinate(&created, -1, true) || !created) return nullptr;
  return created.get();
}

void CTreePanelEdit::deletePositions(CXPositionList* positions) {
  CZTModel* active = model();
  if (!active || !positions || positions->IsEmpty()) return;
  CZTTransaction step(active, kEditTree);
  CXObjVector targets;
  for (XChPosition* position : *positions) targets.Add(position);
  active->GetProject()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&targets)));
}

bool CTreePanelEdit::isPasteAvailable(COleDataObject* data) {
  return data && data->IsDataAvailable(CZentaraDocBase::m_cfSel);
}

bool CTreePanelEdit::copyPositions(CXPositionList* positions) {
  CZentaraView* view = m_app.GetActiveChartView();
  if (!view || !positions || positions->IsEmpty()) return false;
  const CScratchDocPtr scratch = view->CreateScratchDocForPositions(positions);
  if (!scratch) return false;
  auto source = std::make_unique<CSrvrItemDataSource>(false, true);
  return source->Fill(scratch.get()) && COleDataSource::SetClipboard(std::move(source));
}

bool CTreePanelEdit::pastePositions() {
  CZentaraView* view = m_app.GetActiveChartView();
  CZTController* controller = view ? view->GetViewport().GetController() : nullptr;
  if (!controller) return false;
  controller->Paste();
  return true;
}

// The boxes stay when the copy did not reach the clipboard.
bool CTreePanelEdit::cutPositions(CXPositionList* positions) {
  if (!copyPositions(positions)) return false;
  deletePositions(positions);
  return true;
}

void CTreePanelEdit::setLabelText(XChField* field, const WCHAR* text) {
  CZTModel* active = model();
  XPtr<XChFieldVal> value = ValueOf(field);
  XPtr<XChFieldDef> definition;
  if (!active || !value || !text || !field->GetFieldDef(&definition) || !definition) return;
  CZTTransaction step(active, kEditTree);
  XCommand assign(u"", static_cast<vlx::XObj*>(value.get()));
  const std::u16string typed(text);
  const double number = std::wcstod(std::wstring(typed.begin(), typed.end()).c_str(), nullptr);
  switch (definition->GetType()) {
    case eftMoney: assign.value.SetMoney(LONGLONG(number * 10000.0 + (number < 0 ? -0.5 : 0.5))); break;
    case eftAmount: assign.value.SetDouble(number); break;
    default: assign.value.SetString(text);
  }
  active->GetProject()->ExecuteCommand(assign);
}

bool CTreePanelEdit::checkSiblingSet(CXPositionList* positions) {
  if (!positions) return false;
  XPtr<XChPosition> firstManager;
  int siblings = 0;
  for (XChPosition* position : *positions) {
    XPtr<XChPosition> manager;
    position->GetSuperior(&manager);
    if (position == *positions->begin()) firstManager = manager;
    if (manager) {
      LONG assistants = 0;
      const LONG children = manager->GetChildCount(&assistants);
      for (LONG i = 0; i < children; ++i) {
        XPtr<XChPosition> child;
        if (manager->GetChild(i, &child) >= 0 && child && child->GetKind() >= 2 && child->GetKind() <= 4) ++siblings;
      }
      if (siblings == 1) return false;
    }
    if ((positions->GetCount() > 1 && manager.get() != firstManager.get()) || siblings == positions->GetCount()) return false;
  }
  return true;
}

bool CTreePanelEdit::checkCommonRelated(CXPositionList* positions) {
  if (!positions) return false;
  XPtr<XChPosition> first;
  for (XChPosition* position : *positions) {
    XPtr<XChPosition> related;
    if (position->GetParent(&related) < 0 || !related) return false;
    if (position == *positions->begin()) first = related;
    if (positions->GetCount() > 1 && related.get() != first.get()) return false;
  }
  return true;
}

bool CTreePanelEdit::modifyTreeSettings(XProject* project, LONG index) {
  auto* settings = dynamic_cast<CDirectoryEdit*>(m_app.getISearchPanelEdit());
  XPtr<XChIndex> tree = project ? TreeIndex(project, index) : XPtr<XChIndex>();
  return settings && tree && settings->editIndexSettings(project, tree.get(), false);
}

bool CTreePanelEdit::createDefaultTreeSettings(XProject* project, LONG index) {
  CZTModel* active = model();
  XPtr<XChIndex> tree = project ? TreeIndex(project, index) : XPtr<XChIndex>();
  if (!active || !tree) return false;
  XPtr<XChFieldDef> chosen;
  for (const DWORD wanted : {DWORD(efsName), DWORD(efsTitle), DWORD(efsGeneral)}) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; !chosen && all && all->GetNext(&next);)
      if (auto* field = dynamic_cast<XChFieldDef*>(next.get()); field && (DWORD(field->GetSchema()) & kTreeTypeMask) == wanted)
        chosen = XPtr<XChFieldDef>(field);
    if (chosen) break;
  }
  if (!chosen) return false;
  CZTTransaction step(active, u"Unnamed");
  XPtr<XChIndexItem> item;
  return tree->AddItem(&item, chosen->GetId(), nullptr) && item;
}

void CTreePanelEdit::dropPositions(XChPosition* target, CXPositionList* positions, UINT keyFlags) {
  CZTModel* active = model();
  if (!active || !target || !positions || positions->IsEmpty()) return;
  // A drop onto a dragged box or below one would hang the box under itself: nothing happens.
  for (XChPosition* dragged : *positions)
    if (IsAtOrBelow(target, dragged)) return;
  CZTTransaction step(active, kEditTree);
  XProject* project = active->GetProject();
  for (XChPosition* dragged : *positions) {
    if (!(keyFlags & kCtrlKey)) {
      XCommand command(kMoveBoxesCode, nullptr, dragged);
      command.value.SetObjectWord(target, kAsSubordinate);
      project->ExecuteCommand(command);
      continue;
    }
    XPtr<XChPosition> copy;
    if (!target->InsertSubordinate(&copy, -1, true) || !copy) continue;
    XPtr<XIterator> fields;
    dragged->EnumFields(&fields);
    for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) {
      auto* from = dynamic_cast<XChField*>(next.get());
      XPtr<XChField> to;
      XPtr<XChFieldVal> source = ValueOf(from), destination;
      if (!from || !copy->GetField(from->GetId(), &to) || !(destination = ValueOf(to.get())) || !source) continue;
      XCommand assign(u"", static_cast<vlx::XObj*>(destination.get()));
      if (auto* data = dynamic_cast<XObject*>(source.get())) data->GetValue(&assign.value);
      project->ExecuteCommand(assign);
    }
  }
}
