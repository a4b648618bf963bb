#include "model/Presentation.h"

#include <algorithm>

#include "platform/ooxml/Media.h"

namespace slides {

namespace {

// The placeholders a new slide of the layout starts with, in Shapes order, placed as our built-in
// layouts place them on a slide of the size.
void AddPlaceholders(CSlide& slide, double width, double height) {
  auto add = [&](CShape::EPlaceholder kind, int index, double left, double top, double w, double h) {
    CShape* shape = slide.Add(CShape::kText, left, top, w, h);
    shape->placeholder = kind;
    shape->placeholderIndex = index;
    shape->name = kind == CShape::kTitle || kind == CShape::kCentreTitle ? "Title " : "Text Placeholder ";
    shape->name += std::to_string(shape->id);
  };
  const double margin = width / 10, titleHeight = height / 6;
  switch (slide.layout) {
    case 1:
      add(CShape::kCentreTitle, 0, margin, height * 0.3, width - 2 * margin, height / 5);
      add(CShape::kSubTitle, 1, margin * 1.5, height * 0.55, width - 3 * margin, height / 4);
      break;
    case 2:
      add(CShape::kTitle, 0, margin / 2, height / 25, width - margin, titleHeight);
      add(CShape::kBody, 1, margin / 2, height / 4, width - margin, height * 0.65);
      break;
    case 3:
      add(CShape::kTitle, 0, margin / 2, height / 25, width - margin, titleHeight);
      add(CShape::kBody, 1, margin / 2, height / 4, width / 2 - margin * 0.75, height * 0.65);
      add(CShape::kBody, 2, width / 2 + margin / 4, height / 4, width / 2 - margin * 0.75, height * 0.65);
      break;
    case 11: add(CShape::kTitle, 0, margin / 2, height / 25, width - margin, titleHeight); break;
    default: break;
  }
}

}  // namespace

CString CTextFrame::Text() const {
  CString text;
  for (const auto& run : runs) text += run.text;
  return text;
}

void CTextFrame::SetText(const CString& text) {
  CFontFormat font = runs.empty() ? CFontFormat() : runs.front().font;
  runs.clear();
  runs.push_back({CTextSpan::kText, text, font});
}

CShape* CSlide::Item(int number) const {
  return number >= 1 && number <= ShapeCount() ? shapes[size_t(number - 1)].get() : nullptr;
}

CShape* CSlide::Title() const {
  for (const auto& shape : shapes)
    if (shape->placeholder == CShape::kTitle || shape->placeholder == CShape::kCentreTitle) return shape.get();
  return nullptr;
}

CShape* CSlide::Placeholder(int index) const {
  int found = 0;
  for (const auto& shape : shapes)
    if (shape->placeholder != CShape::kNone && ++found == index) return shape.get();
  return nullptr;
}

CShape* CSlide::Add(CShape::EKind kind, double left, double top, double width, double height) {
  auto shape = std::make_unique<CShape>();
  shape->kind = kind;
  int id = 2;
  for (const auto& other : shapes) id = std::max(id, other->id + 1);
  shape->id = id;
  shape->name = (kind == CShape::kPicture ? "Picture " : kind == CShape::kRectangle ? "Rectangle " : "TextBox ") +
                std::to_string(id);
  shape->left = left, shape->top = top, shape->width = width, shape->height = height;
  shapes.push_back(std::move(shape));
  return shapes.back().get();
}

void CSlide::Delete(const CShape* shape) {
  std::erase_if(shapes, [shape](const std::unique_ptr<CShape>& own) { return own.get() == shape; });
}

CSlide* CPresentation::AddSlide(int layout) {
  auto slide = std::make_unique<CSlide>();
  slide->id = m_nextId++;
  slide->layout = layout;
  AddPlaceholders(*slide, slideWidth, slideHeight);
  m_slides.push_back(std::move(slide));
  return m_slides.back().get();
}

CSlide* CPresentation::Slide(int index) const {
  return index >= 1 && index <= Count() ? m_slides[size_t(index - 1)].get() : nullptr;
}

int CPresentation::SlideIndex(const CSlide* slide) const {
  for (size_t i = 0; i < m_slides.size(); ++i)
    if (m_slides[i].get() == slide) return int(i + 1);
  return 0;
}

CSlide* CPresentation::FindBySlideID(int id) const {
  for (const auto& slide : m_slides)
    if (slide->id == id) return slide.get();
  return nullptr;
}

void CPresentation::DeleteSlide(const CSlide* slide) {
  std::erase_if(m_slides, [slide](const std::unique_ptr<CSlide>& own) { return own.get() == slide; });
}

int CPresentation::AddMediaFile(const CString& path) {
  CMedia media;
  if (!ooxml::ReadMediaFile(ToUtf8(path.GetString()), media)) return -1;
  m_media.push_back(std::move(media));
  return int(m_media.size() - 1);
}

}  // namespace slides
