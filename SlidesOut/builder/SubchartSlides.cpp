// The slide of one sub-chart: titles, headers and footers, the chart's picture, the clickable
// areas over its links, and the navigation links to the contents and the index.
#include <algorithm>
#include <cstdlib>

#include "builder/CSlideBuilder.h"
#include "SlidesStrings.h"
#include "ZTChart/text/HyperLinks.h"
#include "ZTChart/text/PublishedLinks.h"
#include "platform/AtomicFile.h"
#include "platform/ByteIO.h"
#include "platform/gdi/EmfPlayer.h"

using namespace slides;

namespace {

constexpr uint32_t kEmrGdiComment = 70;
constexpr size_t kMaxMetafileSize = size_t(256) << 20;

}  // namespace

std::string CSlideBuilder::LinkAddress(const CString& target) {
  const int at = target.Find(u'@');
  CString text = target;
  if (at > 0 && target.Left(7) != CString(u"mailto:")) text = u"mailto:" + target;
  else if (at <= 0 && target.Left(4) == CString(u"www.")) text = u"http://" + target;
  // A slide follows what published pages and PDF files follow, and nothing else.
  switch (PublishedLinkKind(text.str())) {
    case EPublishedLink::Address:
    case EPublishedLink::File: return ToUtf8(text.GetString());
    case EPublishedLink::Mail: return "mailto:" + ToUtf8(text.GetString());
    case EPublishedLink::None: break;
  }
  return {};
}

void CSlideBuilder::addPictureLinks(CSlide* slide, const CShape& picture, const CString& metafile) {
  std::vector<uint8_t> bytes;
  std::vector<CEmfPlayer::Record> records;
  if (!CAtomicFile::Read(ToUtf8(metafile.GetString()), bytes, kMaxMetafileSize) || bytes.size() < 24 ||
      !CEmfPlayer::Records(bytes.data(), bytes.size(), records))
    return;
  CByteReader header(bytes.data(), bytes.size());
  int32_t bounds[4] = {};
  header.Skip(8);
  for (int32_t& edge : bounds) header.I32(edge);
  const double dpi = std::max(1, m_measure.GetDeviceCaps(LOGPIXELSY));
  const double left = bounds[0] / dpi, top = bounds[1] / dpi, right = bounds[2] / dpi, bottom = bounds[3] / dpi;
  if (right <= left || bottom <= top) return;
  IHLinkFactory* factory = g_fnCreateIHLinkFactory();
  for (const auto& record : records) {
    if (record.type != kEmrGdiComment || record.size < 12) continue;
    CByteReader body(bytes.data() + record.offset + 8, record.size - 8);
    uint32_t size = 0;
    if (!body.U32(size) || size == 0 || size > record.size - 12) continue;
    IXHLink* link = factory->CreateLink(size, bytes.data() + record.offset + 12);
    if (!link) continue;
    const CDRect* area = link->GetRect();
    if (area) {
      const double x1 = (area->left - left) * picture.width / (right - left);
      const double y1 = (area->top - top) * picture.height / (bottom - top);
      const double x2 = (area->right - left) * picture.width / (right - left);
      const double y2 = (area->bottom - top) * picture.height / (bottom - top);
      CShape* shape = slide->Add(CShape::kRectangle, picture.left + x1, picture.top + y1, x2 - x1, y2 - y1);
      CString argument;
      if (link->GetLinkClass() == 1 && link->GetKind(argument) == hlkSubChart) {
        // An id that is no number waits for the sub-chart 0, which has no slide.
        m_pendingLinks.push_back({&shape->click, std::strtoll(ToUtf8(argument.GetString()).c_str(), nullptr, 10)});
      } else {
        shape->click.address = LinkAddress(link->GetTarget() ? CString(link->GetTarget()) : CString());
      }
    }
    link->Release();
  }
  factory->Release();
}

int CSlideBuilder::AddSubchartSlide(LONGLONG subChart, LONGLONG chart) {
  (void)chart;
  m_bInSubchart = true;
  const bool pictureMode = m_data->IsEmbeddedTypeZero();
  if (!pictureMode && !m_objectsNoted) {
    m_objectsNoted = true;
    message(SlidesString(IDS_PPT_NO_CHART_OBJECTS));
  }
  CString path;
  m_data->CreateSubchartMetafile(subChart, path);
  const CDSize size = m_data->GetSubchartSize(subChart);
  const CMargins kept = m_margins;
  CPubMargins margins;
  if (m_data->GetMargins(margins))
    m_margins = {margins.top * 72, margins.bottom * 72, margins.left * 72, margins.right * 72};
  std::vector<STextPart> own, page;
  m_data->GetHeaderFooterTags(subChart, 0, own);
  m_data->GetHeaderFooterTagsFor(subChart, 0, page);
  const bool titled = !own.empty() || !page.empty();
  CString name;
  m_data->GetSubchartDisplayName(subChart, name);
  localRange(1);
  localText(SlidesString(IDS_PPT_ADDING_SLIDE, name));

  CSlide* slide = addSlide(titled ? 11 : 12);
  AddSubchartPicture(slide, subChart, subChart);
  CShape* title = nullptr;
  if (titled) {
    // The title comes above the page picture.
    slide->Delete(slide->Title());
    title = slide->Add(CShape::kText, 0, 0, m_nSlideWidth, m_nSlideHeight / 6);
    title->placeholder = CShape::kTitle;
  }
  const int index = m_pres->SlideIndex(slide);
  m_subchartSlides.emplace(subChart, index);
  if (!m_bTemplate) ApplyBackground(slide, &subChart);
  bool header = false, footer = false;
  AddHeaderFooter(slide, subChart, header, footer);
  const double topArea = header ? m_fHeaderBottom : 0, bottomArea = footer ? m_fFooterTop : 0;
  double titleBottom = int(m_margins.top) + topArea + 10;
  if (title) {
    title->left = m_margins.left;
    title->width = m_nSlideWidth - m_margins.left - m_margins.right;
    title->text.wordWrap = true;
    m_bBandAlign = true;
    const CTextStyle style = defaultStyle();
    FillShapeText(CString(), title, m_bTemplate ? nullptr : &style, true, kAlignCentre, own.empty() ? &page : &own);
    title->top = topArea;
    titleBottom = title->top + title->height + 10;
    if (!own.empty() && !page.empty()) {
      CShape* second = slide->Add(CShape::kText, title->left, title->top, title->width, title->height);
      FillShapeText(CString(), second, m_bTemplate ? nullptr : &style, true, kAlignCentre, &page);
    }
    m_bBandAlign = false;
  }
  const double width = m_nSlideWidth - m_margins.left - int(m_margins.right);
  double height = m_nSlideHeight - titleBottom - int(m_margins.bottom) - bottomArea - 20;
  if (height <= 0) height = 200;
  localStep();

  const int media = path.IsEmpty() ? -1 : m_pres->AddMediaFile(path);
  if (media >= 0) {
    CShape* chartShape = slide->Add(CShape::kPicture, 50, titleBottom, size.cx, size.cy);
    chartShape->media = media;
    const double page[2] = {width / 72, height / 72};
    const double zoom = m_data->GetSubchartScale(subChart, page);
    const double newWidth = zoom * 72 * size.cx;
    const double newHeight = chartShape->width > 0 ? newWidth * (chartShape->height / chartShape->width) : 0;
    chartShape->left = (m_nSlideWidth - newWidth) / 2;
    chartShape->top = (m_nSlideHeight - newHeight) / 2;
    if (titleBottom > chartShape->top && int(newHeight) + int(titleBottom) < m_nSlideHeight - 10) chartShape->top = titleBottom;
    chartShape->height = newHeight;
    chartShape->width = newWidth;
    if (pictureMode) addPictureLinks(slide, *chartShape, path);
  } else if (!path.IsEmpty()) {
    ReportComError(0x80004005, u"Unspecified error", u"The picture of the sub-chart cannot be read: " + path);
  }

  const float y = float(m_nSlideHeight - m_margins.bottom - 20);
  SHyperToContents links{index, nullptr, nullptr};
  if (m_data->IsContentsIncluded() && m_data->GetLinkToContents()) links.contents = AddNavigationLink(slide, 0, y, true);
  if (m_data->IsIndexIncluded() && m_data->GetLinkToIndex())
    links.index = AddNavigationLink(slide, float(m_nSlideWidth - 40), y, false);
  m_navLinks.push_back(links);
  m_margins = kept;
  m_bInSubchart = false;
  return slide->id;
}

bool CSlideBuilder::AddHeaderFooter(CSlide* slide, LONGLONG subChart, bool& hasHeader, bool& hasFooter) {
  m_bClampTemplateFont = true;
  std::vector<STextPart> own[7], page[7];
  int headers = 0, footers = 0;
  for (int position = 1; position <= 6; ++position) {
    m_data->GetHeaderFooterTags(subChart, position, own[position]);
    m_data->GetHeaderFooterTagsFor(subChart, position, page[position]);
    if (own[position].empty() && page[position].empty()) continue;
    (position <= 3 ? headers : footers)++;
  }
  hasHeader = headers > 0;
  hasFooter = footers > 0;
  m_nHeaderParts = headers;
  m_nFooterParts = footers;
  const int left = int(m_margins.left), top = int(m_margins.top), bottom = int(m_margins.bottom);
  const int usable = m_nSlideWidth - int(m_margins.right) - left;
  const int headerUnit = headers > 1 ? usable / 4 : usable, footerUnit = footers > 1 ? usable / 4 : usable;
  m_fHeaderBottom = m_fFooterTop = 0;
  CTextStyle style = defaultStyle();
  if (m_bTemplate) ReadTemplateBodyFont(slide, &style);
  for (int position = 1; position <= 6; ++position) {
    const bool isHeader = position <= 3;
    const int count = isHeader ? headers : footers, unit = isHeader ? headerUnit : footerUnit;
    const int column = (position - 1) % 3;
    const int x = count > 1 ? left + (column == 1 ? unit : column == 2 ? 3 * unit : 0) : left;
    const int y = isHeader ? top : m_nSlideHeight - bottom;
    const int width = column == 1 && count > 1 ? 2 * unit : unit;
    const int align = column == 0 ? kAlignLeft : column == 1 ? kAlignCentre : kAlignRight;
    if (own[position].empty() && page[position].empty()) continue;
    m_nHeaderParts = isHeader ? headers : -1;
    m_nFooterParts = isHeader ? -1 : footers;
    for (const auto* parts : {&own[position], &page[position]}) {
      if (parts->empty()) continue;
      CShape* box = slide->Add(CShape::kText, x, y, width, m_nSlideHeight / 6);
      FillShapeText(CString(), box, &style, true, align, parts);
      if (!isHeader && box->top + box->height > m_nSlideHeight - m_margins.bottom)
        box->top = int(m_nSlideHeight - m_margins.bottom) - box->height;
      if (isHeader) m_fHeaderBottom = std::max(m_fHeaderBottom, float(box->top + box->height));
      else m_fFooterTop = std::max(m_fFooterTop, float(box->height));
    }
  }
  m_bClampTemplateFont = false;
  return true;
}
