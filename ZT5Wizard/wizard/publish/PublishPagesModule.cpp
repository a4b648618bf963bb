// The publish wizard's strings, in a resource module of their own.
#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {4584, u"Publish to ..."},
    {4097, u"Options"},
    {4098, u" (not found)"},
    {4146, u"Specify the publish output settings."},
    {4127, u"La&unch PowerPoint"}, {4128, u"La&unch Word"}, {4129, u"La&unch PDF"},
    {4130, u"Show P&rint Dialog"},
    {4131, u"PDF Files (*.pdf)|*.pdf|"},
    {4132, u"PowerPoint Files (*.ppt)|*.ppt|PowerPoint 2007 Files (*.pptx)|*.pptx|"},
    {4133, u"Word Files (*.doc)|*.doc|Word 2007 Files (*.docx)|*.docx|"},
    {4134, u"HTML Files (*.html)|*.html|"},
    {4135, u"Zentara Plug-in Files (*.glx)|*.glx|"},
    {4161, u"Browse for save location"},
    {4303, u"Browse for FTP location"},
    {4329, u"Publish Chart"},
    {4549, u"Subchart page preview"},
    {4550, u"Invalid URL"},
    {4551, u"Send as E-mail has no recipient. Choose the recipients with Send..., or clear Send as E-mail."},
    {4171, u"The value should be in the range  from %g to %g.\nThe value of %g  will be used."},
    {4215, u"This screen allows you to specify the margins for the PDF pages. This can be very useful if you want to restrict the output to a certain size on the page."},
    {4599, u"Charts selected for publish no longer exist."},
    {4600, u"PowerPoint 2007 Template files (*.potx)|*.potx|PowerPoint Template files (*.pot)|*.pot|All files (*.*)|*.*||"},
    {4601, u"Select template"},
    {4148, u"Specify the charts and sub-charts to be included."},
    {4344, u"Pages"}, {4345, u"Profiles"}, {4346, u"Corporate Directories"}, {4347, u"Reports"}, {4162, u"Search"},
};

constinit CResModule g_module("ZT5WizardPublishPages", kStrings, std::size(kStrings));
CLibraryResources g_entry(&g_module, u"ZT5WizPubRes");

}  // namespace
