#pragma once
// One undo step as a scope object, and the command record that most edits are expressed in.
#include "platform/Types.h"
#include "vlx/XCommand.h"

class CZTModel;
class CXPropList;
class XProperty;
class XIterator;

// A project command with the update hints of the step that runs it.
class CZTCommand : public XCommand {
public:
  // Code 0 (the caller sets the code, 4 for delete) on the target.
  explicit CZTCommand(vlx::XObj* target, LONG beginHint = 0, LONG endHint = 0);
  CZTCommand(const XCommand& command, LONG beginHint, LONG endHint);
  // Code 6: the property, or each property of the list, on the target or each object of a list.
  CZTCommand(XProperty* property, vlx::XObj* target, LONG beginHint, LONG endHint);
  CZTCommand(CXPropList* properties, vlx::XObj* target, LONG beginHint, LONG endHint);
  // Code 5: the value assigned to the target.
  CZTCommand(const XVariant& value, vlx::XObj* target, LONG beginHint, LONG endHint);

  LONG beginHint;
  LONG endHint;
};

class CZTTransaction {
public:
  // The usual step: (model, name, 0, true, 1, false).
  CZTTransaction(CZTModel* model, const WCHAR* name, LONG beginHint = 0, bool beginNow = true, int recordUndo = 1,
                 bool announceOnly = false);
  virtual ~CZTTransaction();
  CZTTransaction(const CZTTransaction&) = delete;
  CZTTransaction& operator=(const CZTTransaction&) = delete;

  void Begin(const WCHAR* name, LONG beginHint, int recordUndo);
  // 10 when not open; else the model's result of ending the step.
  LONG End(LONG endHint = 0, bool merge = false);
  void Rollback();
  bool SetText(const WCHAR* name, bool force);
  bool IsOpen() const { return m_open; }

private:
  CZTModel* m_model;
  bool m_open = false;
  bool m_announceOnly;
};
