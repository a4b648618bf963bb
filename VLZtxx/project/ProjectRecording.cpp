// The project's side of updates: the cycle's operations, the data factory's recording into the
// open step and the change description, type changes, and undo and redo.
#include <map>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/DataWalk.h"
#include "orgdata/formulas/XTypeChangeHook.h"
#include "project/CProject.h"
#include "vlx/XCast.h"

namespace vlx {

LONG CProject::BeginUpdate(LPARAM source, LONG hint, bool undoable) { return m_cycle.Begin(source, hint, undoable); }

LONG CProject::EndUpdate(LONG result, bool replace) { return m_cycle.End(result, replace); }

XUpdator* CProject::CommitUpdate() { return m_cycle.Commit(); }

bool CProject::SetStepTexts(const WCHAR* name, const WCHAR* description, bool replace) {
  return m_cycle.SetStepTexts(name, description, replace);
}

// --- Recording: the data factory's notifications ---

void CProject::OnValueChanged(XDataUnknown* object, LONG typeWord, const void* oldData, const void* newData,
                              LONG oldCount, LONG newCount) {
  if (CDoing* step = m_cycle.RecordingStep())
    step->AddValue(object, static_cast<DWORD>(typeWord), CDoing::kBothSides, oldData, oldCount, newData, newCount);
}

void CProject::RecordOldValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) {
  if (CDoing* step = m_cycle.RecordingStep())
    step->AddValue(object, static_cast<DWORD>(typeWord), CDoing::kOldSide, data, count, nullptr, 0);
}

void CProject::RecordNewValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) {
  if (CDoing* step = m_cycle.RecordingStep())
    step->AddValue(object, static_cast<DWORD>(typeWord), CDoing::kNewSide, nullptr, 0, data, count);
}

void CProject::RecordReferenceChange(XDataUnknown* object, LONG key, XDataUnknown* oldRef, XDataUnknown* newRef) {
  if (CDoing* step = m_cycle.RecordingStep()) step->AddReference(object, key, CDoing::kBothSides, oldRef, newRef);
}

void CProject::RecordOldReference(XDataUnknown* object, LONG key, XDataUnknown* oldRef) {
  if (CDoing* step = m_cycle.RecordingStep()) step->AddReference(object, key, CDoing::kOldSide, oldRef, nullptr);
}

void CProject::RecordNewReference(XDataUnknown* object, LONG key, XDataUnknown* newRef) {
  if (CDoing* step = m_cycle.RecordingStep()) step->AddReference(object, key, CDoing::kNewSide, nullptr, newRef);
}

void CProject::RecordReferenceSwap(XDataUnknown* object, LONG key, XDataUnknown* newRef, XDataUnknown* oldRef) {
  RecordReferenceChange(object, key, oldRef, newRef);
}

void CProject::OnEvent(XDataUnknown* object, LONG code, XDataUnknown* item, LONG flag) {
  if (CDoing* step = m_cycle.RecordingStep()) step->AddStructure(object, code, item, flag);
}

void CProject::RecordCallback(XDataUnknown* object, LONG key, XDoingCallback callback, LPARAM argument) {
  if (CDoing* step = m_cycle.RecordingStep()) step->AddCallback(object, key, callback, argument);
}

void CProject::RecordRestoreValue(XDataUnknown* object, LONG key, const double* point, LONG word) {
  CDoing* latest = m_cycle.RestoreStep();
  if (!latest || !point) return;
  latest->AddRestoreValue(object, key, point[0], point[1], word);
}

void CProject::OnCreated(XDataUnknown* object) {
  if (!m_cycle.IsClosed()) m_cycle.Info().AddCreated(object);
}

void CProject::OnDeleted(XDataUnknown* object) {
  if (!m_cycle.IsClosed()) m_cycle.Info().AddDeleted(object);
}

void CProject::OnPropChanged(XDataUnknown* object, DWORD mask) {
  if (!m_cycle.IsClosed()) m_cycle.Info().AddObjectFlags(object, mask);
}

void CProject::OnVariantChanged(XDataUnknown* object, XVariant oldValue, bool removed) {
  DoFinalize(dynamic_cast<CDataUnknown*>(object), oldValue, removed);
}

namespace {

// Hands one field definition's type change to every data object that holds expressions.
class CTypeChangeBroadcast : public XDataAction {
public:
  explicit CTypeChangeBroadcast(const CTypeChangeMap& changes) : m_changes(changes) {}
  void Apply(XDataUnknown* object) override {
    // Many data objects are asked, for every change: the cast must be cheap.
    if (auto* hook = XCast<XTypeChangeHook>(object)) hook->ApplyTypeChanges(m_changes);
  }

  // Boxes, people and their records, box layouts and design lists hold no expressions, nor does
  // anything below them: a chart of many boxes is not walked box by box for each change.
  static bool MayHoldExpressions(XDataUnknown* object) {
    switch (object->GetClassId()) {
      case kPositionClass:
      case kPersonClass:
      case kOfficeClass:
      case kRecordClass:
      case kFieldValueClass:
      case kLayoutRootClass:
      case kDesignListClass: return false;
      default: return true;
    }
  }

private:
  const CTypeChangeMap& m_changes;
};

}  // namespace

void CProject::DoFinalize(CDataUnknown* fieldDef, const XVariant& oldValue, bool removed) {
  if (!fieldDef) return;
  XObj* const key = static_cast<XDataUnknown*>(fieldDef);
  CTypeChange& record = m_cycle.Info().RecordTypeChange(key, oldValue);
  record.SetRemoved(removed);
  if (m_cycle.IsReplaying()) return;  // the step restores every dependent value itself
  const CTypeChangeMap changes{{key, &record}};
  CTypeChangeBroadcast broadcast(changes);
  ForAllDataWhere(this, &broadcast, &CTypeChangeBroadcast::MayHoldExpressions);
}

// --- Undo and redo ---

bool CProject::EnumUndoSteps(XIterator** steps) {
  if (!steps) return !m_cycle.History().UndoSteps().empty();
  XPtr<XIterator> list(new CListIterator<CDoing>(static_cast<XProject*>(this), &m_cycle.History().UndoSteps()));
  return XObjCopyRef(list.get(), steps);
}

bool CProject::EnumRedoSteps(XIterator** steps) {
  if (!steps) return !m_cycle.History().RedoSteps().empty();
  XPtr<XIterator> list(new CListIterator<CDoing>(static_cast<XProject*>(this), &m_cycle.History().RedoSteps()));
  return XObjCopyRef(list.get(), steps);
}

std::vector<XDataUnknown*> CProject::RecordsKeptForSteps() {
  std::map<XDataUnknown*, LONG> held;
  m_cycle.History().CountHeld(held);
  if (held.empty()) return {};
  return m_cacher.KeptOnlyBy(std::move(held));
}

void CProject::ClearUndoHistory(bool undo, bool redo) {
  m_cycle.History().Clear(undo, redo);
  // Records that only the discarded steps kept alive go now.
  m_cacher.PurgeCached();
}

}  // namespace vlx
