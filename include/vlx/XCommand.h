#pragma once
// The command record that XProject::ExecuteCommand takes by value. Callers in every library build
// it with these inline constructors; the project gives each kind its meaning.
#include "platform/Types.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

// The codes of the project's commands; what each does in detail depends on its targets.
constexpr LONG kEmptyCode = 0;          // nothing but an update's bookkeeping
constexpr LONG kReadCode = 1;           // a reader reads into the project
constexpr LONG kWriteCode = 2;          // a writer writes the project
constexpr LONG kCreateCode = 3;
constexpr LONG kDeleteCode = 4;         // no argument
constexpr LONG kAssignCode = 5;         // a value
constexpr LONG kSetPropertyCode = 6;    // a property or a list of them
constexpr LONG kAttachCode = 7;         // the targets go under the argument
constexpr LONG kMoveAfterCode = 8;      // the targets go after the argument
constexpr LONG kMoveBeforeCode = 9;     // the targets go before the argument
constexpr LONG kSortCode = 10;
constexpr LONG kUndoRedoCode = 11;
constexpr LONG kArrangeCode = 12;
constexpr LONG kMoveBoxesCode = 13;
constexpr LONG kAddMembersCode = 14;
constexpr LONG kAddFlaggedMembersCode = 15;
constexpr LONG kLinkCode = 16;          // the argument becomes the target's linked (current) object

class XCommand {
public:
  // The given kind with an object argument; a null argument leaves the value empty.
  XCommand(LONG commandKind, vlx::XObj* argument, vlx::XObj* commandTarget)
      : kind(commandKind), target(commandTarget) {
    if (argument) value.SetObject(argument);
  }
  // Deleting the target.
  explicit XCommand(vlx::XObj* commandTarget) : kind(kDeleteCode), target(commandTarget) {}
  // Assigning a copy of the text.
  XCommand(const WCHAR* text, vlx::XObj* commandTarget) : kind(kAssignCode), target(commandTarget) {
    value.SetString(text);
  }
  // Applying an object, such as a property, through the argument's root interface.
  XCommand(vlx::XObj* argument, vlx::XObj* commandTarget) : XCommand(kSetPropertyCode, argument, commandTarget) {}
  XCommand(const XCommand&) = default;
  XCommand& operator=(const XCommand&) = default;
  virtual ~XCommand() = default;

  LONG kind;       // the command code (also called code)
  XVariant value;  // the argument (also called argument)
  // One object, or an object that offers an iterator over several.
  XPtr<vlx::XObj> target;
};
