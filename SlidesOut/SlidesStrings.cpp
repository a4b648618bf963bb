#include "SlidesStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_PPT_PUBLISHER, u"Zentara PowerPoint publisher"},
    {IDS_PPT_FILTER, u"PowerPoint files (*.pptx)"},
    {IDS_PPT_ERROR, u"PowerPoint Error:\nCode = %08lx\nCode meaning = %s\nSource = %s\nDescription = %s\n"},
    {IDS_PPT_CONTENTS_LINK, u"Contents"},
    {IDS_PPT_INDEX_LINK, u"Index"},
    {IDS_PPT_ADDING_SLIDE, u"Adding %s slide"},
    {IDS_PPT_UPDATING_CONTENTS, u"Updating contents"},
    {IDS_PPT_TEMPLATE_FAILED, u"Failed to apply template from file %s"},
    {IDS_PPT_CONTINUED, u" Continued"},
    {IDS_PPT_ADDING_COVER, u"Adding cover page"},
    {IDS_PPT_ADDING_CONTENTS, u"Adding content"},
    {IDS_PPT_ADDING_SUBCHART, u"Adding \"%s\" sub-chart"},
    {IDS_PPT_CREATING_INDEX, u"Creating index"},
    {IDS_PPT_WRITTEN_AS_PPTX, u"PowerPoint presentations are written in the Open XML format: the presentation is saved as %s"},
    {IDS_PPT_NO_CHART_OBJECTS, u"Chart objects cannot be embedded in the presentation: the sub-charts are inserted as pictures."},
    {IDS_PPT_LINKS_DROPPED, u"%d links to sub-charts that were not published were left out."},
    {IDS_PPT_BINARY_TEMPLATE, u"The template %s is a binary PowerPoint template, which cannot be read: the presentation is written without it."},
};

constinit CResModule g_slidesModule("SlidesOut", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString SlidesString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_slidesModule.FindString(id, text);
  return text;
}

CString SlidesString(UINT id, const CString& argument) {
  CString text = SlidesString(id);
  text.Replace(u"%s", argument.GetString());
  text.Replace(u"%d", argument.GetString());
  return text;
}
