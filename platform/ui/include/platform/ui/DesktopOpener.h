#pragma once
// Opens a file with the desktop's program for it (xdg-open, given the path as its one argument,
// without a shell). Tests replace the opener while a CDesktopOpenerScript lives.
#include <functional>

#include "platform/CString.h"

// TRUE when the opener was started.
BOOL AfxOpenWithDesktop(const CString& path);
// The same, with the opener's exit status (-1 when it did not start or did not end normally).
BOOL AfxOpenWithDesktop(const CString& path, int& exitStatus);

// Opens a file in the desktop's text editor: the desktop entry that xdg-mime names for plain text,
// found in the XDG data folders and started with gio launch, the path one argument, without a
// shell. FALSE when there is no such entry or it did not start.
BOOL AfxOpenInTextEditor(const CString& path);

// A new mail in the desktop's mail program with the file attached (xdg-email --attach, without a
// shell); TRUE when the program took it.
BOOL AfxComposeMailWithDesktop(const CString& attachment);
// Whether the desktop has a mail program to hand a mail to.
BOOL AfxDesktopHasMail();

// The name of the desktop's web browser as its desktop entry gives it ("Firefox ESR"), asked of
// xdg-settings or xdg-mime; "the web browser" when the desktop names none.
CString AfxDesktopBrowserName();

class CDesktopOpenerScript {
public:
  // Without an editor function the text editor opens nothing while the script lives.
  explicit CDesktopOpenerScript(std::function<BOOL(const CString& path)> open,
                                std::function<BOOL(const CString& path)> edit = nullptr);
  ~CDesktopOpenerScript();
  CDesktopOpenerScript(const CDesktopOpenerScript&) = delete;
  CDesktopOpenerScript& operator=(const CDesktopOpenerScript&) = delete;

private:
  std::function<BOOL(const CString&)> m_open, m_edit;
  CDesktopOpenerScript* m_outer;
  friend BOOL AfxOpenWithDesktop(const CString&, int&);
  friend BOOL AfxOpenInTextEditor(const CString&);
};
