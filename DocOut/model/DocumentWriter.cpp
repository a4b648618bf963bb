#include "model/DocumentWriter.h"

#include <cmath>
#include <cstdio>

#include "platform/gdi/GdiTypes.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/XmlWriter.h"

namespace docx {

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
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

void WriteTextRun(ooxml::CXmlWriter& xml, const CRunFormat& format, const CString& text) {
  xml.Start("w:r");
  WriteRunFormat(xml, format);
  xml.Start("w:t").Attr("xml:space", "preserve").Text(ooxml::XmlText(text.str())).End();
  xml.End();
}

void WriteFieldChar(ooxml::CXmlWriter& xml, const CRunFormat& format, const char* kind) {
  xml.Start("w:r");
  WriteRunFormat(xml, format);
  xml.Start("w:fldChar").Attr("w:fldCharType", kind).End();
  xml.End();
}

// A field with its shown result; the word processor recomputes it.
void WriteField(ooxml::CXmlWriter& xml, const CRun& run) {
  WriteFieldChar(xml, run.format, "begin");
  xml.Start("w:r");
  WriteRunFormat(xml, run.format);
  xml.Start("w:instrText").Attr("xml:space", "preserve").Text(" " + run.fieldCode + " ").End();
  xml.End();
  WriteFieldChar(xml, run.format, "separate");
  WriteTextRun(xml, run.format, run.text);
  WriteFieldChar(xml, run.format, "end");
}

void WriteParagraph(ooxml::CXmlWriter& xml, const CParagraph& paragraph) {
  xml.Start("w:p");
  xml.Start("w:pPr").Start("w:jc").Attr("w:val", Justification(paragraph.alignment)).End().End();
  for (const CRun& run : paragraph.runs) {
    if (run.fieldCode.empty()) WriteTextRun(xml, run.format, run.text);
    else WriteField(xml, run);
  }
  xml.End();
}

// A one-row table without borders over the width between the side margins.
void WriteCellRow(ooxml::CXmlWriter& xml, const std::vector<CCell>& cells, double width) {
  xml.Start("w:tbl").Start("w:tblPr");
  xml.Start("w:tblW").Attr("w:w", 5000).Attr("w:type", "pct").End();
  xml.Start("w:tblBorders");
  for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
    xml.Start(side).Attr("w:val", "nil").End();
  xml.End().End();
  xml.Start("w:tblGrid");
  for (const CCell& cell : cells) {
    const double share = cell.widthPercent > 0 ? cell.widthPercent / 100.0 : 1.0 / double(cells.size());
    xml.Start("w:gridCol").Attr("w:w", Twips(width * share)).End();
  }
  xml.End();
  xml.Start("w:tr");
  for (const CCell& cell : cells) {
    xml.Start("w:tc").Start("w:tcPr");
    if (cell.widthPercent > 0) xml.Start("w:tcW").Attr("w:w", cell.widthPercent * 50).Attr("w:type", "pct").End();
    else xml.Start("w:tcW").Attr("w:w", 0).Attr("w:type", "auto").End();
    xml.Start("w:vAlign").Attr("w:val", cell.bottom ? "bottom" : "top").End();
    xml.End();
    WriteParagraph(xml, cell.paragraph);
    xml.End();
  }
  xml.End().End();
}

std::string HeaderFooterXml(const CHeaderFooter& part, const char* root, const CPageSetup& page) {
  ooxml::CXmlWriter xml;
  xml.Start(root).Attr("xmlns:w", kMain).Attr("xmlns:r", kRelations);
  if (part.cells.empty()) {
    WriteParagraph(xml, part.paragraph);
  } else {
    WriteCellRow(xml, part.cells, page.pageWidth - page.leftMargin - page.rightMargin);
    xml.Start("w:p").End();  // a header ends with a paragraph
  }
  xml.End();
  return xml.Finish();
}

struct SSectionParts {
  std::string header, footer;  // relationship ids; empty when the document has none
};

void WriteSection(ooxml::CXmlWriter& xml, const CPageSetup& page, const SSectionParts& parts) {
  xml.Start("w:sectPr");
  if (!parts.header.empty()) xml.Start("w:headerReference").Attr("w:type", "default").Attr("r:id", parts.header).End();
  if (!parts.footer.empty()) xml.Start("w:footerReference").Attr("w:type", "default").Attr("r:id", parts.footer).End();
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
  if (page.differentFirstPage) xml.Start("w:titlePg").End();
  xml.End();
}

std::string DocumentXml(const CWordDocument& document, const SSectionParts& parts) {
  ooxml::CXmlWriter xml;
  xml.Start("w:document").Attr("xmlns:w", kMain).Attr("xmlns:r", kRelations);
  if (document.background) xml.Start("w:background").Attr("w:color", Hex(*document.background)).End();
  xml.Start("w:body");
  xml.Start("w:p").End();
  WriteSection(xml, document.page, parts);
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
  package.AddPart(kDocumentPart, WordType("document.main"), DocumentXml(document, parts));
  package.AddPart(kStylesPart, WordType("styles"), StylesXml(document));
  package.AddPart(kSettingsPart, WordType("settings"), SettingsXml(document));
  package.AddRelationship("", ooxml::reltype::kOfficeDocument, kDocumentPart);
  package.AddRelationship(kDocumentPart, Rel("styles"), "styles.xml");
  package.AddRelationship(kDocumentPart, Rel("settings"), "settings.xml");
  package.SetCoreProperties(document.title, u"Zentara");
  return package.Save(path, error);
}

}  // namespace docx
