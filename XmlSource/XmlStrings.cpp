#include "XmlStrings.h"

#include "platform/ResModule.h"
#include "platform/StringArguments.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_XML_BUILD_UNKNOWN, u"Unknown exception in CXmlSource::BuildRecords..."},
    {IDS_XML_SOURCE_IS, u"Source file is \"%s\""},
    {IDS_XML_NO_SUB_NODE, u"Unable to get \"%s\" sub node of XML element \"%s\""},
    {IDS_XML_NO_VALUE, u"Unable to get value of XML element \"%s\""},
    {IDS_XML_UNNAMED, u"Cannot open unnamed source file."},
    {IDS_XML_UNKNOWN_LOAD, u"%s: \"%s\" unknown load error."},
    {IDS_XML_LOAD_ERROR, u"%s: \"%s\".\n%s"},
    {IDS_XML_OPEN_UNKNOWN, u"Unknown exception in CXmlSource::OpenSourceFile..."},
    {IDS_XML_BUILD_FAILED, u"Exception in CXmlSource::BuildRecords: %s."},
    {IDS_XML_NOT_ZTLITEML, u"Contents of the imported XML file don't meet to the ZtLiteML schema!"},
    {IDS_XML_CREATE_UNKNOWN, u"Unknown exception in CXmlSource::CXmlSource\u2026"},
    {IDS_XML_PERSON_FAILED, u"Exception in CXmlSource::BuildRecords: %s."},
    {IDS_XML_NO_SUB_NODES, u"Unable to get \"%s\" sub nodes of XML element \"%s\""},
    {IDS_XML_NO_ROOT, u"Unable to get root XML element \"%s\""},
    {IDS_XML_NO_ROOT_SUB_NODES, u"Unable to get \"%s\" sub nodes of root XML element \"%s\""},
    {IDS_XML_NO_ROOT_SUB_NODE, u"Unable to get \"%s\" sub node of root XML element \"%s\""},
    {IDS_XML_CANNOT_LOAD, u"Unable to load XML document"},
    {IDS_XML_NO_DOM, u"Unable to create XML DOM object"},
    {IDS_XML_NAME, u"Name"},
    {IDS_XML_TITLE, u"Title"},
    {IDS_XML_ID, u"ID"},
    {IDS_XML_PHONE, u"Phone"},
    {IDS_XML_EMAIL, u"E-mail"},
    {IDS_XML_NO_SCHEMA_CACHE, u"Unable to create XML Schema Collection object"},
    {IDS_XML_CANNOT_OPEN_SCHEMA, u"Unable to open XML schema"},
    {IDS_XML_NO_SCHEMA_SET, u"Unable to set XML schema collection"},
    {IDS_XML_NO_NAMESPACES, u"Unable to set XPath selection namespaces"},
    {IDS_XML_FILTER, u"ZtLite XML Files (*.xml)"},
};

constinit CResModule g_xmlModule("XmlSource", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString XmlString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_xmlModule.FindString(id, text);
  return text;
}

CString XmlString(UINT id, std::initializer_list<CString> arguments) {
  return FillArguments(XmlString(id), arguments);
}
