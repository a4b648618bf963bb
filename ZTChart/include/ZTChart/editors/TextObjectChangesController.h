#pragma once
// The site of an in-place editor: the editing controller that hosts it and turns its changes into
// undoable project commands. The main program's text edit controller implements it.
#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"

class CZTEditor;
class CZTElement;
class XProperty;
class XVariant;
namespace vlx {
class XObj;
}

class ZTCHART_API ITextObjectChangesController {
public:
  virtual ~ITextObjectChangesController() = default;

  // The editor's selection or format changed.
  virtual void OnEditorSelChange() = 0;
  virtual void SetObjectProperty(XProperty* property, vlx::XObj* target) = 0;
  virtual void SetObjectValue(XVariant& value, vlx::XObj* target) = 0;
  // Commits and moves editing to the next or the previous field or item.
  virtual void MoveToNext(bool byTab) = 0;
  virtual void MoveToPrevious() = 0;
  virtual void OnEditorContextMenu() = 0;
  // Shows the link dialog; true when confirmed.
  virtual bool EditLinkProperties(CString& text, CString& address) = 0;
  virtual void SetObjectLink(vlx::XObj* target, const WCHAR* text, const WCHAR* address) = 0;
  // When that editor is the active one, ends editing without committing (Escape).
  virtual void CancelEditor(CZTEditor* editor) = 0;
  // The element went away while it was edited: its text is stored.
  virtual void OnObjectRemoved(CZTElement* element) = 0;
};
