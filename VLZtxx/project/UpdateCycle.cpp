// Updates: opening and nesting, recording into the undo step and the change description, and the
// outermost commit that files or rolls back the step and hands the description out.
#include "objects/core/CAutoUpdate.h"
#include "project/CChartCommit.h"
#include "VLZtxx/ClassIds.h"
#include "orgdata/formulas/XTypeChangeHook.h"
#include "project/CProject.h"

namespace vlx {

namespace {

constexpr LONG kFailureAbove = 9;
constexpr DWORD kProjectReloaded = 0x8000;
// Field-definition changes that may move the name or title field: created, deleted, another
// order, schema or kind.
constexpr DWORD kKeyFieldChanges = 0x30013;

}  // namespace

LONG CProject::BeginUpdate(LPARAM source, LONG hint, bool undoable) {
  const LONG old = m_level++;
  if (old > 0) {
    m_info.JoinNested(source, hint);
    return old;
  }
  m_info.Start(source, hint);
  if (IsLoading()) {
    m_undoable = false;
    m_recording = false;
    m_step.reset();
  } else {
    m_step = std::make_unique<CDoing>();
    m_undoable = undoable;
    m_recording = true;
  }
  m_undoRedoCount = 0;
  return old;
}

LONG CProject::EndUpdate(LONG result, bool replace) {
  SetStatus(result, replace);
  XUpdator* description = CommitUpdate();
  if (!description) return 0;
  const LONG answer = description->GetResult();
  description->Clear();
  return answer;
}

XUpdator* CProject::CommitUpdate() {
  if (m_level <= 0) return nullptr;  // no update is open: nothing to commit
  if (--m_level > 0) return nullptr;
  ++m_level;
  CChartCommit::RenumberGrids(m_info);
  CChartCommit::ResortBoxes(m_info);
  --m_level;
  if (m_pictures.HasPending()) m_pictures.CompletePending();
  m_cacher.DeliverDownloads();
  const LONG result = GetResult();
  if (result == kRollbackResult || result > kFailureAbove) {
    rollBack();
    SetStatus(result, true);
  } else {
    fileStep();
  }
  const bool reloaded = (m_info.GetChangeFlags(kClassId) & kProjectReloaded) != 0;
  if (m_info.HasChanges() || reloaded) {
    if (reloaded || (m_info.GetChangeFlags(kFieldDefClass) & kKeyFieldChanges)) {
      ++m_level;  // the description is still open: a new choice is marked in it
      UpdateKeyFieldDefs();
      --m_level;
    }
    CChartCommit(*this).Run();
  }
  m_info.Close();
  return &m_info;
}

void CProject::rollBack() {
  if (!m_step) {
    m_info.SetNothingToReport(false);
    return;
  }
  if (m_step->Freeze()) {
    replaying([&] { m_step->PlayUndo(*this); });
    m_step->Discard();
  }
  clearDescriptionWhileClosed();
  SetUpdateHint(0, true);
  m_step.reset();
  m_info.SetNothingToReport(true);
}

void CProject::fileStep() {
  bool nothing = false;
  if (!m_step) {
    m_info.SetObjectFlags(this, kProjectReloaded);
  } else if (!m_step->Freeze()) {
    m_step.reset();
    if (!m_undoable || !m_undoEnabled) {
      m_history.Clear(true, true);
    } else {
      nothing = m_undoRedoCount == 0;
    }
  } else {
    m_history.File(std::move(m_step));
    if (!m_undoable || !m_undoEnabled) m_history.Clear(true, false);
  }
  m_step.reset();
  m_info.SetNothingToReport(nothing);
}

template <class F>
void CProject::replaying(F&& play) {
  const bool was = std::exchange(m_replaying, true);
  play();
  m_replaying = was;
}

void CProject::clearDescriptionWhileClosed() {
  m_closed = true;
  m_info.Clear();
  m_closed = false;
}

void CProject::OnDescriptionClosed() { m_closed = true; }

void CProject::OnDescriptionCleared() {
  m_closed = false;
  SetStatus(0, true);
}

bool CProject::SetStepTexts(const WCHAR* name, const WCHAR* description, bool replace) {
  if (!m_step) return false;
  m_step->SetTexts(name, description, replace);
  return true;
}

// --- Recording: the data factory's notifications ---

CDoing* CProject::recordingStep() const { return m_replaying || m_quiet ? nullptr : m_step.get(); }

void CProject::OnValueChanged(XDataUnknown* object, LONG typeWord, const void* oldData, const void* newData,
                              LONG oldCount, LONG newCount) {
  if (CDoing* step = recordingStep())
    step->AddValue(object, static_cast<DWORD>(typeWord), CDoing::kBothSides, oldData, oldCount, newData, newCount);
}

void CProject::RecordOldValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) {
  if (CDoing* step = recordingStep())
    step->AddValue(object, static_cast<DWORD>(typeWord), CDoing::kOldSide, data, count, nullptr, 0);
}

void CProject::RecordNewValue(XDataUnknown* object, LONG typeWord, const void* data, LONG count) {
  if (CDoing* step = recordingStep())
    step->AddValue(object, static_cast<DWORD>(typeWord), CDoing::kNewSide, nullptr, 0, data, count);
}

void CProject::RecordReferenceChange(XDataUnknown* object, LONG key, XDataUnknown* oldRef, XDataUnknown* newRef) {
  if (CDoing* step = recordingStep()) step->AddReference(object, key, CDoing::kBothSides, oldRef, newRef);
}

void CProject::RecordOldReference(XDataUnknown* object, LONG key, XDataUnknown* oldRef) {
  if (CDoing* step = recordingStep()) step->AddReference(object, key, CDoing::kOldSide, oldRef, nullptr);
}

void CProject::RecordNewReference(XDataUnknown* object, LONG key, XDataUnknown* newRef) {
  if (CDoing* step = recordingStep()) step->AddReference(object, key, CDoing::kNewSide, nullptr, newRef);
}

void CProject::RecordReferenceSwap(XDataUnknown* object, LONG key, XDataUnknown* newRef, XDataUnknown* oldRef) {
  RecordReferenceChange(object, key, oldRef, newRef);
}

void CProject::OnEvent(XDataUnknown* object, LONG code, XDataUnknown* item, LONG flag) {
  if (CDoing* step = recordingStep()) step->AddStructure(object, code, item, flag);
}

void CProject::RecordCallback(XDataUnknown* object, LONG key, XDoingCallback callback, LPARAM argument) {
  if (CDoing* step = recordingStep()) step->AddCallback(object, key, callback, argument);
}

void CProject::RecordRestoreValue(XDataUnknown* object, LONG key, const double* point, LONG word) {
  CDoing* latest = m_history.Latest();
  if (m_replaying || m_quiet || !latest || !point) return;
  latest->AddRestoreValue(object, key, point[0], point[1], word);
}

void CProject::OnCreated(XDataUnknown* object) {
  if (!m_closed) m_info.AddCreated(object);
}

void CProject::OnDeleted(XDataUnknown* object) {
  if (!m_closed) m_info.AddDeleted(object);
}

void CProject::OnPropChanged(XDataUnknown* object, DWORD mask) {
  if (!m_closed) m_info.AddObjectFlags(object, mask);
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
    if (auto* hook = dynamic_cast<XTypeChangeHook*>(object)) hook->ApplyTypeChanges(m_changes);
  }

private:
  const CTypeChangeMap& m_changes;
};

}  // namespace

void CProject::DoFinalize(CDataUnknown* fieldDef, const XVariant& oldValue, bool removed) {
  if (!fieldDef) return;
  XObj* const key = static_cast<XDataUnknown*>(fieldDef);
  CTypeChange& record = m_info.RecordTypeChange(key, oldValue);
  record.SetRemoved(removed);
  if (m_replaying) return;  // the step restores every dependent value itself
  const CTypeChangeMap changes{{key, &record}};
  CTypeChangeBroadcast broadcast(changes);
  forAllData(&broadcast);
}

// --- Undo and redo ---

bool CProject::EnumUndoSteps(XIterator** steps) {
  if (!steps) return !m_history.UndoSteps().empty();
  XPtr<XIterator> list(new CListIterator<CDoing>(static_cast<XProject*>(this), &m_history.UndoSteps()));
  return XObjCopyRef(list.get(), steps);
}

bool CProject::EnumRedoSteps(XIterator** steps) {
  if (!steps) return !m_history.RedoSteps().empty();
  XPtr<XIterator> list(new CListIterator<CDoing>(static_cast<XProject*>(this), &m_history.RedoSteps()));
  return XObjCopyRef(list.get(), steps);
}

void CProject::ClearUndoHistory(bool undo, bool redo) {
  m_history.Clear(undo, redo);
  // Records that only the discarded steps kept alive go now.
  m_cacher.PurgeCached();
}

void CProject::UndoRedo(LONG count) {
  if (IsLoading()) {
    SetStatus(-4, false);
    return;
  }
  m_recording = false;
  replaying([&] {
    if (m_step && m_step->Freeze()) {
      m_step->PlayUndo(*this);
      m_step->Discard();
      clearDescriptionWhileClosed();
    }
    SetUpdateHint(0, true);
    m_step.reset();
    m_history.Play(count, *this);
    m_undoRedoCount = count;
    m_step = std::make_unique<CDoing>();
  });
}

void CProject::PlaySetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) {
  if (auto* target = dynamic_cast<CDataUnknown*>(object)) target->SetValueById(id, data, extra);
}

void CProject::PlayOwnerSetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) {
  auto* target = dynamic_cast<CDataUnknown*>(object);
  if (CDataUnknown* owner = target ? target->GetOwner() : nullptr) owner->SetValueById(id, data, extra);
}

void CProject::PlayCreated(XDataUnknown* object) { NotifyCreated(object); }

void CProject::PlayDeleted(XDataUnknown* object) { NotifyDeleted(object); }

}  // namespace vlx
