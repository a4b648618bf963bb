#pragma once
// A static control that shows a page of HTML from the library's resources, with placeholders that
// the owner fills. Links open with the desktop's program; the page runs no scripts and loads
// nothing itself.
#include <functional>

#include "platform/CString.h"
#include "platform/ResModule.h"
#include "platform/ui/Wnd.h"

class CDialog;

class CIEStatic : public CWnd {
public:
  // Gives the page text of a resource number; false when there is none.
  using LoadPage = std::function<bool(UINT resourceId, CString& page)>;
  // Replaces the placeholders of the page; false when a value is missing (the page stays empty).
  using FillPage = std::function<bool(CString& page, void* user)>;

  CIEStatic(LoadPage load, UINT resourceId, FillPage fill, void* user);
  // Takes the place of the dialog's control and shows the filled page.
  BOOL SubclassDlgItem(int id, CDialog* dialog);
  // The page as shown; empty when it could not be loaded or filled.
  const CString& GetPage() const { return m_page; }

private:
  LoadPage m_load;
  UINT m_resourceId;
  FillPage m_fill;
  void* m_user;
  CString m_page;
};

// The page of an HTML resource of the module, read as ANSI text; false without one.
bool LoadHtmlResource(HINSTANCE module, UINT id, CString& page);
