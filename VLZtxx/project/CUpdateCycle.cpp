#include "project/CUpdateCycle.h"

#include "VLZtxx/ClassIds.h"
#include "charts/chart/CChart.h"
#include "charts/formats/CDataCacher.h"
#include "project/CChartCommit.h"
#include "project/CProject.h"
#include "project/CProjectPictures.h"

namespace vlx {

namespace {

constexpr DWORD kProjectReloaded = 0x8000;
// Field-definition changes that may move the name or title field: created, deleted, another
// order, schema or kind.
constexpr DWORD kKeyFieldChanges = 0x30013;

}  // namespace

CUpdateCycle::CUpdateCycle(CProject& project, CProjectPictures& pictures, CDataCacher& cacher)
    : m_project(project), m_pictures(pictures), m_cacher(cacher) {}

CUpdateCycle::~CUpdateCycle() {
  m_history.Clear(true, true);
  m_step.reset();
}

LONG CUpdateCycle::Begin(LPARAM source, LONG hint, bool undoable) {
  const LONG old = m_level++;
  if (old > 0) {
    m_info.JoinNested(source, hint);
    return old;
  }
  m_info.Start(source, hint);
  if (m_project.IsLoading()) {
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

LONG CUpdateCycle::End(LONG result, bool replace) {
  m_project.SetStatus(result, replace);
  XUpdator* description = Commit();
  if (!description) return 0;
  const LONG answer = description->GetResult();
  description->Clear();
  return answer;
}

XUpdator* CUpdateCycle::Commit() {
  if (m_level <= 0) return nullptr;  // no update is open: nothing to commit
  if (--m_level > 0) return nullptr;
  ++m_level;
  CChartCommit::RenumberGrids(m_info);
  CChartCommit::ResortBoxes(m_info);
  --m_level;
  if (m_pictures.HasPending()) m_pictures.CompletePending();
  m_cacher.DeliverDownloads();
  const LONG result = m_project.GetResult();
  if (result == kRollbackResult || result > kFailureAbove) {
    rollBack();
    m_project.SetStatus(result, true);
  } else {
    fileStep();
  }
  announce();
  m_info.Close();
  return &m_info;
}

void CUpdateCycle::announce() {
  const bool reloaded = (m_info.GetChangeFlags(CProject::kClassId) & kProjectReloaded) != 0;
  if (!m_info.HasChanges() && !reloaded) return;
  if (reloaded || (m_info.GetChangeFlags(kFieldDefClass) & kKeyFieldChanges)) {
    ++m_level;  // the description is still open: a new choice is marked in it
    m_project.UpdateKeyFieldDefs();
    --m_level;
  }
  CChartCommit(m_project, m_chartRoom).Run();
}

void CUpdateCycle::rollBack() {
  if (!m_step) {
    m_info.SetNothingToReport(false);
    return;
  }
  if (m_step->Freeze()) {
    replaying([&] { m_step->PlayUndo(*this); });
    m_step->Discard();
  }
  clearDescriptionWhileClosed();
  m_info.SetHint(0, true);
  m_step.reset();
  m_info.SetNothingToReport(true);
}

void CUpdateCycle::fileStep() {
  bool nothing = false;
  if (!m_step) {
    m_info.SetObjectFlags(&m_project, kProjectReloaded);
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

void CUpdateCycle::clearDescriptionWhileClosed() {
  m_closed = true;
  m_info.Clear();
  m_closed = false;
}

bool CUpdateCycle::SetStepTexts(const WCHAR* name, const WCHAR* description, bool replace) {
  if (!m_step) return false;
  m_step->SetTexts(name, description, replace);
  return true;
}

void CUpdateCycle::UndoRedo(LONG count) {
  m_recording = false;
  replaying([&] {
    if (m_step && m_step->Freeze()) {
      m_step->PlayUndo(*this);
      m_step->Discard();
      clearDescriptionWhileClosed();
    }
    m_info.SetHint(0, true);
    m_step.reset();
    m_history.Play(count, *this);
    m_undoRedoCount = count;
    m_step = std::make_unique<CDoing>();
  });
}

XProject* CUpdateCycle::GetOwnerProject() { return &m_project; }

LONG CUpdateCycle::GetOwnerResult() { return m_project.GetResult(); }

void CUpdateCycle::OnDescriptionCleared() {
  m_closed = false;
  m_project.SetStatus(0, true);
}

void CUpdateCycle::PlaySetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) {
  if (auto* target = dynamic_cast<CDataUnknown*>(object)) target->SetValueById(id, data, extra);
}

void CUpdateCycle::PlayOwnerSetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) {
  auto* target = dynamic_cast<CDataUnknown*>(object);
  if (CDataUnknown* owner = target ? target->GetOwner() : nullptr) owner->SetValueById(id, data, extra);
}

void CUpdateCycle::PlayCreated(XDataUnknown* object) { m_project.NotifyCreated(object); }

void CUpdateCycle::PlayDeleted(XDataUnknown* object) { m_project.NotifyDeleted(object); }

}  // namespace vlx
