#pragma once
// Follows hyperlinks: tells from the target what it is (web, ftp or mail address, HTML page, chart
// file, the system's own scheme, any other file) and hands it to the desktop's opener. Web, ftp
// and mail addresses go as they are; a local file only after the host confirmed it by its name,
// and never a program. Own-scheme links are left to a helper of the caller.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/text/DesktopOpener.h"
#include "platform/CString.h"
#include "platform/gdi/GdiTypes.h"

namespace Gdiplus {
class Image;
}
class CDC;

class ZTCHART_API CLinkOpener {
public:
  enum EnProto {
    eWeb = 0,
    eSecureWeb = 1,
    eFtp = 2,
    eMailLink = 3,
    eMailAddress = 4,
    eHtmlPage = 5,
    eMarkupChart = 6,
    eViewerChartShort = 7,
    eViewerChart = 8,
    eOther = 9,
    eOwnScheme = 10,
  };

  // Asked for targets that the opener did not open.
  class ILinkOpenerHelper {
  public:
    virtual int OpenLink(const WCHAR* target, int browser, EnProto kind) = 0;

  protected:
    ~ILinkOpenerHelper() = default;
  };

  // Asked, with the file's full name, before a local file is opened.
  class IFileConfirmer {
  public:
    virtual bool ConfirmOpen(const CString& file) = 0;

  protected:
    ~IFileConfirmer() = default;
  };

  // The application's name served the browser's conversation, which the desktop opener replaces.
  explicit CLinkOpener(const CString& application, IDesktopOpener& desktop = CXdgOpener::System());

  // Relative file names are taken from this folder.
  void SetDefaultDir(const CString& folder) { m_defaultDir = folder; }
  // Without a confirmer no local file is opened.
  void SetFileConfirmer(IFileConfirmer* confirmer) { m_confirmer = confirmer; }

  // Nonzero when the target was opened (or the helper says so). The browser flag is kept for
  // callers; every kind goes to the desktop's opener.
  int OpenURL(const WCHAR* target, int browser, ILinkOpenerHelper* helper);
  int OpenSimple(const WCHAR* target);
  int OpenHttpURL(const WCHAR* url, int browser);
  int OpenHtmlFile(const WCHAR* file, int browser);
  int OpenGvFile(const WCHAR* file, int browser);
  int OpenZtmlFile(const WCHAR* file, int browser) { return OpenGvFile(file, browser); }
  int OpenFtpURL(const WCHAR* url, int browser);
  int OpenMailtoURL(const WCHAR* url, int browser);
  int OpenEmail(const WCHAR* address, int browser);
  int OpenLinkToZTObject(const WCHAR*) { return 0; }

  static EnProto GetProto(const WCHAR* target);

private:
  int OpenAddress(const CString& address);
  int OpenFile(const CString& file);

  CString m_defaultDir;
  IDesktopOpener* m_desktop;
  IFileConfirmer* m_confirmer = nullptr;
};

// Asks the user in a Yes/No box before a local file opens; unanswered (a batch run) is No.
class ZTCHART_API CAskingFileConfirmer : public CLinkOpener::IFileConfirmer {
public:
  bool ConfirmOpen(const CString& file) override;
  // The user said No: nothing failed that needs telling.
  bool Declined() const { return m_declined; }

private:
  bool m_declined = false;
};

// Opens a target with an opener of its own; asynchronously on a worker thread, answering 1 at
// once. Local files need the confirmer, which must outlive an asynchronous call.
ZTCHART_API int ExShellExecute(const WCHAR* target, int browser, int async, const WCHAR* folder,
                   CLinkOpener::IFileConfirmer* confirmer = nullptr);

// Draws the image unscaled at the point.
ZTCHART_API void ExDrawImage(CDC* dc, Gdiplus::Image* image, const POINT& point);
