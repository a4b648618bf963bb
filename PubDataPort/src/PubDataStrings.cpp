#include "PubDataStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_FTP_CREATING_FOLDER, u"Creating folder "},
    {IDS_FTP_CREATE_FOLDER_FAILED, u"Failed to create FTP folder "},
    {IDS_FTP_CHANGE_FOLDER_FAILED, u"Failed to change current FTP folder to "},
    {IDS_FTP_RETURN_FAILED, u"Failed to return from FTP folder "},
    {IDS_FTP_UPLOADING_FILE, u"Uploading file "},
    {IDS_FTP_URL_UNPARSED, u"Failed to parse URL: "},
    {IDS_FTP_CONNECTING, u"Connecting to FTP"},
    {IDS_FTP_CONNECTED, u"Connected to "},
    {IDS_FTP_NAVIGATE_FAILED, u"Failed to navigate to FTP folder "},
    {IDS_FTP_CONNECT_EXCEPTION, u"Unknown exception while connecting to FTP"},
    {IDS_FTP_NOT_CONNECTED, u"Error - FTP connection was not established"},
    {IDS_FTP_UPLOAD_EXCEPTION, u"Unknown exception while uploading to FTP"},
    {IDS_REMOVING_EXCLUDED_OBJECTS, u"Removing excluded objects..."},
    {IDS_COLLECTING_EXCLUDE_INFO, u"Collecting exclude info..."},
    {IDS_COPYING_SHARED_CHARTS, u"Copying shared hierarchy charts..."},
    {IDS_REMOVING_EXCLUDED_SUBCHARTS, u"Removing excluded subcharts..."},
    {IDS_FTP_PATH_REFUSED, u"Not uploaded, it lies outside the published files: "},
};

constinit CResModule g_pubDataModule("PubDataPort", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString PubString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_pubDataModule.FindString(id, text);
  return text;
}
