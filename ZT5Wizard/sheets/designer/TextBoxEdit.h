#pragma once
// The canvas's in-place editor of a text box: Return or a lost focus keep the text, Escape
// discards it; either way the editor tells its parent with WM_AUTOEDIT (wParam 1 keep, 0 discard;
// lParam the editor) and hides.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <memory>

#include "platform/ui/Wnd.h"

class CFont;
class QObject;

class ZT5WIZARD_API CTextBoxEdit : public CWnd {
public:
  CTextBoxEdit();
  ~CTextBoxEdit() override;
  BOOL CreateEditor(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Shows the text over the rectangle and takes the focus.
  void Begin(const CString& text, const RECT& rect, CFont* font);
  bool IsEditing() const { return m_editing; }
  CString Text() const;
  void Finish(bool keep);

private:
  class CEvents;
  std::unique_ptr<QObject> m_events;
  bool m_editing = false;
};
