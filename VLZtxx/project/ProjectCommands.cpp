// The command dispatcher: the project's checks, then the handler of the command's code.
#include "objects/core/CAutoUpdate.h"
#include "project/CProject.h"
#include "vlx/XAccessFilter.h"
#include "vlx/XDataIO.h"

namespace vlx {

namespace {

constexpr LONG kFailureAbove = 9;
constexpr LONG kRefused = -4;
constexpr LONG kRead = 1;
constexpr LONG kNoReaderOrWriter = 200;
constexpr LONG kReadFailed = 137;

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

// One row per code; a code without a row runs the empty command.
const CProject::CommandEntry CProject::kCommandTable[] = {
    {1, &CProject::fileCommand},  // reading through the access filter
    {2, &CProject::fileCommand},  // writing through the access filter
    {3, &CProject::createObjects},
    {4, &CProject::deleteObjects},
    {5, &CProject::assignValue},
    {6, &CProject::applyProperties},
    {7, &CProject::rehomeTargets},
    {8, &CProject::moveTargets},
    {9, &CProject::moveTargets},
    {10, &CProject::sortTargets},
    {11, &CProject::undoRedoCommand},
    {12, &CProject::arrangeSiblings},
    {13, &CProject::moveBoxes},
    {14, &CProject::addMembers},
    {15, &CProject::addMembers},
    {16, &CProject::linkObject},
};

void CProject::ExecuteCommand(XCommand command) {
  if (GetResult() > kFailureAbove) return;
  if (m_cycle.IsClosed()) {
    SetStatus(kRefused, false);
    return;
  }
  for (const CommandEntry& entry : kCommandTable)
    if (entry.code == command.kind) return (this->*entry.handler)(command);
  emptyCommand(command);
}

void CProject::emptyCommand(const XCommand&) {
  CAutoUpdate update(static_cast<XProject*>(this));  // the commit's bookkeeping only
}

void CProject::fileCommand(const XCommand& command) {
  const LONG code = RunFileCommand(command, static_cast<XProject*>(this));
  SetResult(code <= kFailureAbove && code >= 0 ? (command.kind == kRead ? 0 : 1) : code, true);
}

void CProject::undoRedoCommand(const XCommand& command) {
  CAutoUpdate update(static_cast<XProject*>(this));
  UndoRedo(command.value.GetLong());
}

}  // namespace vlx
