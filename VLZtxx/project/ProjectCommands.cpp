// The command dispatcher and the handlers this library holds so far.
#include "VLZtxx/ClassIds.h"
#include "project/CAutoUpdate.h"
#include "project/CCommandTargets.h"
#include "project/CProject.h"
#include "vlx/XAccessFilter.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XDataIO.h"

namespace vlx {

namespace {

constexpr LONG kFailureAbove = 9;
constexpr LONG kRead = 1;
constexpr LONG kWrite = 2;
constexpr LONG kNoReaderOrWriter = 200;
constexpr LONG kReadFailed = 137;
constexpr LONG kAssignValue = 5;
constexpr LONG kUndoRedo = 11;
constexpr LONG kLastCode = 16;

// Money fields keep their values: what a box shows of them comes from their formula.
bool IsGuardedField(XDataUnknown* target) {
  XPtr<XChFieldDef> definition;
  const LONG cls = target->GetClassId();
  if (cls == kFieldValueClass) {
    auto* value = dynamic_cast<XChFieldVal*>(target);
    if (!value || !value->GetFieldDef(&definition)) return false;
  } else if (cls == kFieldClass) {
    auto* field = dynamic_cast<XChField*>(target);
    if (!field || !field->GetFieldDef(&definition)) return false;
  } else {
    return false;
  }
  return definition && definition->GetType() == eftMoney;
}

// Commands 1 and 2: the reader or writer runs on the project through its access filter.
LONG RunFileCommand(const XCommand& command, XProject* project) {
  vlx::XObj* argument = command.value.GetObject();
  XAccessFilter* filter = project->GetAccessFilter();
  try {
    if (command.kind == kRead) {
      auto* reader = dynamic_cast<XDataReader*>(argument);
      if (!reader) return kNoReaderOrWriter;
      if (filter) return filter->ReadChart(reader);
      const int begun = reader->Begin(nullptr);
      return begun != 0 ? begun : reader->Read(project);
    }
    auto* writer = dynamic_cast<XDataWriter*>(argument);
    if (!writer) return kNoReaderOrWriter;
    if (filter) return filter->SaveChart(writer);
    const int begun = writer->Begin(nullptr);
    return begun != 0 ? begun : writer->Write(project);
  } catch (...) {
    return kReadFailed;  // nothing escapes the command; the failure is its result
  }
}

}  // namespace

void CProject::ExecuteCommand(XCommand command) {
  if (GetResult() > kFailureAbove) return;
  if (m_closed) {
    SetStatus(-4, false);
    return;
  }
  if (command.kind == kUndoRedo) {
    CAutoUpdate update(static_cast<XProject*>(this));
    UndoRedo(command.value.GetLong());
  } else if (command.kind == kRead || command.kind == kWrite) {
    const LONG code = RunFileCommand(command, static_cast<XProject*>(this));
    SetResult(code <= kFailureAbove && code >= 0 ? (command.kind == kRead ? 0 : 1) : code, true);
  } else if (command.kind == kAssignValue) {
    assignValue(command);
  } else if (command.kind >= 1 && command.kind <= kLastCode) {
    CAutoUpdate update(static_cast<XProject*>(this));
    failNotAvailable();  // its handler is not part of this library yet: the update rolls back
  } else {
    CAutoUpdate update(static_cast<XProject*>(this));  // the empty command: the commit's bookkeeping only
  }
}

void CProject::assignValue(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current()) return;
  BeginUpdate(0, 0, true);
  for (; targets.Current() && GetResult() <= kFailureAbove; targets.Next()) {
    CDataUnknown* const target = Own(targets.Current());
    if (target && !IsGuardedField(target)) target->CallSetValue(command.value);
  }
  EndUpdate(0, false);
}

}  // namespace vlx
