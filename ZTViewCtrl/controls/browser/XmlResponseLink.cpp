#include "ZTViewCtrl/XmlResponseLink.h"

#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT IDS_RESPONSE_IN_BROWSER = 12083, IDS_RESPONSE_IN_EDITOR = 12084;

}  // namespace

BEGIN_MESSAGE_MAP(CXmlResponseLink, CHyperLink)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CXmlResponseLink::CXmlResponseLink() {
  SetEnableContextMenu(false);
  SetShellExecute(true);
}

CXmlResponseLink::~CXmlResponseLink() = default;

void CXmlResponseLink::OnRButtonUp(UINT, CPoint) {
  CString browser, editor;
  AfxLoadString(IDS_RESPONSE_IN_BROWSER, browser);
  AfxLoadString(IDS_RESPONSE_IN_EDITOR, editor);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kOpenInBrowser, browser);
  menu.AppendMenu(MF_STRING, kOpenInTextEditor, editor);
  POINT at{};
  GetCursorPos(&at);
  DoResponseCommand(UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, this)));
}

void CXmlResponseLink::DoResponseCommand(UINT command) {
  CString link;
  GetHyperLink(link);
  if (command == kOpenInBrowser) Navigate();
  // The editor gets the path as one argument: no command line is built from it.
  else if (command == kOpenInTextEditor && !link.IsEmpty()) AfxOpenInTextEditor(link);
}
