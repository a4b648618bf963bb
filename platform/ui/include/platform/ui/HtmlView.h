#pragma once
// The HTML view: a page shown without scripts. Every navigation, asked for by the program or by a
// clicked link, is first offered to OnBeforeNavigate2, which may cancel it. A local page (a path
// or a "file:" address) is shown in the view at once; an "http:" or "https:" page that the
// program asks for is fetched on the event loop and shown when it arrives, while a clicked
// "http:", "https:" or "mailto:" link goes to the desktop's opener; anything else is ignored.
// Pictures and style sheets load from local files only. A page that cannot be had leaves the
// view blank and is told to OnNavigateError.
#include <string_view>

#include "platform/CString.h"
#include "platform/ui/Wnd.h"

class CHtmlView : public CWnd {
public:
  CHtmlView();
  ~CHtmlView() override;
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // A path or an address; relative ones are taken from the page shown.
  void Navigate2(const CString& address);
  // Whether a fetched page is still on its way.
  bool IsBusy() const;
  // The address of the page shown; empty before the first.
  CString GetLocationURL() const;
  // The shown page's source as it was read (UTF-16 or UTF-8 by its byte-order mark, else the
  // character set the page declares, else the ANSI code page); false without a page.
  bool GetDocumentText(CString& text) const;
  // Shows the text as the page, its relative addresses still taken from the page's place.
  void SetDocumentText(const CString& html);
  // The laid-out document's size in pixels: as wide as its widest line asks, as high as it then is.
  CSize GetDocumentSize() const;

protected:
  // The address as it was asked for; TRUE in `cancel` keeps the view where it is.
  virtual void OnBeforeNavigate2(const CString& address, BOOL* cancel) { (void)address, (void)cancel; }
  // The page the program asked for was read and is shown.
  virtual void OnNavigateComplete2(const CString& address) { (void)address; }
  // It could not be read (status: an HTTP status, else 0); the view stays blank.
  virtual void OnNavigateError(const CString& address, int status) { (void)address, (void)status; }
  // The page or a written text is laid out.
  virtual void OnDocumentComplete(const CString& address) { (void)address; }

private:
  friend class CHtmlBrowserWidget;
  void NavigateTo(const CString& address, bool fromLink);
};

// Text of an HTML page's bytes: a byte-order mark decides, else the declared character set, else
// the ANSI code page.
CString DecodeHtmlBytes(std::string_view bytes);
