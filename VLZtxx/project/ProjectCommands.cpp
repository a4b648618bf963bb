// The command dispatcher: the project's checks, then the handler of the command's code.
#include "project/CAutoUpdate.h"
#include "project/CProject.h"

namespace vlx {

namespace {

constexpr LONG kFailureAbove = 9;
constexpr LONG kRefused = -4;

}  // namespace

// One row per code; a code without a row runs the empty command.
const CProject::CommandEntry CProject::kCommandTable[] = {
    {1, &CProject::notAvailableCommand},  // reading through the access filter
    {2, &CProject::notAvailableCommand},  // writing through the access filter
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
  if (m_closed) {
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

void CProject::notAvailableCommand(const XCommand&) {
  CAutoUpdate update(static_cast<XProject*>(this));
  failNotAvailable();  // its handler is not part of this library yet: the update rolls back
}

void CProject::undoRedoCommand(const XCommand& command) {
  CAutoUpdate update(static_cast<XProject*>(this));
  UndoRedo(command.value.GetLong());
}

}  // namespace vlx
