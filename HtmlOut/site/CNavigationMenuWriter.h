#pragma once
// The side panel's menu of a site's sub-charts, "subChartsPage.html": the published sub-charts
// as a tree that the site's tree script shows, each entry opening its chart page.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class IGlobalProgress;
class XChart;
class XChSubChart;

class CNavigationMenuWriter {
public:
  CNavigationMenuWriter(const CString& path, XChart* chart, const std::vector<LONGLONG>& published, int32_t encoding,
                        bool markOfTheWeb, IGlobalProgress* progress);

  // False, with the reason in the run's messages, when the page could not be written.
  bool Write();
  // The node of the sub-chart with its published descendants; empty when it is not published.
  CString MenuRows(XChSubChart* subChart, int depth) const;
  CString MenuRow(XChSubChart* subChart, const CString& children) const;
  bool IsPublished(LONGLONG id) const;

private:
  CString m_path;
  XChart* m_chart;
  const std::vector<LONGLONG>& m_published;
  int32_t m_encoding;
  bool m_markOfTheWeb;
  IGlobalProgress* m_progress;
};
