#pragma once
// The project's commands: ExecuteCommand checks that the project takes commands and runs the
// handler of the command's code, each inside its own update.
#include <vector>

#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XCompare.h"
#include "vlx/XData.h"

namespace vlx {

class CDataUnknown;
class CProject;

class CCommandDispatcher {
public:
  explicit CCommandDispatcher(CProject& project) : m_project(project) {}
  CCommandDispatcher(const CCommandDispatcher&) = delete;
  CCommandDispatcher& operator=(const CCommandDispatcher&) = delete;

  void Execute(const XCommand& command);

private:
  using Held = XPtr<CDataUnknown>;
  // One handler per row of the table.
  using Handler = void (CCommandDispatcher::*)(const XCommand&);
  struct CommandEntry {
    LONG code;
    Handler handler;
  };
  static const CommandEntry kCommandTable[16];
  void emptyCommand(const XCommand& command);
  void undoRedoCommand(const XCommand& command);
  void fileCommand(const XCommand& command);
  void createObjects(const XCommand& command);
  void deleteObjects(const XCommand& command);
  void assignValue(const XCommand& command);
  void applyProperties(const XCommand& command);
  void addMembers(const XCommand& command);
  void linkObject(const XCommand& command);
  void moveTargets(const XCommand& command);
  void sortTargets(const XCommand& command);
  void rehomeTargets(const XCommand& command);
  void arrangeSiblings(const XCommand& command);
  void moveBoxes(const XCommand& command);
  // Collecting for the delete command: what goes instead of the target, or nothing.
  CDataUnknown* deletionFor(CDataUnknown* target, std::vector<XPtr<XChPosition>>& boxes);
  void collectIndexItems(CDataUnknown* index, std::vector<Held>& doomed);
  void removeBoxes(std::vector<XPtr<XChPosition>>& boxes);
  // Places x before (-20) or after (-36) p through their common owner, which records the move.
  void MoveRelative(XDataUnknown* x, XDataUnknown* p, LONG kind);
  void sortDrawings(XChart* chart, XCompare* compare);
  void sortBoxChildren(XChPosition* parent, XCompare* compare, const std::vector<XPtr<XChPosition>>* selected);

  CProject& m_project;
};

}  // namespace vlx
