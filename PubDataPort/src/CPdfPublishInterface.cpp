#include "CPdfPublishInterface.h"

#include "CDataInterface.h"
#include "PubKit/PubParams.h"

bool CPdfPublishInterface::IsSet(int pid) { return m_owner.GetStore().GetParamLong(pid, -1) != 0; }

bool CPdfPublishInterface::GetImageCompression() { return IsSet(pubparam::PdfImageCompression); }
bool CPdfPublishInterface::GetGrayScale() { return IsSet(pubparam::PdfGrayScale); }
bool CPdfPublishInterface::GetAscii() { return IsSet(pubparam::PdfAscii); }
bool CPdfPublishInterface::GetFontsEmbedding() { return IsSet(pubparam::PdfFontsEmbedding); }
bool CPdfPublishInterface::GetIncludeDrillButtons() { return IsSet(pubparam::NavigationArrows); }

int CPdfPublishInterface::GetSubchartLevel(const LONGLONG& id) { return m_owner.GetContentLevel(id); }

bool CPdfPublishInterface::GetMetafilePaths(int pageType, std::vector<CString>& paths, const LONGLONG* subChart) {
  paths.clear();
  if (pageType != kItemCharts) return m_owner.GetJob().GetMetafilePath(static_cast<EPageType>(pageType), paths, nullptr);
  const auto& recorded = m_owner.GetSubchartMetafiles();
  if (!subChart) {
    // Every sub-chart's page, in ascending id order; the answer stays false, as callers expect.
    for (const auto& [id, path] : recorded) paths.push_back(path);
    return false;
  }
  auto found = recorded.find(*subChart);
  if (found == recorded.end()) return false;
  paths.push_back(found->second);
  return true;
}
