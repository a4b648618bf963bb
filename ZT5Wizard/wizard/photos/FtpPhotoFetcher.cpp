#include "wizard/photos/FtpPhotoFetcher.h"

#include "ImgKit/ImgFetchers.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/FtpUrl.h"

namespace PhotoManager {

namespace {

// Over plain FTP: a rule names no kind of connection.
bool FetchFtpPicture(const CString& address, size_t limit, std::vector<BYTE>& bytes, CString& reason) {
  CFtpUrl url;
  if (!ParseFtpUrl(address, url)) {
    reason = u"The picture's address is not an FTP address.";
    return false;
  }
  const CString user = url.user.IsEmpty() ? CString(u"anonymous") : url.user;
  CFtpDataManager client(nullptr, url.port);
  bool fetched = client.Connect(&url.server, &user, &url.password, url.port) &&
                 client.GetFileToMemory(DecodeFtpUrlPart(url.path), bytes, limit);
  if (!fetched) {
    reason = client.GetLastReply();
    if (reason.IsEmpty()) reason = CString(u"Cannot fetch the picture from ") + url.server + u".";
  }
  client.Disconnect();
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

}  // namespace PhotoManager
