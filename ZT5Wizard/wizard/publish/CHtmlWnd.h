#pragma once
// A help pane inside a dialog: shows a local HTML page, or for a missing page the path followed
// by " (not found)". The page that creates it owns it.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/Wnd.h"

class ZT5WIZARD_API CHtmlWnd : public CWnd {
public:
  // In the place of the dialog's control `placeholder`, which it hides.
  BOOL CreateInPlaceOf(CWnd* dialog, int placeholder);
  // A "file://" address shows that file; "about:" shows the rest of the address as text.
  void Navigate2(const CString& url);
  const CString& GetLocationURL() const { return m_location; }

private:
  CString m_location;
};
