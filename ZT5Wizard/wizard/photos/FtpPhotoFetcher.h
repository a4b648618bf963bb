#pragma once
// Pictures behind ftp addresses, fetched by the upload library's FTP client for the image library.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

namespace PhotoManager {

// Once per process; later calls do nothing.
void RegisterFtpPhotoFetcher();

// The login chosen for the server of an FTP location, for the pictures fetched in this process:
// the rules kept in the chart name the server without it. Connection type 0 plain, 1 explicit
// TLS, 2 implicit TLS; port -1 the default.
ZT5WIZARD_API void RememberFtpLogin(const CString& location, const CString& user, const CString& password, int port,
                      int connectionType);

}  // namespace PhotoManager
