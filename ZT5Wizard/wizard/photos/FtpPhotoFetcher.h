#pragma once
// Pictures behind ftp addresses, fetched by the upload library's FTP client for the image library.

namespace PhotoManager {

// Once per process; later calls do nothing.
void RegisterFtpPhotoFetcher();

}  // namespace PhotoManager
