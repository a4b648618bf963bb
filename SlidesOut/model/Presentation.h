#pragma once
// The presentation being built, in memory, in the terms of PowerPoint's object model that the
// slide builder uses: slides by index and id, their shapes with text runs, pictures, hidden link
// areas and click hyperlinks, and slide backgrounds. Lengths are points. The package writer turns
// it into PresentationML when the presentation is saved.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ooxml/Media.h"

namespace slides {

// Paragraph alignments as PowerPoint numbers them; 0 leaves the placeholder's own.
enum EAlign : int { kAlignNone = 0, kAlignLeft = 1, kAlignCentre = 2, kAlignRight = 3 };

// What a text range's Font was given; unset members keep the layout's or template's look.
struct CFontFormat {
  std::optional<CString> face;
  double size = 0;
  std::optional<bool> bold, italic, underline;
  std::optional<COLORREF> color;
};

struct CTextSpan {
  enum EKind { kText, kSlideNumber } kind = kText;
  CString text;
  CFontFormat font;
};

struct CTextFrame {
  std::vector<CTextSpan> runs;
  int align = kAlignNone;
  bool wordWrap = true;
  // The text frame's insets, in points, as PowerPoint's defaults.
  static constexpr double kInsetX = 7.2, kInsetY = 3.6;

  CString Text() const;
  // One run with the text; the font of the first run stays.
  void SetText(const CString& text);
};

// A click action's hyperlink: a slide of this presentation by its index (PowerPoint's
// SubAddress) or an address. A slide index that names no slide is left out when writing.
struct CHyperlink {
  int slideIndex = 0;
  std::string address;
  bool IsSet() const { return slideIndex > 0 || !address.empty(); }
};

struct CShape {
  enum EKind { kText, kPicture, kRectangle } kind = kText;
  // Placeholders of the slide's layout: the title keeps the master's title style.
  enum EPlaceholder { kNone, kTitle, kCentreTitle, kBody, kSubTitle } placeholder = kNone;
  int placeholderIndex = 0;
  int id = 0;
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool filled = false, outlined = false;  // rectangles only
  CTextFrame text;
  int media = -1;  // pictures: index into the presentation's media
  CHyperlink click;
};

struct CSlideBackground {
  enum EKind { kMaster, kSolid, kGradient, kPicture, kTexture } kind = kMaster;
  COLORREF first = 0xFFFFFF, second = 0xFFFFFF;
  int gradientStyle = 1;  // 1 horizontal ... 6 from centre
  int variant = 1;
  bool twoColours = true;
  double degree = 0;  // one-colour gradients: how far the colour runs to white
  int media = -1;
};

struct CSlide {
  int id = 0;      // SlideID, never reused
  int layout = 12;  // PowerPoint's layout numbers: 1 title, 2 text, 3 two columns, 11 title only, 12 blank
  CSlideBackground background;
  std::vector<std::unique_ptr<CShape>> shapes;

  int ShapeCount() const { return int(shapes.size()); }
  // 1-based, as Shapes.Item numbers them; null out of range.
  CShape* Item(int number) const;
  CShape* Title() const;
  CShape* Placeholder(int index) const;
  CShape* Add(CShape::EKind kind, double left, double top, double width, double height);
  void Delete(const CShape* shape);
};

using ooxml::CMedia;

class CPresentation {
public:
  double slideWidth = 720, slideHeight = 540;
  bool landscape = true;

  // Slides.Add at the end with the layout and its placeholders.
  CSlide* AddSlide(int layout);
  int Count() const { return int(m_slides.size()); }
  // 1-based.
  CSlide* Slide(int index) const;
  int SlideIndex(const CSlide* slide) const;
  CSlide* FindBySlideID(int id) const;
  void DeleteSlide(const CSlide* slide);
  // The file's bytes as a new media part; -1 when it cannot be read.
  int AddMediaFile(const CString& path);
  const std::vector<CMedia>& Media() const { return m_media; }

private:
  std::vector<std::unique_ptr<CSlide>> m_slides;
  std::vector<CMedia> m_media;
  int m_nextId = 256;
};

}  // namespace slides
