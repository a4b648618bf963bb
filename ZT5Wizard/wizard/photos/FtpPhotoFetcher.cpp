#include "wizard/photos/FtpPhotoFetcher.h"

#include <map>
#include <memory>
#include <mutex>

#include "ImgKit/ImgFetchers.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/CFtpSslDataManager.h"
#include "ZtUpload/FtpUrl.h"

namespace PhotoManager {

namespace {

struct CFtpLogin {
  CString user, password;
  int port = -1;
  int connectionType = 0;
};

// By server name; fetches run on the image library's download threads.
std::mutex g_loginsLock;
std::map<CString, CFtpLogin> g_logins;

CFtpLogin LoginFor(const CFtpUrl& url) {
  CFtpLogin login{url.user, url.password, url.port, 0};
  std::lock_guard guard(g_loginsLock);
  const auto found = g_logins.find(url.server);
  if (found != g_logins.end() && url.user.IsEmpty()) {
    login = found->second;
    if (url.port != -1) login.port = url.port;
  }
  if (login.user.IsEmpty()) login.user = u"anonymous";
  return login;
}

std::unique_ptr<CFtpClientManager> ClientFor(const CFtpLogin& login) {
  if (login.connectionType == 1 || login.connectionType == 2)
    return std::make_unique<CFtpSslDataManager>(login.connectionType == 2, login.port);
  return std::make_unique<CFtpDataManager>(nullptr, login.port);
}

bool FetchFtpPicture(const CString& address, size_t limit, std::vector<BYTE>& bytes, CString& reason) {
  CFtpUrl url;
  if (!ParseFtpUrl(address, url)) {
    reason = u"The picture's address is not an FTP address.";
    return false;
  }
  const CFtpLogin login = LoginFor(url);
  std::unique_ptr<CFtpClientManager> client = ClientFor(login);
  bool fetched = client->Connect(&url.server, &login.user, &login.password, login.port) &&
                 client->GetFileToMemory(DecodeFtpUrlPart(url.path), bytes, limit);
  if (!fetched) {
    reason = client->GetLastReply();
    if (reason.IsEmpty()) reason = CString(u"Cannot fetch the picture from ") + url.server + u".";
  }
  client->Disconnect();
  return fetched;
}

}  // namespace

void RegisterFtpPhotoFetcher() {
  static const bool registered = [] {
    RegisterImgFetcher(u"ftp", &FetchFtpPicture);
    return true;
  }();
  (void)registered;
}

void RememberFtpLogin(const CString& location, const CString& user, const CString& password, int port,
                      int connectionType) {
  CFtpUrl url;
  if (!ParseFtpUrl(location, url)) return;
  std::lock_guard guard(g_loginsLock);
  g_logins[url.server] = CFtpLogin{user, password, port, connectionType};
}

}  // namespace PhotoManager
