#include "model/PresentationWriter.h"

#include <algorithm>
#include <cstdlib>

#include "model/BuiltInDesign.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Units.h"
#include "platform/ooxml/XmlWriter.h"

namespace slides {

namespace {

using ooxml::CXmlWriter;
using ooxml::PointsToEmu;

constexpr const char* kMain = "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";
constexpr const char* kSlideType = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
constexpr const char* kMasterType = "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml";
constexpr const char* kLayoutType = "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml";
constexpr const char* kThemeType = "application/vnd.openxmlformats-officedocument.theme+xml";
constexpr const char* kPropsType = "application/vnd.openxmlformats-officedocument.presentationml.presProps+xml";
constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kPresentation = "ppt/presentation.xml";

std::string Rel(const char* kind) { return std::string(kRel) + kind; }

std::string Hex(COLORREF colour) {
  static const char digits[] = "0123456789ABCDEF";
  const uint32_t rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  std::string text(6, '0');
  for (int i = 0; i < 6; ++i) text[size_t(i)] = digits[(rgb >> (20 - 4 * i)) & 0xF];
  return text;
}

void Namespaces(CXmlWriter& xml) {
  xml.Attr("xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main")
      .Attr("xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships")
      .Attr("xmlns:p", "http://schemas.openxmlformats.org/presentationml/2006/main");
}

void SolidFill(CXmlWriter& xml, COLORREF colour) {
  xml.Start("a:solidFill").Start("a:srgbClr").Attr("val", Hex(colour)).End().End();
}

void Transform(CXmlWriter& xml, const CShape& shape) {
  xml.Start("a:xfrm")
      .Start("a:off").Attr("x", PointsToEmu(shape.left)).Attr("y", PointsToEmu(shape.top)).End()
      .Start("a:ext").Attr("cx", PointsToEmu(std::max(0.0, shape.width))).Attr("cy", PointsToEmu(std::max(0.0, shape.height))).End()
      .End();
  xml.Start("a:prstGeom").Attr("prst", "rect").Start("a:avLst").End().End();
}

// Text split into paragraphs at each line break, each paragraph a list of runs.
std::vector<std::vector<CTextSpan>> Paragraphs(const CTextFrame& frame) {
  std::vector<std::vector<CTextSpan>> paragraphs(1);
  for (const auto& run : frame.runs) {
    if (run.kind == CTextSpan::kSlideNumber) {
      paragraphs.back().push_back(run);
      continue;
    }
    CString piece;
    const CString& text = run.text;
    for (int i = 0; i < text.GetLength(); ++i) {
      const WCHAR c = text[i];
      if (c != u'\r' && c != u'\n') {
        piece += c;
        continue;
      }
      if (c == u'\r' && i + 1 < text.GetLength() && text[i + 1] == u'\n') ++i;
      if (!piece.IsEmpty()) paragraphs.back().push_back({CTextSpan::kText, piece, run.font});
      piece.Empty();
      paragraphs.emplace_back();
    }
    if (!piece.IsEmpty()) paragraphs.back().push_back({CTextSpan::kText, piece, run.font});
  }
  return paragraphs;
}

void RunProperties(CXmlWriter& xml, const char* element, const CFontFormat& font) {
  xml.Start(element).Attr("lang", "en-US");
  if (font.size > 0) xml.Attr("sz", int64_t(std::clamp(font.size, 1.0, 4000.0) * 100));
  if (font.bold) xml.Attr("b", *font.bold ? "1" : "0");
  if (font.italic) xml.Attr("i", *font.italic ? "1" : "0");
  if (font.underline) xml.Attr("u", *font.underline ? "sng" : "none");
  xml.Attr("dirty", "0");
  if (font.color) SolidFill(xml, *font.color);
  if (font.face) {
    const std::string face = ooxml::XmlText(font.face->GetString());
    xml.Start("a:latin").Attr("typeface", face).End().Start("a:cs").Attr("typeface", face).End();
  }
  xml.End();
}

class CSlideWriter {
public:
  CSlideWriter(ooxml::CPackageWriter& package, const CPresentation& presentation, int index, CWriteResult& result)
      : m_package(package), m_presentation(presentation), m_part("ppt/slides/slide" + std::to_string(index) + ".xml"),
        m_index(index), m_result(result) {}

  const std::string& Part() const { return m_part; }

  std::string Write(const CSlide& slide) {
    CXmlWriter xml;
    xml.Start("p:sld");
    Namespaces(xml);
    xml.Start("p:cSld");
    background(xml, slide.background);
    xml.Start("p:spTree");
    xml.Start("p:nvGrpSpPr").Start("p:cNvPr").Attr("id", 1).Attr("name", "").End().Start("p:cNvGrpSpPr").End()
        .Start("p:nvPr").End().End();
    xml.Start("p:grpSpPr").End();
    for (const auto& shape : slide.shapes) {
      if (shape->kind == CShape::kPicture) picture(xml, *shape);
      else this->shape(xml, *shape);
    }
    xml.End().End();
    xml.Start("p:clrMapOvr").Start("a:masterClrMapping").End().End();
    xml.End();
    return xml.Finish();
  }

private:
  std::string media(int index) {
    const CMedia& item = m_presentation.Media()[size_t(index)];
    const std::string part = "ppt/media/picture" + std::to_string(index + 1) + "." + item.extension;
    return m_package.AddRelationship(m_part, ooxml::reltype::kImage, ooxml::RelativeTarget(m_part, part));
  }

  void background(CXmlWriter& xml, const CSlideBackground& background) {
    if (background.kind == CSlideBackground::kMaster) return;
    const bool picture = background.kind == CSlideBackground::kPicture || background.kind == CSlideBackground::kTexture;
    if (picture && background.media < 0) return;
    xml.Start("p:bg").Start("p:bgPr");
    if (background.kind == CSlideBackground::kSolid) SolidFill(xml, background.first);
    if (background.kind == CSlideBackground::kGradient) gradient(xml, background);
    if (picture) {
      xml.Start("a:blipFill").Attr("dpi", 0).Attr("rotWithShape", 1).Start("a:blip").Attr("r:embed", media(background.media)).End();
      if (background.kind == CSlideBackground::kTexture)
        xml.Start("a:tile").Attr("tx", 0).Attr("ty", 0).Attr("sx", 100000).Attr("sy", 100000).Attr("flip", "none").Attr("algn", "tl").End();
      else
        xml.Start("a:stretch").Start("a:fillRect").End().End();
      xml.End();
    }
    xml.Start("a:effectLst").End();
    xml.End().End();
  }

  static void gradient(CXmlWriter& xml, const CSlideBackground& background) {
    COLORREF first = background.first, second = background.second;
    if (!background.twoColours) {
      const int level = std::clamp(int(background.degree * 255 + 0.5), 0, 255);
      second = COLORREF(level | (level << 8) | (level << 16));
    }
    // Variants 2 and 4 run the other way; 3 and 4 come back to where they started.
    if (background.variant == 2 || background.variant == 4) std::swap(first, second);
    const bool mirrored = background.variant == 3 || background.variant == 4;
    xml.Start("a:gradFill").Attr("rotWithShape", 1).Start("a:gsLst");
    auto stop = [&](int position, COLORREF colour) {
      xml.Start("a:gs").Attr("pos", position);
      xml.Start("a:srgbClr").Attr("val", Hex(colour)).End();
      xml.End();
    };
    stop(0, first);
    stop(mirrored ? 50000 : 100000, second);
    if (mirrored) stop(100000, first);
    xml.End();
    static const int angles[] = {5400000, 0, 18900000, 2700000};
    if (background.gradientStyle >= 1 && background.gradientStyle <= 4)
      xml.Start("a:lin").Attr("ang", angles[background.gradientStyle - 1]).Attr("scaled", 0).End();
    else
      xml.Start("a:path").Attr("path", background.gradientStyle == 6 ? "circle" : "rect").Start("a:fillToRect")
          .Attr("l", 50000).Attr("t", 50000).Attr("r", 50000).Attr("b", 50000).End().End();
    xml.End();
  }

  void hyperlink(CXmlWriter& xml, const CHyperlink& link) {
    if (!link.IsSet()) return;
    if (!link.address.empty()) {
      const std::string id = m_package.AddRelationship(m_part, ooxml::reltype::kHyperlink, link.address, true);
      xml.Start("a:hlinkClick").Attr("r:id", id).End();
      return;
    }
    if (link.slideIndex > m_presentation.Count()) {
      ++m_result.droppedLinks;
      return;
    }
    const std::string id = m_package.AddRelationship(m_part, Rel("slide"), "slide" + std::to_string(link.slideIndex) + ".xml");
    xml.Start("a:hlinkClick").Attr("r:id", id).Attr("action", "ppaction://hlinksldjump").End();
  }

  void properties(CXmlWriter& xml, const CShape& shape) {
    xml.Start("p:cNvPr").Attr("id", shape.id).Attr("name", shape.name);
    if (!shape.visible) xml.Attr("hidden", "1");
    hyperlink(xml, shape.click);
    xml.End();
  }

  void shape(CXmlWriter& xml, const CShape& shape) {
    xml.Start("p:sp").Start("p:nvSpPr");
    properties(xml, shape);
    xml.Start("p:cNvSpPr");
    if (shape.placeholder == CShape::kNone && shape.kind == CShape::kText) xml.Attr("txBox", "1");
    xml.End();
    xml.Start("p:nvPr");
    static const char* kinds[] = {"", "title", "ctrTitle", "body", "subTitle"};
    if (shape.placeholder != CShape::kNone) {
      xml.Start("p:ph");
      if (shape.placeholder != CShape::kBody) xml.Attr("type", kinds[shape.placeholder]);
      if (shape.placeholderIndex) xml.Attr("idx", shape.placeholderIndex);
      xml.End();
    }
    xml.End().End();
    xml.Start("p:spPr");
    Transform(xml, shape);
    if (shape.kind == CShape::kRectangle) {
      if (!shape.filled) xml.Start("a:noFill").End();
      if (!shape.outlined) xml.Start("a:ln").Start("a:noFill").End().End();
    }
    xml.End();
    if (shape.kind == CShape::kText) text(xml, shape.text);
    xml.End();
  }

  void text(CXmlWriter& xml, const CTextFrame& frame) {
    xml.Start("p:txBody");
    // What was measured is what is shown: PowerPoint is not to shrink or grow the text.
    xml.Start("a:bodyPr").Attr("wrap", frame.wordWrap ? "square" : "none")
        .Attr("lIns", PointsToEmu(CTextFrame::kInsetX)).Attr("tIns", PointsToEmu(CTextFrame::kInsetY))
        .Attr("rIns", PointsToEmu(CTextFrame::kInsetX)).Attr("bIns", PointsToEmu(CTextFrame::kInsetY))
        .Attr("rtlCol", 0).Start("a:noAutofit").End().End();
    xml.Start("a:lstStyle").End();
    static const char* aligns[] = {"", "l", "ctr", "r"};
    const CFontFormat last = frame.runs.empty() ? CFontFormat() : frame.runs.back().font;
    for (const auto& paragraph : Paragraphs(frame)) {
      xml.Start("a:p");
      if (frame.align >= kAlignLeft && frame.align <= kAlignRight) xml.Start("a:pPr").Attr("algn", aligns[frame.align]).End();
      for (const auto& run : paragraph) {
        if (run.kind == CTextSpan::kSlideNumber) {
          xml.Start("a:fld").Attr("id", "{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}").Attr("type", "slidenum");
          RunProperties(xml, "a:rPr", run.font);
          xml.Element("a:t", std::to_string(m_index)).End();
          continue;
        }
        xml.Start("a:r");
        RunProperties(xml, "a:rPr", run.font);
        xml.Element("a:t", ooxml::XmlText(run.text.GetString())).End();
      }
      RunProperties(xml, "a:endParaRPr", paragraph.empty() ? last : paragraph.back().font);
      xml.End();
    }
    xml.End();
  }

  void picture(CXmlWriter& xml, const CShape& shape) {
    if (shape.media < 0 || size_t(shape.media) >= m_presentation.Media().size()) return;
    xml.Start("p:pic").Start("p:nvPicPr");
    properties(xml, shape);
    xml.Start("p:cNvPicPr").Start("a:picLocks").Attr("noChangeAspect", 1).End().End().Start("p:nvPr").End().End();
    xml.Start("p:blipFill").Start("a:blip").Attr("r:embed", media(shape.media)).End().Start("a:stretch")
        .Start("a:fillRect").End().End().End();
    xml.Start("p:spPr");
    Transform(xml, shape);
    xml.End().End();
  }

  ooxml::CPackageWriter& m_package;
  const CPresentation& m_presentation;
  std::string m_part;
  int m_index;
  CWriteResult& m_result;
};

struct CDesign {
  std::vector<std::pair<std::string, std::string>> masters;  // part, id
  std::string theme;
  std::map<int, std::string> layouts;  // layout number to part
};

CDesign BuiltIn(ooxml::CPackageWriter& package) {
  CDesign design;
  const std::string master = "ppt/slideMasters/slideMaster1.xml";
  design.theme = "ppt/theme/theme1.xml";
  package.AddPart(master, kMasterType, BuiltInMaster());
  package.AddPart(design.theme, kThemeType, BuiltInTheme());
  int n = 1;
  for (const auto& layout : kBuiltInLayouts) {
    const std::string part = "ppt/slideLayouts/slideLayout" + std::to_string(n++) + ".xml";
    package.AddPart(part, kLayoutType, BuiltInLayout(layout));
    package.AddRelationship(master, Rel("slideLayout"), ooxml::RelativeTarget(master, part));
    package.AddRelationship(part, Rel("slideMaster"), ooxml::RelativeTarget(part, master));
    design.layouts[layout.number] = part;
  }
  package.AddRelationship(master, ooxml::reltype::kTheme, ooxml::RelativeTarget(master, design.theme));
  design.masters.push_back({master, "2147483648"});
  return design;
}

CDesign Copied(ooxml::CPackageWriter& package, const CTemplatePackage& from) {
  CDesign design;
  for (const auto& [extension, type] : from.Defaults()) package.AddDefault(extension, type);
  for (const auto& part : from.Parts()) {
    const std::string* bytes = from.Package().Part(part);
    if (!bytes) continue;
    package.AddPart(part, from.ContentType(part), *bytes);
    for (auto relationship : from.Package().Relationships(part)) {
      if (!relationship.external) {
        if (std::find(from.Parts().begin(), from.Parts().end(), relationship.target) == from.Parts().end()) continue;
        relationship.target = ooxml::RelativeTarget(part, relationship.target);
      }
      package.KeepRelationship(part, relationship);
    }
  }
  for (size_t i = 0; i < from.Masters().size(); ++i) {
    const unsigned long long id = std::strtoull(from.MasterIds()[i].c_str(), nullptr, 10);
    design.masters.push_back({from.Masters()[i], id >= 2147483648ULL && id <= 4294967295ULL
                                                     ? std::to_string(id)
                                                     : std::to_string(2147483648ULL + 4096 + i)});
  }
  design.theme = from.Theme();
  for (const auto& layout : kBuiltInLayouts) design.layouts[layout.number] = from.Layout(layout.kind);
  return design;
}

std::string PresentationPart(const CPresentation& presentation, const CDesign& design,
                             const std::vector<std::string>& masterIds, const std::vector<std::string>& slideIds) {
  CXmlWriter xml;
  xml.Start("p:presentation");
  Namespaces(xml);
  xml.Attr("saveSubsetFonts", 1);
  xml.Start("p:sldMasterIdLst");
  for (size_t i = 0; i < design.masters.size(); ++i)
    xml.Start("p:sldMasterId").Attr("id", design.masters[i].second).Attr("r:id", masterIds[i]).End();
  xml.End();
  if (!slideIds.empty()) {
    xml.Start("p:sldIdLst");
    for (int i = 1; i <= presentation.Count(); ++i)
      xml.Start("p:sldId").Attr("id", presentation.Slide(i)->id).Attr("r:id", slideIds[size_t(i - 1)]).End();
    xml.End();
  }
  xml.Start("p:sldSz").Attr("cx", PointsToEmu(presentation.slideWidth)).Attr("cy", PointsToEmu(presentation.slideHeight)).End();
  xml.Start("p:notesSz").Attr("cx", 6858000).Attr("cy", 9144000).End();
  xml.End();
  return xml.Finish();
}

std::string PresentationProperties() {
  CXmlWriter xml;
  xml.Start("p:presentationPr");
  Namespaces(xml);
  xml.End();
  return xml.Finish();
}

}  // namespace

CWriteResult WritePresentation(const CPresentation& presentation, const CTemplatePackage* design, const CString& title,
                               const std::string& path) {
  CWriteResult result;
  ooxml::CPackageWriter package;
  package.AddDefault("emf", "image/x-emf");
  package.AddDefault("png", "image/png");
  package.AddDefault("bmp", "image/bmp");
  package.AddDefault("jpeg", "image/jpeg");
  package.AddDefault("gif", "image/gif");
  package.AddRelationship("", ooxml::reltype::kOfficeDocument, kPresentation);
  const CDesign parts = design ? Copied(package, *design) : BuiltIn(package);

  std::vector<std::string> masterIds, slideIds;
  for (const auto& master : parts.masters)
    masterIds.push_back(package.AddRelationship(kPresentation, Rel("slideMaster"), ooxml::RelativeTarget(kPresentation, master.first)));
  for (int i = 1; i <= presentation.Count(); ++i) {
    CSlideWriter writer(package, presentation, i, result);
    const CSlide& slide = *presentation.Slide(i);
    const auto layout = parts.layouts.find(slide.layout);
    const std::string& layoutPart = layout != parts.layouts.end() ? layout->second : parts.layouts.begin()->second;
    package.AddRelationship(writer.Part(), Rel("slideLayout"), ooxml::RelativeTarget(writer.Part(), layoutPart));
    package.AddPart(writer.Part(), kSlideType, writer.Write(slide));
    slideIds.push_back(package.AddRelationship(kPresentation, Rel("slide"), ooxml::RelativeTarget(kPresentation, writer.Part())));
  }
  for (size_t i = 0; i < presentation.Media().size(); ++i) {
    const CMedia& item = presentation.Media()[i];
    package.AddPart("ppt/media/picture" + std::to_string(i + 1) + "." + item.extension, "", item.bytes);
  }
  if (!parts.theme.empty())
    package.AddRelationship(kPresentation, ooxml::reltype::kTheme, ooxml::RelativeTarget(kPresentation, parts.theme));
  package.AddPart("ppt/presProps.xml", kPropsType, PresentationProperties());
  package.AddRelationship(kPresentation, Rel("presProps"), "presProps.xml");
  package.AddPart(kPresentation, kMain, PresentationPart(presentation, parts, masterIds, slideIds));
  package.SetCoreProperties(title, u"Zentara 7");
  result.written = package.Save(path, result.error);
  return result;
}

}  // namespace slides
