#pragma once
// The texts the HTML publisher shows, from the resource chain (a localised module first), and
// where its failures go: the run's messages, which the publisher program shows when it ends.
#include "platform/CString.h"
#include "platform/Types.h"

class IGlobalProgress;

enum : UINT {
  IDS_HTML_FILTER = 9000,
  IDS_HTML_PUBLISHER = 9001,
  IDS_HTML_INTERNAL_ERROR = 9002,
  IDS_HTML_COPY_ERROR = 9003,
  IDS_HTML_FILE_NOT_FOUND = 9004,
  IDS_HTML_FOLDER_NOT_FOUND = 9005,
  IDS_HTML_REMOVE_FILE_ERROR = 9006,
  IDS_HTML_REMOVE_FOLDER_ERROR = 9007,
  IDS_HTML_CREATE_FILE_ERROR = 9008,
  IDS_HTML_CREATE_FOLDER_ERROR = 9009,
  IDS_HTML_NO_REMOTE_FOLDER = 9011,
  IDS_HTML_ALSO_REPORTS_TO = 9012,
  IDS_HTML_CORE_FILES = 9014,
  IDS_HTML_NAVIGATION = 9015,
  IDS_HTML_SUBCHARTS = 9016,
  IDS_HTML_SUBCHART_N = 9017,
  IDS_HTML_COUNT_FILE = 9018,
  IDS_HTML_PROFILES = 9020,
  IDS_HTML_RUNNING_BROWSER = 9021,
  IDS_HTML_PREVIEW_ERROR = 9023,
  IDS_HTML_FILE_EXISTS = 9024,
  IDS_HTML_RENDER_ERROR = 9025,
  IDS_HTML_FOREIGN_FOLDER = 9031,
  IDS_HTML_NOT_A_PAGE = 9032,
};

CString HtmlString(UINT id);

// Adds the text to the run's messages; nothing without a run.
void ReportHtmlMessage(IGlobalProgress* progress, const CString& text);
