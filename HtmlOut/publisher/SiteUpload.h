#pragma once
// The hand-over of a site written for an FTP server: the server gets the site's folder, and the
// data interface the paths to upload and the local files to remove afterwards.
#include <vector>

#include "platform/CString.h"

class XProject;

// True when the server holds, or now holds, the folder of the site under the job's address.
bool PrepareRemoteFolder(XProject* project, const CString& siteFolder);
// Appends the folder, then each file below it and each sub-folder before its own files.
void CollectSiteFiles(const CString& folder, std::vector<CString>& list);
// The upload list (main page, site folder) when the server has the site's folder, else empty.
std::vector<CString> UploadList(XProject* project, const CString& mainPage, const CString& siteFolder);
