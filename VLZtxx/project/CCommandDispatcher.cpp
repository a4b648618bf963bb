// The project's checks, the table of handlers, and the commands that need no objects of their own.
#include "objects/core/CAutoUpdate.h"
#include "project/CCommandDispatcher.h"
#include "project/CProject.h"
#include "vlx/XAccessFilter.h"
#include "vlx/XCast.h"
#include "vlx/XDataIO.h"
#include "vlx/XIFHolder.h"
#include "vlx/XNotify.h"

namespace vlx {

namespace {

constexpr LONG kRefused = -4;
constexpr LONG kNoReaderOrWriter = 200;
constexpr LONG kReadFailed = 137;

// Reading and writing: the reader or writer runs on the project through its access filter.
LONG RunFileCommand(const XCommand& command, XProject* project) {
  vlx::XObj* argument = command.value.GetObject();
  XAccessFilter* filter = project->GetAccessFilter();
  try {
    if (command.kind == kReadCode) {
      auto* reader = XCast<XDataReader>(argument);
      if (!reader) return kNoReaderOrWriter;
      if (filter) return filter->ReadChart(reader);
      const int begun = reader->Begin(nullptr);
      return begun != 0 ? begun : reader->Read(project);
    }
    auto* writer = XCast<XDataWriter>(argument);
    if (!writer) return kNoReaderOrWriter;
    if (filter) return filter->SaveChart(writer);
    const int begun = writer->Begin(nullptr);
    return begun != 0 ? begun : writer->Write(project);
  } catch (...) {
    return kReadFailed;  // nothing escapes the command; the failure is its result
  }
}

}  // namespace

// One row per code; a code without a row runs the empty command.
const CCommandDispatcher::CommandEntry CCommandDispatcher::kCommandTable[] = {
    {kReadCode, &CCommandDispatcher::fileCommand},  // reading through the access filter
    {kWriteCode, &CCommandDispatcher::fileCommand},  // writing through the access filter
    {kCreateCode, &CCommandDispatcher::createObjects},
    {kDeleteCode, &CCommandDispatcher::deleteObjects},
    {kAssignCode, &CCommandDispatcher::assignValue},
    {kSetPropertyCode, &CCommandDispatcher::applyProperties},
    {kAttachCode, &CCommandDispatcher::rehomeTargets},
    {kMoveAfterCode, &CCommandDispatcher::moveTargets},
    {kMoveBeforeCode, &CCommandDispatcher::moveTargets},
    {kSortCode, &CCommandDispatcher::sortTargets},
    {kUndoRedoCode, &CCommandDispatcher::undoRedoCommand},
    {kArrangeCode, &CCommandDispatcher::arrangeSiblings},
    {kMoveBoxesCode, &CCommandDispatcher::moveBoxes},
    {kAddMembersCode, &CCommandDispatcher::addMembers},
    {kAddFlaggedMembersCode, &CCommandDispatcher::addMembers},
    {kLinkCode, &CCommandDispatcher::linkObject},
};

void CCommandDispatcher::Execute(const XCommand& command) {
  if (m_project.GetResult() > kFailureAbove) return;
  if (m_project.GetUpdateCycle().IsClosed()) {
    m_project.SetStatus(kRefused, false);
    return;
  }
  for (const CommandEntry& entry : kCommandTable)
    if (entry.code == command.kind) return (this->*entry.handler)(command);
  emptyCommand(command);
}

void CCommandDispatcher::emptyCommand(const XCommand&) {
  CAutoUpdate update(static_cast<XProject*>(&m_project));  // the commit's bookkeeping only
}

void CCommandDispatcher::fileCommand(const XCommand& command) {
  XIFHolder* host = m_project.GetIFHolder();
  XNotify* notify = host && command.kind != kReadCode ? host->getNotify() : nullptr;
  if (notify) notify->NotifyWriting(false);
  const LONG code = RunFileCommand(command, static_cast<XProject*>(&m_project));
  m_project.SetResult(code <= kFailureAbove && code >= 0 ? (command.kind == kReadCode ? 0 : 1) : code, true);
  if (notify) notify->NotifyWriting(true);
}

void CCommandDispatcher::undoRedoCommand(const XCommand& command) {
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  // A load in progress plays no step.
  if (m_project.IsLoading()) return m_project.SetStatus(-4, false);
  m_project.GetUpdateCycle().UndoRedo(command.value.GetLong());
}

}  // namespace vlx
