// What the data interface hands out about the pages of single sub-charts: their renderings,
// backgrounds, headers and footers, and the print information of the job.
#include "CDataInterface.h"

#include <cstdio>
#include <string>

#include "ImgKit/IZtImage.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "vlx/XChart.h"
#include "platform/Stream.h"
#include "vlx/XVariant.h"

using namespace pubkit;

namespace {

// The project in the mode that allows the master page's values to be read, while it lives.
class CProjectMode2 {
public:
  explicit CProjectMode2(XProject* project) : m_project(project), m_was(project ? project->SetMode(2) : 0) {}
  ~CProjectMode2() {
    if (m_project) m_project->SetMode(m_was);
  }
  CProjectMode2(const CProjectMode2&) = delete;
  CProjectMode2& operator=(const CProjectMode2&) = delete;

private:
  XProject* m_project;
  LONG m_was;
};

CString Number(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  CString out;
  for (const char* c = text; *c; ++c) out += static_cast<char16_t>(*c);
  return out;
}

bool HasPicture(const CBackground& background) {
  return (background.style == CBackground::STYLE_TEXTURE || background.style == CBackground::STYLE_PICTURE) &&
         background.picture;
}

// The picture as a BMP file over the empty file at the path.
bool SaveAsBmp(vlxpu::IPUPicture* picture, const CString& path) {
  IZtImage* image = picture->GetImage();
  EImgType type = IMG_BMP;
  IStream* stream = image ? image->getStream(type, false) : nullptr;
  if (!stream) return false;
  FILE* file = std::fopen(ToUtf8(path.str()).c_str(), "wb");
  bool written = file != nullptr;
  char chunk[16384];
  ULONG read = 0;
  while (written && stream->Read(chunk, sizeof chunk, &read) >= 0 && read > 0)
    written = std::fwrite(chunk, 1, read, file) == read;
  if (file) written = std::fclose(file) == 0 && written;
  stream->Release();
  return written;
}

}  // namespace

bool CDataInterface::LoadPrintInfo(CZTPrintInfo& info) { return m_job.LoadPrintInfo(info); }

bool CDataInterface::CreateSubchartMetafile(LONGLONG id, CString& path) {
  path = CreateTempFile(nullptr);
  return RenderSubchart(id, path, [this](const CString& to, XChSubChart* subChart, const CZTChartAttr& attributes,
                                         CDSize& size, double& scale) {
    return CZTChart::CreateMetafile(to, subChart, false, &attributes, &size, &scale, m_self);
  });
}

bool CDataInterface::CreateSubchartObject(LONGLONG id, CString& path) {
  path = CreateTempFile("ztx");
  std::vector<LONG> fieldIds(m_usedFields.begin(), m_usedFields.end());
  fieldIds.push_back(-1);
  const bool forWord = GetPublishTargetType() == kTargetWord;
  return RenderSubchart(id, path, [&](const CString& to, XChSubChart* subChart, const CZTChartAttr& attributes,
                                      CDSize& size, double& scale) {
    return CZTChart::CreateChartObject(to, subChart, forWord, &attributes, &size, &scale, fieldIds.data(), m_self);
  });
}

bool CDataInterface::RenderSubchart(LONGLONG id, const CString& path, const Rendering& render) {
  XChSubChart* subChart = FindById<XChSubChart>(m_project.get(), id);
  if (!subChart || path.IsEmpty()) return false;
  CZTChartAttr attributes;
  m_job.GetChartAttr(&attributes);
  CDSize size(0, 0);
  double scale = 1.0;
  const bool made = render(path, subChart, attributes, size, scale);
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  m_sizes[id] = {size.cx, size.cy, ObjectId(chart.get()), id, scale};
  return made;
}

bool CDataInterface::CreatePageMetafile(LONGLONG id, CDRect rect, CString& path) {
  path = CreateTempFile(nullptr);
  XChSubChart* subChart = FindById<XChSubChart>(m_project.get(), id);
  return subChart && !path.IsEmpty() && CZTChart::CreateMPMetafile(path, subChart, rect, false);
}

bool CDataInterface::ReadBackground(XChSubChart* subChart, CBackground& background, CString& picturePath,
                                    bool inMode2) {
  CBoxStyle style(CBoxStyle::M_BACKGROUND);
  bool read = false;
  if (inMode2) {
    CProjectMode2 mode(m_project.get());
    read = subChart->GetBoxStyle(style);
  } else {
    read = subChart->GetBoxStyle(style);
    if (style.members == 0) {
      CProjectMode2 mode(m_project.get());
      read = subChart->GetBoxStyle(style);
    }
  }
  background = style.background;
  if (HasPicture(background)) {
    picturePath = CreateTempFile(nullptr);
    if (!picturePath.IsEmpty()) SaveAsBmp(background.picture.get(), picturePath);
  }
  return read;
}

bool CDataInterface::GetSubchartBackground(LONGLONG id, CBackground& background, CString& picturePath) {
  XChSubChart* subChart = FindById<XChSubChart>(m_project.get(), id);
  return subChart && ReadBackground(subChart, background, picturePath, false);
}

bool CDataInterface::GetTemplateBackground(CBackground& background, CString& picturePath) {
  XChSubChart* subChart = m_job.GetFirstSubchart();
  LONGLONG templateId = 0;
  if (!subChart && m_job.GetTemplateSubchartId(templateId)) subChart = FindById<XChSubChart>(m_project.get(), templateId);
  return subChart && ReadBackground(subChart, background, picturePath, true);
}

XChSubTitle* CDataInterface::FindSubTitle(LONGLONG& id, int subTitleId, XPtr<XChSubTitle>& subTitle) {
  if (m_job.GetUseSameHFForAll() && !m_job.GetTemplateSubchartId(id)) return nullptr;
  XChSubChart* subChart = FindById<XChSubChart>(m_project.get(), id);
  if (!subChart || !subChart->GetSubTitle(subTitleId, &subTitle)) return nullptr;
  return subTitle.get();
}

bool CDataInterface::GetHeaderFooterText(LONGLONG id, int subTitleId, CString& text, int pageNumber, int pageCount) {
  XPtr<XChSubTitle> subTitle;
  if (!FindSubTitle(id, subTitleId, subTitle)) return false;
  XVariant value;
  subTitle->GetPlainText(value, false);
  text = value.GetText();
  if (text.IsEmpty()) return true;
  subTitle->GetRichText(value, false);
  text = value.GetText();
  CHFTargetList fields;
  fields.SetDefaultValue(aatPageNumber, Number(pageNumber));
  fields.SetDefaultValue(aatPages, Number(pageCount));
  return fields.DoRTF(text, FindById<XChSubChart>(m_project.get(), id));
}

bool CDataInterface::GetHeaderFooterTags(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) {
  tags.clear();
  XPtr<XChSubTitle> subTitle;
  if (!FindSubTitle(id, subTitleId, subTitle)) return false;
  XVariant value;
  subTitle->GetRichText(value, false);
  CRichHelper::FillHFTagsArray(tags, value.GetText(), FindById<XChSubChart>(m_project.get(), id), GetHFTargetList());
  return true;
}

LONGLONG CDataInterface::ResolveSubchart(LONGLONG id) {
  if (id != -1) return FindById<XChSubChart>(m_project.get(), id) ? id : 0;
  XChSubChart* first = m_job.GetFirstSubchart();
  return first ? ObjectId(first) : 0;
}

bool CDataInterface::GetHeaderFooterTextFor(LONGLONG id, int subTitleId, CString& text, int pageNumber,
                                            int pageCount) {
  const LONGLONG found = ResolveSubchart(id);
  if (!found) return false;
  bool result = false;
  {
    CProjectMode2 mode(m_project.get());
    result = GetHeaderFooterText(found, subTitleId, text, pageNumber, pageCount);
  }
  // Word documents fall back to what the sub-chart itself shows.
  if (GetPublishTargetType() == kTargetWord && (!result || text.IsEmpty()))
    result = GetHeaderFooterText(found, subTitleId, text, pageNumber, pageCount);
  return result;
}

bool CDataInterface::GetHeaderFooterTagsFor(LONGLONG id, int subTitleId, std::vector<CHFTag>& tags) {
  const LONGLONG found = ResolveSubchart(id);
  if (!found) return false;
  bool result = false;
  {
    CProjectMode2 mode(m_project.get());
    result = GetHeaderFooterTags(found, subTitleId, tags);
  }
  if (GetPublishTargetType() == kTargetWord && (!result || tags.empty()))
    result = GetHeaderFooterTags(found, subTitleId, tags);
  return result;
}
