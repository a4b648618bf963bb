// Transactions, the command they run, and the change operations built on them.
#include "VLZtxx/ChartRules.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/XChartApp.h"
#include "document/ModelStrings.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

namespace {

constexpr LONG kNothingChanged = 1;

}  // namespace

void CZTModel::BeginTransaction(const WCHAR* name, LONG beginHint, LONG flags, int recordUndo) {
  if (!m_project) return;
  // A pending edit of an in-place editor belongs in the project before the step starts.
  if (m_project->GetUpdateLevel() == 0 && m_owner) g_fnForceCloseActiveEditor();
  m_project->BeginUpdate(flags, beginHint, recordUndo != 0);
  SetStepText(name, false);
  m_idle = false;
}

bool CZTModel::SetStepText(const WCHAR* name, bool force) {
  return m_project && name && m_project->SetStepTexts(name, name, force);
}

LONG CZTModel::EndTransaction(LONG endHint, bool merge, bool announceOnly) {
  if (!m_project) return kNoTransaction;
  m_project->SetUpdateHint(endHint, merge);
  XUpdator* description = m_project->CommitUpdate();
  // An inner step commits nothing; what its commands answered is still worth knowing.
  if (!description) return m_project->GetResult();
  LONG result = description->GetResult();
  m_idle = true;
  if (description->HasChanges() || announceOnly) {
    if (IsSuccessCode(result) && result != kNothingChanged && !announceOnly) m_modified = 1;
    if (IsSuccessCode(result)) {
      if (XChartApp* hub = AfxGetChartApp()) hub->NotifyItemsChanged(description);
      result = 0;
    }
  }
  description->Clear();
  return result;
}

void CZTModel::Rollback() {
  if (!m_project) return;
  m_project->SetResult(kRollbackResult, true);
  EndTransaction(0, false, false);
}

LONG CZTModel::DoCommand(const CZTCommand& command) {
  if (!m_project) return kNoTransaction;
  CZTTransaction step(this, u"", command.beginHint);
  ++m_commandsSent;
  m_project->ExecuteCommand(XCommand(command));
  return step.End(command.endHint, false);
}

bool CZTModel::RunChange(const WCHAR* stepName, const CZTCommand& command) {
  if (!m_project) return false;
  CZTTransaction step(this, stepName);
  const LONG result = DoCommand(command);
  // A failure undoes the step; a command that changed nothing only rolls back a step of its own,
  // so that it takes no earlier change of an enclosing step with it.
  if (result != 0 && (!IsSuccessCode(result) || m_project->GetUpdateLevel() == 1)) step.Rollback();
  return result == 0;
}

bool CZTModel::RunStep(UINT stepName, const CZTCommand& command) { return RunChange(ModelString(stepName), command); }

bool CZTModel::ChangeProperties(vlx::XObj* target, XProperty* property, LONG endHint, LONG beginHint) {
  return target && RunStep(IDS_CHANGE_PROPERTIES, CZTCommand(property, target, beginHint, endHint));
}

bool CZTModel::ChangeProperties(vlx::XObj* target, CXPropList* properties, LONG endHint, LONG beginHint) {
  return target && RunStep(IDS_CHANGE_PROPERTIES, CZTCommand(properties, target, beginHint, endHint));
}

bool CZTModel::ChangeProperties(XIterator* targets, CXPropList* properties, LONG endHint, LONG beginHint) {
  return targets && RunStep(IDS_CHANGE_PROPERTIES, CZTCommand(properties, targets, beginHint, endHint));
}

bool CZTModel::ChangeProperties(XIterator* targets, XProperty* property, LONG endHint, LONG beginHint) {
  return targets && RunStep(IDS_CHANGE_PROPERTIES, CZTCommand(property, targets, beginHint, endHint));
}

bool CZTModel::ChangeContents(const XVariant& value, vlx::XObj* target, LONG endHint, LONG beginHint) {
  return target && RunStep(IDS_CHANGE_CONTENTS, CZTCommand(value, target, beginHint, endHint));
}

bool CZTModel::ChangeObjectProperties(vlx::XObj* object, XProperty* property, LONG endHint, LONG beginHint) {
  if (!object) return false;
  CXObjOneList one(object);
  return ChangeProperties(&one, property, endHint, beginHint);
}

bool CZTModel::ApplyProperties(vlx::XObj* object, CXPropList* properties, LONG endHint, LONG beginHint) {
  if (!object) return false;
  CXObjOneList one(object);
  return ChangeProperties(&one, properties, endHint, beginHint);
}

bool CZTModel::ApplyProperty(XIterator* targets, XProperty* property, LONG endHint, LONG beginHint) {
  CXPropList one(property);
  return ChangeProperties(targets, &one, endHint, beginHint);
}

bool CZTModel::ApplyProperty(vlx::XObj* object, XProperty* property, LONG endHint, LONG beginHint) {
  CXPropList one(property);
  return ChangeProperties(object, &one, endHint, beginHint);
}

bool CZTModel::DoCommandOnObject(vlx::XObj* object, XProperty* property, LONG endHint, LONG beginHint) {
  if (!object) return false;
  CXObjOneList one(object);
  return ApplyProperty(&one, property, endHint, beginHint);
}

bool CZTModel::ChangeSelectionProperties(CZTSelection* selection, XProperty* property) {
  constexpr LONG kSelectionHint = 6;
  return selection && !selection->IsEmpty() && ChangeProperties(static_cast<XIterator*>(selection), property, kSelectionHint, 0);
}

bool CZTModel::SetPropertyOnSelection(CZTSelection* selection, XProperty* property) {
  return property && ChangeSelectionProperties(selection, property);
}

bool CZTModel::SetPropertiesOnElements(const CZTElementList& elements, CXPropList* properties) {
  constexpr LONG kElementsHint = 6;
  if (!properties || properties->IsEmpty()) return false;
  CXObjVector targets;
  for (CZTElement* element : elements)
    if (vlx::XObj* object = element ? element->GetXObj() : nullptr) targets.Add(object);
  return targets.GetSize() != 0 && ChangeProperties(&targets, properties, kElementsHint, 0);
}

bool CZTModel::PutIntoBox(vlx::XObj* object, XChPosition* box) {
  constexpr LONG kContentsHint = 6;
  XPtr<XChOffice> holder;
  if (!box || !box->GetOffice(&holder) || !holder) return false;
  CZTCommand put(XCommand(kAssignCode, object, holder.get()), 0, kContentsHint);
  return RunStep(IDS_CHANGE_CONTENTS, put);
}

bool CZTModel::Undo() {
  m_lastInserted = nullptr;
  CZTCommand undo(XCommand(kUndoRedoCode, nullptr, nullptr), 0, 1);
  undo.value.SetTag5(-1);
  return RunChange(u" ", undo);
}

bool CZTModel::Redo() {
  m_lastInserted = nullptr;
  CZTCommand redo(XCommand(kUndoRedoCode, nullptr, nullptr), 0, 1);
  redo.value.SetTag5(1);
  return RunChange(u" ", redo);
}

void CZTModel::ApplyChartRules(XChart* chart) {
  if (!chart) return;
  CZTTransaction step(this, u"Apply Chart Rules");
  vlxutils::DoChartRules(chart);
}
