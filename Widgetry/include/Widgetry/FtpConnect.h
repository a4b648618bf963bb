#pragma once
// Asking the user for an FTP location: "FTP Properties" with its named profiles, kept in the
// user's "FtpConnect.txt", and a browser of the server's folders. The caller shows the dialog
// with DoModalForUrl, reads the results after IDOK and always ends with Destroy.
#include "platform/CString.h"

class CWnd;

class IFtpConnect {
public:
  // The host text may carry a folder behind the host name, ending in "/".
  virtual CString GetHostName() = 0;
  // Empty for an anonymous login.
  virtual CString GetPassword() = 0;
  virtual CString GetUserId() = 0;
  // For the caller's transfer only: it holds the password, so it is never stored, shown or logged.
  virtual CString GetLocationWithLogin() = 0;
  virtual CString GetLocation() = 0;
  virtual CString GetRemoteFileName() = 0;
  // -1 (the default port) unless the Port box was checked.
  virtual int GetPort() = 0;
  // 0 "Simple FTP", 1 "Explicit SSL", 2 "Implicit SSL".
  virtual int GetConnectionType() = 0;
  // Pre-filled from an ftp URL (may be empty); the modal result, IDOK when confirmed.
  virtual int DoModalForUrl(const CString& url) = 0;
  virtual void Destroy() = 0;

protected:
  ~IFtpConnect() = default;
};

// Nothing is shown yet; null when the dialog cannot be made.
IFtpConnect* g_fnCreateFtpConnection(bool remoteFileMode, bool showConnectionOptions, CWnd* parent, int helpId);

// "ftp://" and the host text; with login and not anonymous, the user id and password stand before
// it ("user:password@", the colon only with a password), percent-encoded so that none of their
// characters can change where the address leads. False, with the output as it was, when a text is
// missing.
bool BuildFtpUrl(CString* out, bool withLogin, bool notAnonymous, const CString* host, const CString* password,
                 const CString* userId);
