#include "model/BuiltInDesign.h"

#include "platform/ooxml/XmlWriter.h"

namespace slides {

namespace {

constexpr const char* kNs[][2] = {
    {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {"xmlns:p", "http://schemas.openxmlformats.org/presentationml/2006/main"},
};

void Namespaces(ooxml::CXmlWriter& xml) {
  for (const auto& ns : kNs) xml.Attr(ns[0], ns[1]);
}

void EmptyTree(ooxml::CXmlWriter& xml) {
  xml.Start("p:spTree");
  xml.Start("p:nvGrpSpPr").Start("p:cNvPr").Attr("id", 1).Attr("name", "").End().Start("p:cNvGrpSpPr").End()
      .Start("p:nvPr").End().End();
  xml.Start("p:grpSpPr").End();
  xml.End();
}

void LevelStyle(ooxml::CXmlWriter& xml, const char* level, int size, bool bullet) {
  xml.Start(level).Attr("algn", bullet ? "l" : "ctr");
  if (!bullet) xml.Start("a:buNone").End();
  xml.Start("a:defRPr").Attr("sz", size * 100).Start("a:solidFill").Start("a:schemeClr").Attr("val", "tx1").End().End()
      .Start("a:latin").Attr("typeface", bullet ? "+mn-lt" : "+mj-lt").End().End();
  xml.End();
}

}  // namespace

std::string BuiltInMaster() {
  ooxml::CXmlWriter xml;
  xml.Start("p:sldMaster");
  Namespaces(xml);
  xml.Start("p:cSld").Start("p:bg").Start("p:bgRef").Attr("idx", 1001).Start("a:schemeClr").Attr("val", "bg1").End().End().End();
  EmptyTree(xml);
  xml.End();
  xml.Start("p:clrMap");
  for (const char* pair : {"bg1=lt1", "tx1=dk1", "bg2=lt2", "tx2=dk2", "accent1=accent1", "accent2=accent2",
                           "accent3=accent3", "accent4=accent4", "accent5=accent5", "accent6=accent6",
                           "hlink=hlink", "folHlink=folHlink"}) {
    const std::string text = pair;
    const size_t equal = text.find('=');
    xml.Attr(text.substr(0, equal).c_str(), text.substr(equal + 1));
  }
  xml.End();
  xml.Start("p:sldLayoutIdLst");
  int n = 1;
  for (const auto& layout : kBuiltInLayouts) {
    (void)layout;
    xml.Start("p:sldLayoutId").Attr("id", 2147483648LL + n).Attr("r:id", "rId" + std::to_string(n)).End();
    ++n;
  }
  xml.End();
  xml.Start("p:txStyles");
  xml.Start("p:titleStyle");
  LevelStyle(xml, "a:lvl1pPr", 44, false);
  xml.End();
  xml.Start("p:bodyStyle");
  LevelStyle(xml, "a:lvl1pPr", 28, true);
  xml.End();
  xml.Start("p:otherStyle");
  LevelStyle(xml, "a:lvl1pPr", 18, true);
  xml.End();
  xml.End();
  xml.End();
  return xml.Finish();
}

std::string BuiltInLayout(const CBuiltInLayout& layout) {
  ooxml::CXmlWriter xml;
  xml.Start("p:sldLayout");
  Namespaces(xml);
  xml.Attr("type", layout.kind).Attr("preserve", "1");
  xml.Start("p:cSld").Attr("name", layout.name);
  EmptyTree(xml);
  xml.End();
  xml.Start("p:clrMapOvr").Start("a:masterClrMapping").End().End();
  xml.End();
  return xml.Finish();
}

std::string BuiltInTheme() {
  ooxml::CXmlWriter xml;
  xml.Start("a:theme").Attr("xmlns:a", kNs[0][1]).Attr("name", "Zentara");
  xml.Start("a:themeElements");
  xml.Start("a:clrScheme").Attr("name", "Zentara");
  auto colour = [&](const char* name, const char* value) {
    xml.Start(name).Start("a:srgbClr").Attr("val", value).End().End();
  };
  colour("a:dk1", "000000");
  colour("a:lt1", "FFFFFF");
  colour("a:dk2", "1F497D");
  colour("a:lt2", "EEECE1");
  colour("a:accent1", "4F81BD");
  colour("a:accent2", "C0504D");
  colour("a:accent3", "9BBB59");
  colour("a:accent4", "8064A2");
  colour("a:accent5", "4BACC6");
  colour("a:accent6", "F79646");
  colour("a:hlink", "0000FF");
  colour("a:folHlink", "800080");
  xml.End();
  xml.Start("a:fontScheme").Attr("name", "Zentara");
  for (const char* kind : {"a:majorFont", "a:minorFont"})
    xml.Start(kind).Start("a:latin").Attr("typeface", "Arial").End().Start("a:ea").Attr("typeface", "").End()
        .Start("a:cs").Attr("typeface", "").End().End();
  xml.End();
  xml.Start("a:fmtScheme").Attr("name", "Zentara");
  auto phClr = [&](const char* list, bool line) {
    xml.Start(list);
    for (int i = 0; i < 3; ++i) {
      if (line) xml.Start("a:ln").Attr("w", 9525 * (i + 1));
      xml.Start("a:solidFill").Start("a:schemeClr").Attr("val", "phClr").End().End();
      if (line) xml.End();
    }
    xml.End();
  };
  phClr("a:fillStyleLst", false);
  phClr("a:lnStyleLst", true);
  xml.Start("a:effectStyleLst");
  for (int i = 0; i < 3; ++i) xml.Start("a:effectStyle").Start("a:effectLst").End().End();
  xml.End();
  phClr("a:bgFillStyleLst", false);
  xml.End();
  xml.End();
  xml.End();
  return xml.Finish();
}

}  // namespace slides
