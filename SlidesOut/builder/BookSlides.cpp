// The cover, contents and index slides.
#include <algorithm>
#include <cmath>

#include "builder/CSlideBuilder.h"
#include "SlidesStrings.h"
#include "platform/FixedText.h"

using namespace slides;

namespace {

CTextStyle Arial(int points) {
  CTextStyle style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -points;
  style.font.lfWeight = 400;
  return style;
}

int Points(const LOGFONT& font) { return std::abs(int(font.lfHeight)); }

CString Decimal(int number) { return FromUtf8(std::to_string(number)); }

}  // namespace

CTextStyle CSlideBuilder::contentsStyle(bool deep) const {
  CTextStyle style = Arial(20);
  if (deep ? !m_data->GetContents2Font(style) : !m_data->GetContents1Font(style)) style = Arial(20);
  return style;
}

CTextStyle CSlideBuilder::titleStyle() const {
  CTextStyle style = Arial(36);
  if (!m_data->GetTitleFont(style)) style = Arial(36);
  return style;
}

CTextStyle CSlideBuilder::defaultStyle() const { return Arial(18); }

bool CSlideBuilder::AddCoverSlide() {
  CString title;
  m_data->GetCoverPageText(title);
  CTextStyle style = Arial(72);
  if (!m_data->GetCoverPageFont(style)) style = Arial(72);
  localRange(1);
  localText(SlidesString(IDS_PPT_ADDING_SLIDE, title));
  CSlide* slide = addSlide(1);
  if (m_bTemplate) ReadTemplateBodyFont(slide, &style);
  m_nCoverSlide = m_pres->SlideIndex(slide);
  CShape* shape = slide->Title();
  slide->Delete(slide->Placeholder(2));
  if (!m_bTemplate) ApplyBackground(slide, nullptr);
  localStep();
  int height = m_nSlideHeight;
  const bool cut = FitTextInBox(style.font, title, m_nSlideWidth, height);
  if (cut) {
    shape->width = m_nSlideWidth;
    shape->height = m_nSlideHeight;
  } else {
    shape->left = 0;
    shape->width = m_nSlideWidth;
    shape->height = m_nSlideHeight - 0.5 * (m_nSlideHeight - height);
  }
  FillShapeText(title, shape, m_bTemplate ? nullptr : &style, true, kAlignCentre, nullptr);
  shape->height = BoundHeight(shape);
  shape->top = m_nSlideHeight / 2 - shape->height * 0.5;
  return true;
}

bool CSlideBuilder::AddContentsSlides(int first) {
  CTextStyle contents = contentsStyle(false), sub = contentsStyle(true);
  const CTextStyle title = titleStyle();
  const int count = m_data->GetContentsCount();
  const int levels = std::max(1, m_data->GetMaxContentsLevel());
  CString heading;
  m_data->GetContentsTitle(heading);
  const int right = int(m_margins.right), left = int(m_margins.left);
  if (first == 0) {
    ++m_contentsRun;
    if (size_t(m_contentsRun) >= m_contentsRuns.size()) m_contentsRuns.resize(size_t(m_contentsRun) + 1);
    m_contentsRuns[size_t(m_contentsRun)] = std::make_unique<std::vector<SContentsEntry>>(size_t(std::max(0, count)));
    if (m_pLevelX.empty()) {
      const int limit = 2 * (m_nSlideWidth - right - left) / 3, step = limit / 20;
      for (int level = 1; level <= levels; ++level) m_pLevelX.push_back(std::min(left + (level - 1) * step, limit));
    }
    m_groupStart = true;
    localRange(count);
    localText(SlidesString(IDS_PPT_ADDING_SLIDE, heading));
  }
  auto& table = *m_contentsRuns[size_t(m_contentsRun)];
  CSlide* slide = addSlide(3);
  m_nBatchFirst = slide->ShapeCount();
  CShape* holder = slide->Placeholder(2);
  slide->Placeholder(3)->visible = false;
  LOGFONT fontA = contents.font, fontB = sub.font;
  if (m_bTemplate) {
    ReadTemplateBodyFont(slide, &contents);
    fontA = fontB = contents.font;
  } else {
    ApplyBackground(slide, nullptr);
  }
  if (first != 0) heading += SlidesString(IDS_PPT_CONTINUED);
  else m_nFirstContentsSlide = m_pres->SlideIndex(slide);
  CShape* titleShape = slide->Title();
  titleShape->text.wordWrap = true;
  titleShape->top = m_margins.top;
  FillShapeText(heading, titleShape, m_bTemplate ? nullptr : &title, true, kAlignCentre, nullptr);

  auto close = [&] {
    m_nBatchLast = slide->ShapeCount();
    FormatShapeBatch(slide, &contents);
  };
  double gap = 10;
  bool placed = false, labelled = false;
  for (int i = first; i < count; ++i) {
    if (i == first) gap += 20;
    const double y = titleShape->top + titleShape->height + gap * 0.75;
    CString text;
    m_data->GetContentsItemText(i, text);
    text.Replace(u"\r", u" ");
    text.Replace(u"\n", u"");
    const int kind = m_data->GetContentsItemType(i);
    SContentsEntry& entry = table[size_t(i)];
    m_data->GetContentsItemSubcharts(i, entry.subCharts);
    int level = 1;
    if (!m_data->GetContentsItemLevel(i, level)) level = 1;
    entry.groupStart = m_groupStart;
    if (kind != 1 && kind != 6 && labelled && !m_groupStart) {
      holder->visible = false;
      m_groupStart = true;
      close();
      return AddContentsSlides(i);
    }
    const LOGFONT& font = level > 2 ? fontB : fontA;
    const CExtent measured = MeasureLines(font, text);
    const int x = m_pLevelX[size_t(std::clamp(level, 1, int(m_pLevelX.size())) - 1)];
    const int edge = m_nSlideWidth - (Points(fontB) * 3) / 2 - right;
    const double margin = std::max(1.5 * Points(fontA), 1.5 * Points(fontB));
    gap += measured.cy;
    if (!(y < m_nSlideHeight - m_margins.bottom - margin) && placed) {
      holder->visible = false;
      m_groupStart = false;
      close();
      return AddContentsSlides(i);
    }
    CShape* label = slide->Add(CShape::kText, x, y, edge - x, measured.cy);
    placed = true;
    localStep();
    holder->text.SetText(holder->text.Text() + text + u"\r\n");
    holder->visible = false;
    FitEntryText(font, text, int(label->width - 2 * CTextFrame::kInsetX), kind == 2 ? CString() : CString(u"-"));
    labelled = true;
    ApplyTextStyle(label, text, nullptr, true, kAlignRight, true);
    if (kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 6) {
      entry.label = label;
      entry.slideId = slide->id;
      entry.deepLevel = level > 2;
      entry.kind = kind;
    }
  }
  close();
  return true;
}

void CSlideBuilder::AddIndexSlides() {
  const int total = m_data->GetIndexRecordsCount();
  const int columns = m_data->GetIndexColumnsCount();
  localRange(total);
  for (int next = 0; total > 0;) {
    AddIndexSlide(next, total, columns);
    if (next == 0 || next >= total) break;
  }
}

namespace {

CTextStyle IndexStyle(IZTPubAdvancedDataInterface* data) {
  CTextStyle style = Arial(12);
  if (!data->GetIndexFont(style)) style = Arial(12);
  return style;
}

}  // namespace

void CSlideBuilder::AddIndexSlide(int& next, int total, int columns) {
  m_nEntryShapes = 0;
  m_linkShapes.clear();
  CSlide* slide = addSlide(2);
  if (next == 0) {
    m_nFirstIndexSlide = m_pres->SlideIndex(slide);
    if (m_data->GetLinkToIndex())
      for (auto& link : m_navLinks)
        if (link.index) link.index->slideIndex = m_nFirstIndexSlide;
  }
  CShape* holder = slide->Placeholder(2);
  CShape* titleShape = slide->Title();
  CString title;
  m_data->GetIndexTitle(title);
  localText(SlidesString(IDS_PPT_ADDING_SLIDE, title));
  if (!m_bTemplate) ApplyBackground(slide, nullptr);
  if (next != 0) title += SlidesString(IDS_PPT_CONTINUED);
  const CTextStyle heading = titleStyle();
  FillShapeText(title, titleShape, m_bTemplate ? nullptr : &heading, true, kAlignCentre, nullptr);
  CTextStyle style = IndexStyle(m_data.Get());
  const int height = Points(style.font);
  const int top = int(titleShape->top) + int(titleShape->height) + int(m_margins.top);
  const int limit = int(m_nSlideHeight - m_margins.bottom - height);
  const bool downOver = m_data->IsOrderDownOver();
  int y = top, column = 0;
  bool full = false;
  while (next < total && !full) {
    const int rowHeight = AddIndexRow(next, y, slide, column);
    CString text;
    std::vector<LONGLONG> ids;
    m_data->GetIndexText(next, text, ids, true);
    ++next;
    const int second = columns == 3 ? 2 : 1;
    if (downOver) {
      y += rowHeight;
      if (y >= limit) {
        if (columns == 2 || columns == 3) {
          if (column == 0) column = second, y = top;
          else if (column == 2) column = 1, y = top;
          else full = true;
        } else {
          full = true;
        }
      }
    } else {
      if (columns == 2 || columns == 3) {
        if (column == 0) column = second;
        else if (column == 2) column = 1;
        else column = 0, y += rowHeight;
      } else {
        y += rowHeight;
      }
      full = y >= limit;
    }
    if (!full) holder->text.SetText(holder->text.Text() + text + u"\r\n");
  }
  if (m_bTemplate && m_nEntryShapes > 0) {
    ReadTemplateBodyFont(slide, &style);
    style.font.lfHeight = -10;
  }
  if (total > 0) {
    FormatEntryShapes(slide, &style, nullptr);
    ColourLinkShapes(slide, nullptr);
  }
  holder->visible = false;
}

int CSlideBuilder::AddIndexRow(int next, int top, CSlide* slide, int column) {
  const int left = int(m_margins.left), right = int(m_margins.right);
  const int columns = m_data->GetIndexColumnsCount();
  const int usable = m_nSlideWidth - right - left;
  const int width = columns == 1 ? usable : columns == 2 ? usable / 2 : columns == 3 ? usable / 3 : 0;
  int x = left;
  if (column == 1) x = columns == 3 ? 2 * m_nSlideWidth / 3 : m_nSlideWidth / 2;
  if (column == 2) x = m_nSlideWidth / 3;
  const int height = Points(IndexStyle(m_data.Get()).font);
  return AddIndexEntry(next, slide, x, top, width, 2 * height, nullptr, nullptr);
}

int CSlideBuilder::AddIndexEntry(int entry, CSlide* slide, int x, int y, int width, int boxHeight, int* count,
                                 std::vector<int>* list) {
  int& shapes = count ? *count : m_nEntryShapes;
  std::vector<int>& links = list ? *list : m_linkShapes;
  const CTextStyle style = IndexStyle(m_data.Get());
  CShape* box = slide->Add(CShape::kText, x, y, width, boxHeight);
  ++shapes;
  localStep();
  CString text;
  std::vector<LONGLONG> ids;
  m_data->GetIndexText(entry, text, ids, false);
  localText(text);
  int used = 0, numbersLeft = 0;
  const int numberWidth = MeasureLines(style.font, u"11").cx + 5;
  // A sub-chart that was not published has no slide to name.
  std::vector<int> slides;
  for (LONGLONG id : ids)
    if (const auto found = m_subchartSlides.find(id); found != m_subchartSlides.end()) slides.push_back(found->second);
  for (size_t i = slides.size(); i-- > 0;) {
    used += numberWidth;
    if (used > 2 * width / 3) break;
    numbersLeft = x + width - 10 - used;
    CShape* number = slide->Add(CShape::kText, numbersLeft, y, numberWidth, boxHeight);
    ApplyTextStyle(number, Decimal(slides[i]) + (i + 1 == slides.size() ? u"" : u", "), nullptr, true, kAlignRight, true);
    number->click.slideIndex = slides[i];
    ++shapes;
    links.push_back(shapes);
  }
  while (MeasureLines(style.font, text).cx > width - used && text.GetLength() > 2) text = text.Left(text.GetLength() - 2);
  ApplyTextStyle(box, text, nullptr, false, 0, true);
  if ((style.members & CTextStyle::M_HEIGHT) && style.font.lfHeight != 0) box->text.runs.front().font.size = Points(style.font);
  double bound = BoundWidth(box) + 2 * CTextFrame::kInsetX;
  if (numbersLeft > 0 && x + bound < numbersLeft) {
    const CString kept = box->text.Text();
    // Ten dots measure one without the rounding of a single one.
    box->text.SetText(u"..........");
    const double dot = BoundWidth(box) / 10;
    box->text.SetText(kept);
    const int dots = dot > 0 ? int((numbersLeft - (x + bound)) / dot) : 0;
    for (int n = 0; n < dots; ++n) text += u".";
    bound += dots * dot;
    box->text.SetText(text);
  }
  box->width = bound;
  return Points(style.font) + 5;
}
