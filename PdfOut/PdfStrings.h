#pragma once
// The texts the PDF publisher shows, from the resource chain (a localised module first).
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_PDF_PUBLISHER = 10000,
  IDS_PDF_FILTER = 10001,
  IDS_ADDING_COVER = 10002,
  IDS_ADDING_CONTENTS = 10003,
  IDS_CREATING_INDEX = 10004,
  IDS_ADDING_SUBCHART = 10005,
  IDS_CANT_CREATE_OUTPUT = 10006,
  IDS_CANT_PUBLISH_DOCUMENT = 10007,
  IDS_CANT_START_DOCUMENT = 10008,
  IDS_FONT_NOT_OPENED = 10009,
  IDS_PAGE_NOT_RECORDED = 10010,
  IDS_OUTPUT_NOT_WRITTEN = 10011,
};

CString PdfString(UINT id);
