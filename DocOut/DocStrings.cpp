#include "DocStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_WORD_PUBLISHER, u"Zentara Word publisher"},
    {IDS_WORD_FILTER, u"Microsoft Word files (*.docx)"},
    {IDS_WORD_ERROR, u"Word Error:\nCode = %08lx\nCode meaning = %s\nSource = %s\nDescription = %s\n"},
    {IDS_WORD_ADDING_COVER, u"Adding cover page"},
    {IDS_WORD_ADDING_CONTENTS, u"Adding contents"},
    {IDS_WORD_CREATING_INDEX, u"Creating index"},
    {IDS_WORD_ADDING_SUBCHART, u"Adding \"%s\" sub-chart"},
    {IDS_WORD_OUTPUT_DOCUMENT, u"Output document"},
    {IDS_WORD_SET_BACKGROUND, u"Set Background"},
    {IDS_WORD_FINALIZE, u"Finalize Word Document"},
    {IDS_WORD_WRITTEN_AS_DOCX, u"Word documents are written in the Open XML format: the document is saved as %s"},
    {IDS_WORD_NO_CHART_OBJECTS, u"Chart objects cannot be embedded in the document: the sub-charts are inserted as pictures."},
};

constinit CResModule g_docModule("DocOut", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString DocString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_docModule.FindString(id, text);
  return text;
}

CString DocString(UINT id, const CString& argument) {
  CString text = DocString(id);
  text.Replace(u"%s", argument.GetString());
  return text;
}
