#pragma once
// The command record that XProject::ExecuteCommand takes by value. Callers in every library build
// it with these inline constructors; the project gives each kind its meaning.
#include "platform/Types.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class XCommand {
public:
  // The given kind with an object argument; a null argument leaves the value empty.
  XCommand(LONG commandKind, vlx::XObj* argument, vlx::XObj* commandTarget)
      : kind(commandKind), target(commandTarget) {
    if (argument) value.SetObject(argument);
  }
  // Kind 4 (delete the target): no argument.
  explicit XCommand(vlx::XObj* commandTarget) : kind(4), target(commandTarget) {}
  // Kind 5 (assign a value): a copy of the text.
  XCommand(const WCHAR* text, vlx::XObj* commandTarget) : kind(5), target(commandTarget) { value.SetString(text); }
  // Kind 6 (apply an object, such as a property), through the argument's root interface.
  XCommand(vlx::XObj* argument, vlx::XObj* commandTarget) : XCommand(6, argument, commandTarget) {}
  XCommand(const XCommand&) = default;
  XCommand& operator=(const XCommand&) = default;
  virtual ~XCommand() = default;

  LONG kind;       // the command code (also called code)
  XVariant value;  // the argument (also called argument)
  // One object, or an object that offers an iterator over several.
  XPtr<vlx::XObj> target;
};
