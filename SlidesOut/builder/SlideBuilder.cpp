// The builder's state, the presentation's set-up and what every kind of slide shares:
// backgrounds, sub-chart page pictures, navigation links and the slide-count fields.
#include <algorithm>
#include <filesystem>

#include "VLZtxx/records/CBackground.h"
#include "builder/CSlideBuilder.h"
#include "SlidesStrings.h"
#include "platform/ooxml/Gradient.h"
#include "vlx/IPublishProgress.h"

using namespace slides;

CSlideBuilder::CSlideBuilder(const CDataInterfaceHolder& holder) : m_data(holder) {
  if (m_data) m_pLocal = m_data->GetLocalProgress();
  m_measure.CreateCompatibleDC(nullptr);
}

CSlideBuilder::~CSlideBuilder() = default;

IGlobalProgress* CSlideBuilder::global() const { return m_data ? m_data->GetGlobalProgress() : nullptr; }

void CSlideBuilder::message(const CString& text) const {
  if (IGlobalProgress* progress = global()) progress->AddMessage(text.GetString());
}

void CSlideBuilder::localRange(int upper) const {
  if (m_pLocal) m_pLocal->SetRange(0, upper, 1);
}

void CSlideBuilder::localText(const CString& text) const {
  if (m_pLocal) m_pLocal->SetText(text.GetString());
}

void CSlideBuilder::localStep() const {
  if (m_pLocal) m_pLocal->Step();
}

void CSlideBuilder::readOutputPath() {
  m_data->GetOutputPath(m_outputPath);
  const int dot = m_outputPath.ReverseFind(u'.');
  const int slash = std::max(m_outputPath.ReverseFind(u'/'), m_outputPath.ReverseFind(u'\\'));
  if (dot <= slash) return;
  CString extension = m_outputPath.Mid(dot);
  extension.MakeLower();
  // No binary presentation is written: the Open XML file goes beside the path asked for.
  if (extension == CString(u".ppt")) {
    m_outputPath += u"x";
    message(SlidesString(IDS_PPT_WRITTEN_AS_PPTX, m_outputPath));
  }
}

void CSlideBuilder::applyTemplate(const CString& path) {
  CString extension = path.Mid(std::max(0, path.ReverseFind(u'.')));
  extension.MakeLower();
  if (extension == CString(u".pot") || extension == CString(u".ppt")) {
    message(SlidesString(IDS_PPT_BINARY_TEMPLATE, path));
    return;
  }
  auto design = std::make_unique<CTemplatePackage>();
  std::string error;
  if (!design->Open(path, error)) {
    message(SlidesString(IDS_PPT_TEMPLATE_FAILED, path) + u": " + FromUtf8(error));
    return;
  }
  m_pres->slideWidth = design->SlideWidth();
  m_pres->slideHeight = design->SlideHeight();
  m_design = std::move(design);
  m_bTemplate = true;
}

bool CSlideBuilder::SetUp() {
  if (!m_data) return false;
  readOutputPath();
  m_nContentsRuns = 1;
  m_contentsRuns.clear();
  m_contentsRuns.resize(size_t(m_nContentsRuns));
  m_own = std::make_unique<CPresentation>();
  m_pres = m_own.get();
  CString path;
  if (m_data->GetPptTemplatePath(path) && !path.IsEmpty()) applyTemplate(path);
  // The orientation turns the slide; its size stays.
  const bool landscape = m_data->IsLandscape();
  const double longer = std::max(m_pres->slideWidth, m_pres->slideHeight);
  const double shorter = std::min(m_pres->slideWidth, m_pres->slideHeight);
  m_pres->landscape = landscape;
  m_pres->slideWidth = landscape ? longer : shorter;
  m_pres->slideHeight = landscape ? shorter : longer;
  ReadSlideSize();
  return true;
}

void CSlideBuilder::AttachPresentation(CPresentation* presentation) {
  m_pLocal = nullptr;
  m_pres = presentation;
  ReadSlideSize();
  m_fHeaderBottom = m_fFooterTop = 0;
  m_nContentsRuns = 1;
  m_contentsRuns.clear();
  m_contentsRuns.resize(1);
  m_bTemplate = false;
}

void CSlideBuilder::ReadSlideSize() {
  m_nSlideHeight = int(m_pres->slideHeight);
  m_nSlideWidth = int(m_pres->slideWidth);
}

bool CSlideBuilder::QueueSubchart(LONGLONG subChart, LONGLONG chart, const CString& text) {
  m_queue.push_back({chart, subChart, text});
  return true;
}

CSlide* CSlideBuilder::addSlide(int layout) { return m_pres->AddSlide(layout); }

bool CSlideBuilder::ApplyBackground(CSlide* slide, const LONGLONG* subChart) {
  CBackground background;
  CString picture;
  if (subChart) m_data->GetSubchartBackground(*subChart, background, picture);
  else m_data->GetTemplateBackground(background, picture);
  CSlideBackground& fill = slide->background;
  switch (background.style) {
    case CBackground::STYLE_NONE:
    case CBackground::STYLE_SIMPLE:
      fill.kind = CSlideBackground::kSolid;
      fill.first = background.style == CBackground::STYLE_NONE || background.color == CBackground::kNoColor
                       ? CBackground::kWhite
                       : background.color & 0xFFFFFF;
      break;
    case CBackground::STYLE_GRADIENT: {
      const int style = ooxml::GradientStyleFromCode(background.gradStyle);
      const int variant = ooxml::GradientVariant(style, background.gradVar);
      fill.kind = CSlideBackground::kMaster;
      if (background.gradType != 0x8000 && background.gradType != 0) break;
      fill.kind = CSlideBackground::kGradient;
      fill.gradientStyle = style;
      fill.first = background.color & 0xFFFFFF;
      fill.second = background.gradColor2 & 0xFFFFFF;
      fill.twoColours = background.gradType == 0x8000;
      fill.variant = fill.twoColours ? (variant >= 0 && variant <= 3 ? variant + 1 : 1) : variant + 1;
      fill.degree = ((background.gradColor2 >> 16) & 0xFF) / 255.0;
      break;
    }
    case CBackground::STYLE_TEXTURE:
    case CBackground::STYLE_PICTURE:
      if (picture.IsEmpty()) break;
      fill.media = m_pres->AddMediaFile(picture);
      if (fill.media >= 0)
        fill.kind = background.style == CBackground::STYLE_TEXTURE ? CSlideBackground::kTexture : CSlideBackground::kPicture;
      break;
    default: break;
  }
  return true;
}

bool CSlideBuilder::AddSubchartPicture(CSlide* slide, LONGLONG toDraw, LONGLONG toRecord) {
  if (std::find(m_pictured.begin(), m_pictured.end(), toRecord) == m_pictured.end()) m_pictured.push_back(toRecord);
  const CDRect page(0, 0, m_nSlideWidth / 72.0, m_nSlideHeight / 72.0);
  if (!m_data->CreatePageMetafile(toDraw, page, m_picturePath)) return false;
  if (m_picturePath.IsEmpty()) return true;
  const int media = m_pres->AddMediaFile(m_picturePath);
  if (media < 0) return false;
  CShape* shape = slide->Add(CShape::kPicture, 0, 0, m_nSlideWidth, m_nSlideHeight);
  shape->media = media;
  return true;
}

CHyperlink* CSlideBuilder::AddNavigationLink(CSlide* slide, float left, float top, bool toContents) {
  CShape* box = slide->Add(CShape::kText, left, top, 100, 50);
  CTextSpan run;
  run.text = SlidesString(toContents ? IDS_PPT_CONTENTS_LINK : IDS_PPT_INDEX_LINK);
  run.font.size = 10;
  run.font.underline = true;
  run.font.color = 0x640A0A;
  box->text.runs.push_back(run);
  box->height = BoundHeight(box);
  return &box->click;
}

void CSlideBuilder::FillPageCountFields() {
  const CString count = FromUtf8(std::to_string(m_pres->Count()));
  for (auto& field : m_pageCountFields) {
    if (field.run >= field.shape->text.runs.size()) continue;
    CTextSpan& run = field.shape->text.runs[field.run];
    run.text = count;
    if (m_bTemplate) run.font.size = 12;
    if (field.setAlign) field.shape->text.align = field.align;
  }
}

void CSlideBuilder::ReportComError(uint32_t code, const CString& meaning, const CString& description) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", code);
  CString text = SlidesString(IDS_PPT_ERROR);
  text.Replace(u"%08lx", FromUtf8(hex).GetString());
  for (const CString& part : {meaning, CString(u"SlidesOut"), description}) {
    const int at = text.Find(u"%s");
    if (at >= 0) text = text.Left(at) + part + text.Mid(at + 2);
  }
  message(text);
}
