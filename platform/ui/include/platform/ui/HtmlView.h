#pragma once
// The HTML view: a page of local files shown without network access and without scripts. Every
// navigation, asked for by the program or by a clicked link, is first offered to
// OnBeforeNavigate2, which may cancel it. A local page (a path or a "file:" address) is shown in
// the view; an "http:", "https:" or "mailto:" address goes to the desktop's opener; anything
// else is ignored. Pictures and style sheets load from local files only.
#include "platform/CString.h"
#include "platform/ui/Wnd.h"

class CHtmlView : public CWnd {
public:
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // A path or an address; relative ones are taken from the page shown.
  void Navigate2(const CString& address);
  // The "file:" address of the page shown; empty before the first.
  CString GetLocationURL() const;
  // The shown page's source as its file holds it (UTF-16 with a byte-order mark, else the
  // encoding the page declares, UTF-8 without one); false without a page or when it cannot be read.
  bool GetDocumentText(CString& text) const;
  // Shows the text as the page, its relative addresses still taken from the page's place.
  void SetDocumentText(const CString& html);

protected:
  // The address as it was asked for; TRUE in `cancel` keeps the view where it is.
  virtual void OnBeforeNavigate2(const CString& address, BOOL* cancel) { (void)address, (void)cancel; }

private:
  friend class CHtmlBrowserWidget;
  void NavigateTo(const CString& address, bool fromLink);
};
