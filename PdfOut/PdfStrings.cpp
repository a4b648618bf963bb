#include "PdfStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_PDF_PUBLISHER, u"Zentara PDF publisher"},
    {IDS_PDF_FILTER, u"PDF files (*.pdf)"},
    {IDS_ADDING_COVER, u"Adding cover page"},
    {IDS_ADDING_CONTENTS, u"Adding content"},
    {IDS_CREATING_INDEX, u"Creating index"},
    {IDS_ADDING_SUBCHART, u"Adding \"%s\" sub-chart"},
    {IDS_CANT_CREATE_OUTPUT, u"Can't create output file"},
    {IDS_CANT_PUBLISH_DOCUMENT, u"Document can't be published."},
    {IDS_CANT_START_DOCUMENT, u"Can't publish ducument."},
    {IDS_PAGE_NOT_RECORDED, u"The page of %s was not made: the program makes a PDF file's pages when it publishes (zentara7 -ppdf)."},
    {IDS_OUTPUT_NOT_WRITTEN, u"%s could not be written: %r"},
    {IDS_FONT_NOT_OPENED, u"The font \"%s\" could not be opened; its text is written in a standard font."},
};

constinit CResModule g_pdfModule("PdfOut", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString PdfString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_pdfModule.FindString(id, text);
  return text;
}
