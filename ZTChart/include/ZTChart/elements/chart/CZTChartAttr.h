#pragma once
// The display attributes a chart is made with: what it shows and leaves out. The publishing
// support sets them from its job; views keep the defaults.
#include "ZTChart/ZTChartApi.h"

struct ZTCHART_API CZTChartAttr {
  bool ignoreCollapsed = false;  // build collapsed branches expanded
  bool extendToPage = false;
  double sideRatio = 1.0;
  bool needShadow = true;
  int value = 0;
  bool flag1 = true;
  bool flag2 = false;
  bool removeSpaces = false;  // leave the print margins out of the size
  bool flag3 = false;
  bool enableShowSymbols = true;
  bool enableViewMargins = true;
  bool removeHeadersFooters = false;
  bool removeTitle = false;
  bool removeMPO = false;
  bool lockTitleHitTest = false;
  bool includeDrillButtons = false;
  bool excludeDrillSpaces = false;  // also makes the drill size zero
  bool waitLinkImages = false;
  bool fixedLineWidths = false;
  bool backgroundOnly = false;  // nothing but the background is drawn
  bool includeShowManagers = false;
  // The editing application stores what a layout decides about free objects (master-page
  // rebinding, moves into the chart, text boxes grown to their text); exports, viewers and
  // publishers only show it.
  bool rebindMasterPageObjects = false;
};
