#pragma once
// The texts the PowerPoint publisher shows, from the resource chain (a localised module first).
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_PPT_PUBLISHER = 10200,
  IDS_PPT_FILTER = 10201,
  IDS_PPT_ERROR = 10203,
  IDS_PPT_CONTENTS_LINK = 10206,
  IDS_PPT_INDEX_LINK = 10207,
  IDS_PPT_ADDING_SLIDE = 10208,
  IDS_PPT_UPDATING_CONTENTS = 10210,
  IDS_PPT_TEMPLATE_FAILED = 10212,
  IDS_PPT_CONTINUED = 10213,
  IDS_PPT_ADDING_COVER = 10214,
  IDS_PPT_ADDING_CONTENTS = 10215,
  IDS_PPT_ADDING_SUBCHART = 10216,
  IDS_PPT_CREATING_INDEX = 10217,
  IDS_PPT_WRITTEN_AS_PPTX = 10220,
  IDS_PPT_NO_CHART_OBJECTS = 10221,
  IDS_PPT_LINKS_DROPPED = 10222,
  IDS_PPT_BINARY_TEMPLATE = 10223,
};

CString SlidesString(UINT id);
// The text with its "%s" (or "%d") replaced by the argument.
CString SlidesString(UINT id, const CString& argument);
