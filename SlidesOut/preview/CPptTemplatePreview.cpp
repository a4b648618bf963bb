#include "preview/CPptTemplatePreview.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "builder/CSlideBuilder.h"
#include "platform/FixedText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"

using namespace slides;

namespace {

constexpr const char16_t* kBodyLines[] = {
    u"Delor sit amet consectetuer adipiscing elit sed diam\r\n",
    u"Nonummy nibh euismod\r\n",
    u"Tincidunt ut\r\n",
    u"Laoreet dolore\r\n",
    u"Magna aliquam\r\n",
    u"Exerci tation ullamcorper suscipit lobortis nisl ut aliquip ex ea com",
};

}  // namespace

CPptTemplatePreview::CPptTemplatePreview() { BuildPreviewPresentation(); }

CPptTemplatePreview::~CPptTemplatePreview() = default;

void CPptTemplatePreview::Release() { delete this; }

void CPptTemplatePreview::BuildPreviewPresentation() {
  m_applied = false;
  m_design.reset();
  m_presentation = std::make_unique<CPresentation>();
  m_textSlide = m_presentation->AddSlide(2);
  m_titleSlide = m_presentation->AddSlide(1);
  m_textSlide->Title()->text.SetText(u"Lorem Ipsum");
  CString body;
  for (const char16_t* line : kBodyLines) body += line;
  m_textSlide->Placeholder(2)->text.SetText(body);
  m_titleSlide->Title()->text.SetText(u"Title");
}

bool CPptTemplatePreview::SetTemplate(const WCHAR* path) {
  if (!path || !*path) return false;
  auto design = std::make_unique<CTemplatePackage>();
  std::string error;
  if (!design->Open(path, error)) return false;
  m_presentation->slideWidth = design->SlideWidth();
  m_presentation->slideHeight = design->SlideHeight();
  m_design = std::move(design);
  m_applied = true;
  return true;
}

void CPptTemplatePreview::DrawTemplate(CDC* dc, const RECT& rect) { DrawSlide(dc, rect, m_textSlide); }

void CPptTemplatePreview::SetOrientation(bool landscape) {
  CPresentation& p = *m_presentation;
  const double longer = std::max(p.slideWidth, p.slideHeight), shorter = std::min(p.slideWidth, p.slideHeight);
  p.landscape = landscape;
  p.slideWidth = landscape ? longer : shorter;
  p.slideHeight = landscape ? shorter : longer;
}

void CPptTemplatePreview::DrawTitleSlide(CDC* dc, const RECT& rect, const WCHAR* title, bool landscape) {
  const bool kept = m_presentation->landscape;
  SetOrientation(landscape);
  m_titleSlide->Title()->text.SetText(title ? title : u"");
  DrawSlide(dc, rect, m_titleSlide);
  SetOrientation(kept);
}

void CPptTemplatePreview::DrawPublishPreview(CDC* dc, const RECT& rect, CDataInterfaceHolder* holder) {
  if (!holder || !*holder) return;
  CString path;
  (*holder)->GetPptTemplatePath(path);
  if (path.IsEmpty() && m_applied) BuildPreviewPresentation();
  CSlideBuilder builder(*holder);
  LONGLONG subChart = 0, chart = 0;
  if (!(*holder)->GetFirstPublishedSubchart(subChart, chart)) return;
  const bool applied = SetTemplate(path.GetString());
  // The slide is laid out on the job's orientation: the model does not rescale what it holds.
  const bool kept = m_presentation->landscape;
  SetOrientation((*holder)->IsLandscape());
  builder.AttachPresentation(m_presentation.get());
  builder.SetTemplateApplied(applied);
  const bool picture = (*holder)->SetEmbeddedTypeZero(true);
  const int id = builder.AddSubchartSlide(subChart, chart);
  (*holder)->SetEmbeddedTypeZero(picture);
  if (CSlide* slide = m_presentation->FindBySlideID(id)) {
    DrawSlide(dc, rect, slide);
    m_presentation->DeleteSlide(slide);
  }
  SetOrientation(kept);
  (*holder)->ResetTempFolder();
}

void CPptTemplatePreview::DrawSlide(CDC* dc, const RECT& rect, const CSlide* slide) {
  if (!dc || !slide) return;
  const CPresentation& p = *m_presentation;
  const RECT picture = PreviewPageRect(rect, p.slideWidth, p.slideHeight);
  const int width = picture.right - picture.left, height = picture.bottom - picture.top;
  if (width <= 0 || height <= 0) return;
  dc->FillSolidRect(picture.left + 6, picture.top + 6, width, height, 0);
  COLORREF background = m_design && m_design->HasBackgroundColour() ? m_design->BackgroundColour() : 0xFFFFFF;
  if (slide->background.kind == CSlideBackground::kSolid) background = slide->background.first;
  dc->FillSolidRect(picture.left, picture.top, width, height, background);
  const double scale = width / p.slideWidth;
  Gdiplus::Graphics graphics(dc);
  for (const auto& shape : slide->shapes) {
    if (!shape->visible) continue;
    const int left = picture.left + int(shape->left * scale), top = picture.top + int(shape->top * scale);
    if (shape->kind == CShape::kPicture && shape->media >= 0) {
      const CMedia& media = p.Media()[size_t(shape->media)];
      if (media.extension != "emf") continue;
      HENHMETAFILE emf = SetEnhMetaFileBits(UINT(media.bytes.size()), reinterpret_cast<const BYTE*>(media.bytes.data()));
      if (!emf) continue;
      Gdiplus::Metafile metafile(emf, TRUE);
      graphics.DrawImage(&metafile, Gdiplus::RectF(Gdiplus::REAL(left), Gdiplus::REAL(top),
                                                   Gdiplus::REAL(shape->width * scale), Gdiplus::REAL(shape->height * scale)));
      continue;
    }
    const CString text = shape->text.Text();
    if (shape->kind != CShape::kText || text.IsEmpty()) continue;
    const CFontFormat& font = shape->text.runs.front().font;
    const bool title = shape->placeholder == CShape::kTitle || shape->placeholder == CShape::kCentreTitle;
    LOGFONT log{};
    CString face = font.face ? *font.face : CString(u"Arial");
    if (!font.face && m_design) face = title ? m_design->TitleFace() : m_design->BodyFace();
    SetFixedText(log.lfFaceName, face.GetString());
    log.lfHeight = -std::max(1, int(std::lround((font.size > 0 ? font.size : title ? 44 : 18) * scale)));
    log.lfWeight = font.bold.value_or(false) ? 700 : 400;
    CFont made;
    made.CreateFontIndirect(&log);
    CFont* old = dc->SelectObject(&made);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(font.color.value_or(0));
    int y = top;
    CString line;
    for (int i = 0; i <= text.GetLength(); ++i) {
      if (i < text.GetLength() && text[i] != u'\r' && text[i] != u'\n') {
        line += text[i];
        continue;
      }
      if (i < text.GetLength() && text[i] == u'\r' && i + 1 < text.GetLength() && text[i + 1] == u'\n') ++i;
      const CSize size = dc->GetTextExtent(line.GetString(), line.GetLength());
      int x = left;
      const int box = int(shape->width * scale);
      if (shape->text.align == kAlignCentre || (title && shape->text.align == kAlignNone)) x = left + (box - size.cx) / 2;
      if (shape->text.align == kAlignRight) x = left + box - size.cx;
      dc->TextOut(x, y, line.GetString(), line.GetLength());
      y += size.cy;
      line.Empty();
    }
    dc->SelectObject(old);
  }
}
