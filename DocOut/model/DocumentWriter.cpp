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

void WriteSection(ooxml::CXmlWriter& xml, const CPageSetup& page) {
  xml.Start("w:sectPr");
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

std::string DocumentXml(const CWordDocument& document) {
  ooxml::CXmlWriter xml;
  xml.Start("w:document").Attr("xmlns:w", kMain).Attr("xmlns:r", kRelations);
  if (document.background) xml.Start("w:background").Attr("w:color", Hex(*document.background)).End();
  xml.Start("w:body");
  xml.Start("w:p").End();
  WriteSection(xml, document.page);
  xml.End().End();
  return xml.Finish();
}

}  // namespace

bool SaveDocument(const CWordDocument& document, const std::string& path, std::string& error) {
  ooxml::CPackageWriter package;
  package.AddPart(kDocumentPart, WordType("document.main"), DocumentXml(document));
  package.AddPart(kStylesPart, WordType("styles"), StylesXml(document));
  package.AddPart(kSettingsPart, WordType("settings"), SettingsXml(document));
  package.AddRelationship("", ooxml::reltype::kOfficeDocument, kDocumentPart);
  package.AddRelationship(kDocumentPart, Rel("styles"), "styles.xml");
  package.AddRelationship(kDocumentPart, Rel("settings"), "settings.xml");
  package.SetCoreProperties(document.title, u"Zentara");
  return package.Save(path, error);
}

}  // namespace docx
