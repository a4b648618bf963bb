#include "styles/CStyleReadContext.h"

#include <map>

namespace ZT4 {

namespace {

constexpr char kStyles[] = "/ztml:chart/ztml:styles/";

std::string recordsOf(const char* section, const char* record) {
  return std::string(kStyles) + "ztml:" + section + "/ztml:" + record;
}

std::string defaultOf(const char* section) { return std::string(kStyles) + "ztml:" + section + "/@defaultInfoRef"; }

template <class Reader>
void readStyles(CStyleReadContext& context, CRecordCache<Reader>& cache, const char* section, const char* record) {
  const std::string records = recordsOf(section, record), fallback = defaultOf(section);
  ReadSection(context, cache, records.c_str(), fallback.c_str());
}

}  // namespace

// The character set most text records name decodes the names of field definitions.
void CStyleReadContext::noteCharset() {
  std::map<LONG, int> counts;
  for (const auto& [id, text] : texts.Readers())
    if (text->font.lfCharSet != 0) ++counts[text->font.lfCharSet];
  int best = 0;
  for (const auto& [charset, count] : counts)
    if (count > best) {
      best = count;
      SetDocumentCharset(charset);
    }
}

// The charts section names the record of the sub-chart read into; without that, the company
// names the record written for it.
void CStyleReadContext::readCharts() {
  readStyles(*this, charts, "charts", "chartInfo");
  std::string named;
  m_rootChart = charts.Default();
  if (!ReadKeyword(nullptr, defaultOf("charts").c_str(), named) || named.empty())
    if (CSub* company = Ref(charts, nullptr, "/ztml:chart/ztml:hierarchy/ztml:company/@defaultInfoRef", false))
      m_rootChart = company;
}

void CStyleReadContext::ReadStyles() {
  readStyles(*this, shadows, "shadows", "shadowInfo");
  readStyles(*this, fonts, "fonts", "fontInfo");
  readStyles(*this, texts, "texts", "textInfo");
  ReadSection(*this, files, recordsOf("files", "fileInfo").c_str(), nullptr);
  readStyles(*this, photos, "photos", "photoInfo");
  readStyles(*this, backgrounds, "backgrounds", "backgroundInfo");
  readStyles(*this, arrows, "arrows", "arrowInfo");
  readStyles(*this, lines, "lines", "lineInfo");
  readStyles(*this, boxes, "boxes", "boxInfo");
  readStyles(*this, amounts, "amounts", "amountInfo");
  readStyles(*this, branches, "branches", "branchInfo");
  readStyles(*this, spaces, "spaces", "spaceInfo");
  readCharts();
  noteCharset();
}

}  // namespace ZT4
