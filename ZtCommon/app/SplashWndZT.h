#pragma once
// The main program's splash window: the picture file named by the application data in place of a
// bitmap resource, with the maker's notice along its bottom. The application's pointer to it is
// cleared when it goes, whether it was dismissed or closed by its timer.
#include "platform/ui/SplashWnd.h"

class SECSplashWndZT : public SECSplashWnd {
public:
  SECSplashWndZT(const CString& picture, UINT displayTime, BOOL stayOnTop, BOOL closeByTimer);
  ~SECSplashWndZT() override;
  // FALSE, with no window, when the picture does not load.
  BOOL Create(CWnd* parent, DWORD style) override;

  static const WCHAR* const kNotice;

protected:
  void DrawText(CDC& dc, const CRect& rect) override;

private:
  CString m_strPicture;
};
