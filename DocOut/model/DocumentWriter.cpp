#include "model/DocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Units.h"
#include "platform/ooxml/XmlWriter.h"

namespace docx {

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kVml = "urn:schemas-microsoft-com:vml";
constexpr const char* kOffice = "urn:schemas-microsoft-com:office:office";
constexpr const char* kDocumentPart = "word/document.xml";
constexpr const char* kStylesPart = "word/styles.xml";
constexpr const char* kSettingsPart = "word/settings.xml";
constexpr const char* kWordTypes = "application/vnd.openxmlformats-officedocument.wordprocessingml.";

std::string Rel(const char* name) { return std::string(kRelations) + "/" + name; }
std::string WordType(const char* name) { return std::string(kWordTypes) + name + "+xml"; }

int64_t Twips(double points) { return std::llround(points * 20); }

std::string Hex(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", unsigned(GetRValue(colour)), unsigned(GetGValue(colour)),
                unsigned(GetBValue(colour)));
  return text;
}

void Toggle(ooxml::CXmlWriter& xml, const char* name, bool on) { xml.Start(name).Attr("w:val", on ? "1" : "0").End(); }

void WriteRunFormat(ooxml::CXmlWriter& xml, const CRunFormat& format) {
  xml.Start("w:rPr");
  if (!format.characterStyle.empty()) xml.Start("w:rStyle").Attr("w:val", format.characterStyle).End();
  if (!format.face.IsEmpty()) {
    const std::string face = ooxml::XmlText(format.face.str());
    xml.Start("w:rFonts").Attr("w:ascii", face).Attr("w:hAnsi", face).Attr("w:cs", face).Attr("w:eastAsia", face).End();
  }
  Toggle(xml, "w:b", format.bold);
  Toggle(xml, "w:i", format.italic);
  Toggle(xml, "w:strike", format.strikeThrough);
  if (format.color) xml.Start("w:color").Attr("w:val", Hex(*format.color)).End();
  if (format.size > 0) xml.Start("w:sz").Attr("w:val", std::llround(format.size * 2)).End();
  xml.Start("w:u").Attr("w:val", format.underline ? "single" : "none").End();
  xml.End();
}

std::string StylesXml(const CWordDocument& document) {
  ooxml::CXmlWriter xml;
  xml.Start("w:styles").Attr("xmlns:w", kMain);
  xml.Start("w:docDefaults").Start("w:rPrDefault").Start("w:rPr");
  xml.Start("w:rFonts").Attr("w:ascii", "Arial").Attr("w:hAnsi", "Arial").Attr("w:cs", "Arial").End();
  xml.Start("w:sz").Attr("w:val", 20).End();
  xml.End().End().End();
  xml.Start("w:style").Attr("w:type", "paragraph").Attr("w:default", "1").Attr("w:styleId", "Normal");
  xml.Start("w:name").Attr("w:val", "Normal").End().Start("w:qFormat").End().End();
  for (int level = 1; level <= 4; ++level) {
    const std::string number = std::to_string(level);
    xml.Start("w:style").Attr("w:type", "paragraph").Attr("w:styleId", "Heading" + number);
    xml.Start("w:name").Attr("w:val", "heading " + number).End();
    xml.Start("w:basedOn").Attr("w:val", "Normal").End();
    xml.Start("w:next").Attr("w:val", "Normal").End();
    xml.Start("w:qFormat").End();
    const auto found = document.headings.find(level);
    xml.Start("w:pPr");
    if (found != document.headings.end() && found->second.pageBreakBefore) xml.Start("w:pageBreakBefore").End();
    if (found != document.headings.end() && found->second.noSpaceBefore)
      xml.Start("w:spacing").Attr("w:before", 0).Attr("w:beforeAutospacing", "0").End();
    xml.Start("w:outlineLvl").Attr("w:val", level - 1).End();
    if (found != document.headings.end() && found->second.centred) xml.Start("w:jc").Attr("w:val", "center").End();
    xml.End();
    if (found != document.headings.end()) WriteRunFormat(xml, found->second.font);
    xml.End();
  }
  for (const auto& [id, format] : document.characterStyles) {
    xml.Start("w:style").Attr("w:type", "character").Attr("w:customStyle", "1").Attr("w:styleId", id);
    xml.Start("w:name").Attr("w:val", id).End();
    WriteRunFormat(xml, format);
    xml.End();
  }
  return xml.Finish();
}

std::string SettingsXml(const CWordDocument& document) {
  ooxml::CXmlWriter xml;
  xml.Start("w:settings").Attr("xmlns:w", kMain);
  if (document.background) xml.Start("w:displayBackgroundShape").End();
  // The word processor refreshes the fields' shown results when it opens the file.
  xml.Start("w:updateFields").Attr("w:val", "true").End();
  xml.End();
  return xml.Finish();
}

const char* Justification(EAlignment alignment) {
  return alignment == kCentre ? "center" : alignment == kRight ? "right" : "left";
}

constexpr const char* kDrawing = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// Writes the paragraphs and tables of one part; the pictures refer to the part's relationships.
class CBlockWriter {
public:
  CBlockWriter(ooxml::CXmlWriter& xml, std::vector<std::string> mediaIds) : m_xml(xml), m_mediaIds(std::move(mediaIds)) {}

  void Paragraph(const CParagraph& paragraph) {
    m_xml.Start("w:p").Start("w:pPr");
    if (paragraph.heading > 0) m_xml.Start("w:pStyle").Attr("w:val", "Heading" + std::to_string(paragraph.heading)).End();
    if (paragraph.rightTab > 0)
      m_xml.Start("w:tabs").Start("w:tab").Attr("w:val", "right").Attr("w:leader", "dot")
          .Attr("w:pos", Twips(paragraph.rightTab)).End().End();
    if (paragraph.exactLineSpacing > 0)
      m_xml.Start("w:spacing").Attr("w:line", Twips(paragraph.exactLineSpacing)).Attr("w:lineRule", "exact").End();
    m_xml.Start("w:jc").Attr("w:val", Justification(paragraph.alignment)).End().End();
    for (const CRun& run : paragraph.runs) Run(run);
    m_xml.End();
  }

  // A one-row table without borders over the width between the side margins.
  void Table(const CTable& table, double width) {
    m_xml.Start("w:tbl").Start("w:tblPr");
    m_xml.Start("w:tblW").Attr("w:w", 5000).Attr("w:type", "pct").End();
    m_xml.Start("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
      m_xml.Start(side).Attr("w:val", "nil").End();
    m_xml.End().End();
    m_xml.Start("w:tblGrid");
    const std::vector<CCell>& first = table.rows.front();
    for (const CCell& cell : first) {
      const double share = cell.widthPercent > 0 ? cell.widthPercent / 100.0 : 1.0 / double(first.size());
      m_xml.Start("w:gridCol").Attr("w:w", Twips(width * share)).End();
    }
    m_xml.End();
    for (const auto& row : table.rows) Row(row, table.exactHeight);
    m_xml.End();
  }

  // A table of contents: a field whose result holds one paragraph per entry.
  void Contents(const std::vector<CParagraph>& entries) {
    m_xml.Start("w:p");
    FieldStart(CRunFormat(), "TOC \\o \"1-2\" \\h \\z \\u");
    m_xml.End();
    for (const CParagraph& entry : entries) Paragraph(entry);
    m_xml.Start("w:p");
    FieldChar(CRunFormat(), "end");
    m_xml.End();
  }

private:
  void Row(const std::vector<CCell>& row, double exactHeight) {
    m_xml.Start("w:tr");
    if (exactHeight > 0)
      m_xml.Start("w:trPr").Start("w:trHeight").Attr("w:val", Twips(exactHeight)).Attr("w:hRule", "exact").End().End();
    for (const CCell& cell : row) {
      m_xml.Start("w:tc").Start("w:tcPr");
      if (cell.widthPercent > 0) m_xml.Start("w:tcW").Attr("w:w", cell.widthPercent * 50).Attr("w:type", "pct").End();
      else m_xml.Start("w:tcW").Attr("w:w", 0).Attr("w:type", "auto").End();
      const char* vertical = cell.vertical == kBottom ? "bottom" : cell.vertical == kMiddle ? "center" : "top";
      m_xml.Start("w:vAlign").Attr("w:val", vertical).End();
      m_xml.End();
      Paragraph(cell.paragraph);
      m_xml.End();
    }
    m_xml.End();
  }

  void Run(const CRun& run) {
    const int bookmark = m_nextBookmark++;
    if (!run.bookmark.empty())
      m_xml.Start("w:bookmarkStart").Attr("w:id", bookmark).Attr("w:name", run.bookmark).End();
    if (!run.link.empty()) m_xml.Start("w:hyperlink").Attr("w:anchor", run.link).Attr("w:history", "1");
    if (run.picture) Picture(*run.picture);
    else if (run.lineBreak) m_xml.Start("w:r").Start("w:br").End().End();
    else if (!run.fieldCode.empty()) Field(run);
    else TextRun(run.format, run.text);
    if (!run.link.empty()) m_xml.End();
    if (!run.bookmark.empty()) m_xml.Start("w:bookmarkEnd").Attr("w:id", bookmark).End();
  }

  void TextRun(const CRunFormat& format, const CString& text) {
    m_xml.Start("w:r");
    WriteRunFormat(m_xml, format);
    m_xml.Start("w:t").Attr("xml:space", "preserve").Text(ooxml::XmlText(text.str())).End();
    m_xml.End();
  }

  void FieldChar(const CRunFormat& format, const char* kind) {
    m_xml.Start("w:r");
    WriteRunFormat(m_xml, format);
    m_xml.Start("w:fldChar").Attr("w:fldCharType", kind).End();
    m_xml.End();
  }

  void FieldStart(const CRunFormat& format, const std::string& code) {
    FieldChar(format, "begin");
    m_xml.Start("w:r");
    WriteRunFormat(m_xml, format);
    m_xml.Start("w:instrText").Attr("xml:space", "preserve").Text(" " + code + " ").End();
    m_xml.End();
    FieldChar(format, "separate");
  }

  // A field with its shown result; the word processor recomputes it.
  void Field(const CRun& run) {
    FieldStart(run.format, run.fieldCode);
    TextRun(run.format, run.text);
    FieldChar(run.format, "end");
  }

  void Picture(const CPicture& picture) {
    if (picture.media < 0 || size_t(picture.media) >= m_mediaIds.size()) return;
    const int id = m_nextShape++;
    const int64_t cx = ooxml::PointsToEmu(picture.width), cy = ooxml::PointsToEmu(picture.height);
    m_xml.Start("w:r").Start("w:drawing");
    if (picture.behindText) {
      m_xml.Start("wp:anchor").Attr("xmlns:wp", kDrawing).Attr("distT", 0).Attr("distB", 0).Attr("distL", 0)
          .Attr("distR", 0).Attr("simplePos", 0).Attr("relativeHeight", id).Attr("behindDoc", 1).Attr("locked", 1)
          .Attr("layoutInCell", 1).Attr("allowOverlap", 1);
      m_xml.Start("wp:simplePos").Attr("x", 0).Attr("y", 0).End();
      m_xml.Start("wp:positionH").Attr("relativeFrom", "page").Element("wp:posOffset", "0").End();
      m_xml.Start("wp:positionV").Attr("relativeFrom", "page").Element("wp:posOffset", "0").End();
    } else {
      m_xml.Start("wp:inline").Attr("xmlns:wp", kDrawing).Attr("distT", 0).Attr("distB", 0).Attr("distL", 0).Attr("distR", 0);
    }
    m_xml.Start("wp:extent").Attr("cx", cx).Attr("cy", cy).End();
    m_xml.Start("wp:effectExtent").Attr("l", 0).Attr("t", 0).Attr("r", 0).Attr("b", 0).End();
    if (picture.behindText) m_xml.Start("wp:wrapNone").End();
    const std::string name = "Picture " + std::to_string(id);
    m_xml.Start("wp:docPr").Attr("id", id).Attr("name", name).End();
    m_xml.Start("a:graphic").Attr("xmlns:a", kDrawingMain).Start("a:graphicData").Attr("uri", kPicture);
    m_xml.Start("pic:pic").Attr("xmlns:pic", kPicture);
    m_xml.Start("pic:nvPicPr").Start("pic:cNvPr").Attr("id", id).Attr("name", name).End().Start("pic:cNvPicPr").End().End();
    m_xml.Start("pic:blipFill").Start("a:blip").Attr("r:embed", m_mediaIds[size_t(picture.media)]).End();
    m_xml.Start("a:stretch").Start("a:fillRect").End().End().End();
    m_xml.Start("pic:spPr").Start("a:xfrm").Start("a:off").Attr("x", 0).Attr("y", 0).End();
    m_xml.Start("a:ext").Attr("cx", cx).Attr("cy", cy).End().End();
    m_xml.Start("a:prstGeom").Attr("prst", "rect").Start("a:avLst").End().End().End();
    m_xml.End().End().End();  // pic:pic, a:graphicData, a:graphic
    m_xml.End().End().End();  // wp:inline or wp:anchor, w:drawing, w:r
  }

  ooxml::CXmlWriter& m_xml;
  std::vector<std::string> m_mediaIds;
  int m_nextShape = 1;
  int m_nextBookmark = 0;
};

double BodyWidth(const CPageSetup& page) { return page.pageWidth - page.leftMargin - page.rightMargin; }

std::string HeaderFooterXml(const CHeaderFooter& part, const char* root, const CPageSetup& page) {
  ooxml::CXmlWriter xml;
  xml.Start(root).Attr("xmlns:w", kMain).Attr("xmlns:r", kRelations);
  CBlockWriter blocks(xml, {});
  if (part.cells.empty()) {
    blocks.Paragraph(part.paragraph);
  } else {
    blocks.Table({{part.cells}, 0}, BodyWidth(page));
    xml.Start("w:p").End();  // a header ends with a paragraph
  }
  xml.End();
  return xml.Finish();
}

struct SSectionParts {
  std::string header, footer;  // relationship ids; empty when the document has none
};

// With columns, a continuous section that flows through that many newspaper columns.
void WriteSection(ooxml::CXmlWriter& xml, const CPageSetup& page, const SSectionParts& parts, int columns) {
  xml.Start("w:sectPr");
  if (!parts.header.empty()) xml.Start("w:headerReference").Attr("w:type", "default").Attr("r:id", parts.header).End();
  if (!parts.footer.empty()) xml.Start("w:footerReference").Attr("w:type", "default").Attr("r:id", parts.footer).End();
  if (columns > 0) xml.Start("w:type").Attr("w:val", "continuous").End();
  xml.Start("w:pgSz").Attr("w:w", Twips(page.pageWidth)).Attr("w:h", Twips(page.pageHeight));
  if (page.landscape) xml.Attr("w:orient", "landscape");
  xml.End();
  xml.Start("w:pgMar")
      .Attr("w:top", Twips(page.topMargin))
      .Attr("w:right", Twips(page.rightMargin))
      .Attr("w:bottom", Twips(page.bottomMargin))
      .Attr("w:left", Twips(page.leftMargin))
      .Attr("w:header", Twips(page.headerDistance))
      .Attr("w:footer", Twips(page.footerDistance))
      .Attr("w:gutter", 0)
      .End();
  if (columns > 0) xml.Start("w:cols").Attr("w:num", columns).Attr("w:space", 36 * 20).End();
  if (page.differentFirstPage) xml.Start("w:titlePg").End();
  xml.End();
}

// VML's colour for a one-colour gradient's far end: the fill colour darkened towards black below
// the middle degree, lightened towards white above it.
std::string OneColourShade(double degree) {
  const int amount = std::clamp(int(std::lround(degree * 510)), 0, 510);
  if (amount <= 255) return "fill darken(" + std::to_string(amount) + ")";
  return "fill lighten(" + std::to_string(510 - amount) + ")";
}

void WriteGradient(ooxml::CXmlWriter& xml, const CPageFill& fill) {
  const int style = std::clamp(fill.gradientStyle, 1, 6);
  const int variant = fill.variant >= 1 && fill.variant <= 4 ? fill.variant : 1;
  xml.Attr("type", style >= 5 ? "gradientRadial" : "gradient");
  xml.Attr("color2", fill.twoColours ? "#" + Hex(fill.color2) : OneColourShade(fill.degree));
  if (style <= 4) {
    // The focus says where the second colour lies along the run: at its end, at its start, in
    // the middle, or at both ends.
    static const char* const angles[] = {"0", "-90", "-135", "-45"};
    static const char* const focus[] = {"100%", "0%", "50%", "-50%"};
    xml.Attr("angle", angles[style - 1]).Attr("focus", focus[variant - 1]);
    return;
  }
  static const char* const corners[] = {"0,0", "1,0", "0,1", "1,1"};
  const bool outwards = style == 5 || variant != 2;
  xml.Attr("focus", outwards ? "100%" : "0%")
      .Attr("focusposition", style == 5 ? corners[variant - 1] : ".5,.5")
      .Attr("focussize", "0,0");
}

// Word's page colour and, for a gradient, texture or picture, the background shape that fills
// the page.
void WriteBackground(ooxml::CXmlWriter& xml, const CPageFill& fill, const std::vector<std::string>& mediaIds) {
  xml.Start("w:background").Attr("w:color", Hex(fill.color));
  const bool picture = fill.kind == CPageFill::kTexture || fill.kind == CPageFill::kPicture;
  const bool pictureKnown = fill.media >= 0 && size_t(fill.media) < mediaIds.size();
  if (fill.kind == CPageFill::kGradient || (picture && pictureKnown)) {
    xml.Start("v:background")
        .Attr("id", "_x0000_s1025")
        .Attr("o:bwmode", "white")
        .Attr("fillcolor", "#" + Hex(fill.color))
        .Attr("o:targetscreensize", "1024,768");
    xml.Start("v:fill");
    if (picture) {
      xml.Attr("r:id", mediaIds[size_t(fill.media)]).Attr("o:title", "background");
      if (fill.kind == CPageFill::kPicture) xml.Attr("recolor", "t");
      xml.Attr("type", fill.kind == CPageFill::kTexture ? "tile" : "frame");
    } else {
      WriteGradient(xml, fill);
    }
    xml.End().End();
  }
  xml.End();
}

std::string DocumentXml(const CWordDocument& document, const SSectionParts& parts, std::vector<std::string> mediaIds) {
  ooxml::CXmlWriter xml;
  xml.Start("w:document").Attr("xmlns:w", kMain).Attr("xmlns:r", kRelations).Attr("xmlns:v", kVml).Attr("xmlns:o", kOffice);
  if (document.background) WriteBackground(xml, *document.background, mediaIds);
  xml.Start("w:body");
  CBlockWriter blocks(xml, std::move(mediaIds));
  int columns = 0;
  for (const CBlock& block : document.body) {
    if (block.newspaperColumns > 0) {
      // The body so far ends in a section of its own; the columned section follows it.
      xml.Start("w:p").Start("w:pPr");
      WriteSection(xml, document.page, parts, 0);
      xml.End().End();
      columns = block.newspaperColumns;
    }
    if (block.table) blocks.Table(*block.table, BodyWidth(document.page));
    else if (!block.contents.empty()) blocks.Contents(block.contents);
    else blocks.Paragraph(block.paragraph);
  }
  xml.Start("w:p").End();
  WriteSection(xml, document.page, parts, columns);
  xml.End().End();
  return xml.Finish();
}

}  // namespace

bool SaveDocument(const CWordDocument& document, const std::string& path, std::string& error) {
  ooxml::CPackageWriter package;
  SSectionParts parts;
  if (document.header.used) {
    package.AddPart("word/header1.xml", WordType("header"), HeaderFooterXml(document.header, "w:hdr", document.page));
    parts.header = package.AddRelationship(kDocumentPart, Rel("header"), "header1.xml");
  }
  if (document.footer.used) {
    package.AddPart("word/footer1.xml", WordType("footer"), HeaderFooterXml(document.footer, "w:ftr", document.page));
    parts.footer = package.AddRelationship(kDocumentPart, Rel("footer"), "footer1.xml");
  }
  std::vector<std::string> mediaIds;
  for (size_t i = 0; i < document.media.size(); ++i) {
    const ooxml::CMedia& media = document.media[i];
    const std::string name = "media/picture" + std::to_string(i + 1) + "." + media.extension;
    package.AddPart("word/" + name, std::string(), media.bytes);
    mediaIds.push_back(package.AddRelationship(kDocumentPart, ooxml::reltype::kImage, name));
  }
  for (const char* extension : {"emf", "png", "bmp", "jpeg", "gif"})
    package.AddDefault(extension, extension == std::string("emf") ? "image/x-emf" : std::string("image/") + extension);
  package.AddPart(kDocumentPart, WordType("document.main"), DocumentXml(document, parts, std::move(mediaIds)));
  package.AddPart(kStylesPart, WordType("styles"), StylesXml(document));
  package.AddPart(kSettingsPart, WordType("settings"), SettingsXml(document));
  package.AddRelationship("", ooxml::reltype::kOfficeDocument, kDocumentPart);
  package.AddRelationship(kDocumentPart, Rel("styles"), "styles.xml");
  package.AddRelationship(kDocumentPart, Rel("settings"), "settings.xml");
  package.SetCoreProperties(document.title, u"Zentara");
  return package.Save(path, error);
}

}  // namespace docx
