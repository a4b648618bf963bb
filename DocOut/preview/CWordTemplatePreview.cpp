#include "preview/CWordTemplatePreview.h"

#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CTextStyle.h"
#include "platform/FixedText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/ooxml/Media.h"

void CWordTemplatePreview::DrawTitle(CDC* dc, const RECT& drawn, const CDocOut& publisher, const CString& title) {
  if (title.IsEmpty()) return;
  CTextStyle style;
  publisher.Holder()->GetTitleFont(style);
  const docx::CRunFormat format = publisher.TextFormat(style);
  const double scale = (drawn.right - drawn.left) / publisher.Document().page.pageWidth;
  LOGFONT log{};
  SetFixedText(log.lfFaceName, format.face.GetString());
  log.lfHeight = -std::max(1, int(std::lround((format.size > 0 ? format.size : 10) * scale)));
  log.lfWeight = format.bold ? 700 : 400;
  log.lfItalic = format.italic;
  CFont font;
  font.CreateFontIndirect(&log);
  CFont* was = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(format.color.value_or(0));
  // Centred over the body, as the title's heading paragraph stands on the page.
  const CSize size = dc->GetTextExtent(title.GetString(), title.GetLength());
  const int left = drawn.left + int((publisher.BodyLeft() + publisher.BodyWidth() / 2) * scale) - size.cx / 2;
  dc->TextOut(left, drawn.top + int(publisher.BodyTop() * scale), title.GetString(), title.GetLength());
  dc->SelectObject(was);
}

void CWordTemplatePreview::DrawPublishPreview(CDC* dc, const RECT& rect, CDataInterfaceHolder* holder) {
  if (!dc || !holder || !*holder) return;
  if (!m_publisher) m_publisher = std::make_unique<CDocOut>(*holder);
  CDocOut& publisher = *m_publisher;
  publisher.SetupPage();
  publisher.LayoutPage();
  LONGLONG subChart = 0, chart = 0;
  if (!(*holder)->GetFirstPublishedSubchart(subChart, chart)) return;
  CString chartFile;
  (*holder)->CreateSubchartMetafile(subChart, chartFile);
  const docx::CPageSetup& page = publisher.Document().page;
  const RECT drawn = PreviewPageRect(rect, page.pageWidth, page.pageHeight);
  const int width = drawn.right - drawn.left, height = drawn.bottom - drawn.top;
  if (width <= 0 || height <= 0) return;
  dc->FillSolidRect(drawn.left + 6, drawn.top + 6, width, height, kShadow);
  dc->FillSolidRect(drawn.left, drawn.top, width, height, 0xFFFFFF);
  DrawTitle(dc, drawn, publisher, publisher.SubchartTitle(subChart));
  ooxml::CMedia media;
  if (ooxml::ReadMediaFile(ToUtf8(chartFile.GetString()), media) && media.extension == "emf") {
    // The chart as the sub-chart page holds it: scaled to the body, centred below the title.
    const CDSize size = (*holder)->GetSubchartSize(subChart);
    const double body[2] = {publisher.BodyWidth() / 72, publisher.BodyHeight() / 72};
    const double zoom = (*holder)->GetSubchartScale(subChart, body) * 72, scale = width / page.pageWidth;
    const double chartWidth = size.cx * zoom, chartHeight = size.cy * zoom;
    const double left = publisher.BodyLeft() + (publisher.BodyWidth() - chartWidth) / 2;
    const double top = publisher.BodyTop() + publisher.TitleHeight();
    HENHMETAFILE emf = SetEnhMetaFileBits(UINT(media.bytes.size()), reinterpret_cast<const BYTE*>(media.bytes.data()));
    if (emf) {
      Gdiplus::Graphics graphics(dc);
      Gdiplus::Metafile metafile(emf, TRUE);
      graphics.DrawImage(&metafile, Gdiplus::RectF(Gdiplus::REAL(drawn.left + left * scale), Gdiplus::REAL(drawn.top + top * scale),
                                                   Gdiplus::REAL(chartWidth * scale), Gdiplus::REAL(chartHeight * scale)));
    }
  }
  (*holder)->ResetTempFolder();
}
