// The library's place in the resource chain, with its own strings.
#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {4315, u"Do you want to sub-chart?"},
    {4320, u"Please enter valid level(s)"},
    {4415, u"The number of boxes must be between %d and %d."},
    {4033, u"name"},        {4039, u"Blank"},        {4040, u"Position"},     {4041, u"ReportsTo"},
    {4044, u"Hierarchy cannot be built."},
    {4088, u"\"%s\" looks like Position"},
    {4089, u"\"%s\" looks like ReportsTo"},        {4090, u"Consider \"%s\" as primary field"},        {4049, u"AuxReportsTo"}, {4149, u"IsAssistant"}, {4150, u"BreakAt"},
    {4151, u"CollapseAt"},  {4152, u"BranchStyle"},  {4258, u"Sequence"},    {4288, u"Sub-chart"},
    {4364, u"Exclude"},     {4404, u"title"},        {4420, u"Format"},
    {4401, u"Importing Data..."}, {4402, u"Preparing Data..."}, {4403, u"Refreshing Chart..."},
    {4579, u"Chart1"},
    {4440, u"<%s> field mapping was changed."},
    {4377, u"The souce file \"%s\" can not be found.  The source file can not be moved or renamed after importing."},
    {4046, u"\"Position\" field was not detected. Build default hierarchy."},
    {4615, u"Building empty hierarchy"},
    {4047, u"Hierarchy cannot be built. \"Report To\" field is blank."},
    {4048, u"\"Position\" field coincides with \"Reports to\". Build default hierarchy."},
    {4691, u"%d stored hierarchy changes could not be applied"},
    {4673, u"%d positions cannot be found again after a rebuild"},
    {4330, u"_john_greg_michael_mike_bob_jim_james_robert_steve_david_carolyn_gary_tina_steven_chris_graham_william_bill_george_douglas_charles_"},
    {4594, u"<Failed to load picture>"},
    {4143, u"%s\r\nalready exists. Do you want to overwrite it?"},
    {4847, u"%s already exists; it is replaced only with -y."},
    {4848, u"Cannot create folder %s: %r"},
    {4858, u"The data source has no records."},
    {4859, u"No column of the data is the records' id (Position): the hierarchy cannot be built."},
    {4862, u"No column of the data names the records' manager (Reports To): the hierarchy cannot be built."},
    {4880, u"The id %1 is used by several records: %2."},
    {4881, u"Records report to each other in a loop: %1."},
    {4883, u"Build the chart anyway?"},
    {4882, u"Record %1 reports to %2, which no record has: it is not placed under a manager."},
    {4857, u"The import wizard is not shown in a run without a window: add -q to import without it."},
    {4855, u"The publish wizard is not shown in a run without a window: add -q to publish without it."},
    {4849, u"Cannot write into folder %s"},
    {4853, u"Only a web site or a PDF file can be published to %s"},
    {4854, u"%s names no file in a folder: give the address of the main page, as ftp://host/folder/org.html"},
    {4091, u"Cannot create file \"%s\""},
    {4062, u"Zentara 7 Chart (*.ztx)|*.ztx|"},
    {4369, u"Failed to save file "},
    {4370, u"\nPlease check your disk space and access rights."},
    {4154, u"Sub-chart %d"},
    {4429, u"MultiColumn"},
    // The publish wizard's options pages.
    {4164, u"Select your Zentara Plug-in publishing options."}, {4165, u"Select your Word publishing options."},
    {4166, u"Select your Printer publishing options."}, {4167, u"Select your HTML publishing options."},
    {4169, u"Select your PDF publishing options."}, {4147, u"Select your PowerPoint publishing options."},
    {4730, u"Printer Publishing Wizard"}, {4731, u"PDF Publishing Wizard"}, {4732, u"HTML Publishing Wizard"},
    {4733, u"Zentara Plug-in Publishing Wizard"}, {4734, u"Word Publishing Wizard"},
    {4735, u"PowerPoint Publishing Wizard"},
    {4092, u"Expand Collapsed Branches"}, {4096, u"Remove Fields Not Shown"}, {4105, u"Enable Print"},
    {4106, u"Enable Save"}, {4107, u"Enable Send to Excel"}, {4108, u"Auto Update Enabled"},
    {4109, u"HTML Container"}, {4114, u"Include \"Launch Zentara\" Button"},
    {4115, u"Include \"Publish to PP\" Button"}, {4116, u"Include \"Publish to Word\" Button"},
    {4117, u"Include \"Publish to Zentara Plug-in\" Button"}, {4118, u"Include \"Publish to HTML\" Button"},
    {4119, u"Include \"Publish to PDF\" Button"}, {4120, u"Enable Toolbar"},
    {4121, u"Smaller, Faster HTML Charts"}, {4122, u"Internet Explorer Compatibility"},
    {4125, u"Version 6.0 and Higher"}, {4155, u"Hide Panels"}, {4410, u"Encoding"}, {4411, u"ANSI"},
    {4412, u"Unicode"}, {4493, u"Disable Right Click Menu"}, {4568, u"Enable Security "},
    {4597, u"Automatically Activate ActiveX Control"}, {4631, u"Automatically Activate Active Control"},
    {4637, u"Version 7.0 and Higher"}, {4644, u"Include Banner"}, {4860, u"Page Layout"}, {4861, u"Wall"},
    {4863, u"Book"}, {4864, u"Box Sizes"}, {4865, u"Automatically "},
    {4866, u"Consistently Across All Sub-charts"}, {4867, u"Orientation"}, {4868, u"Portrait"},
    {4869, u"Landscape"}, {4870, u"Font Embedding"}, {4871, u"Descriptor Only"}, {4872, u"Outlines"},
    {4873, u"Include Navigation Arrows"}, {4874, u"Image Compression"}, {4875, u"GrayScale"}, {4876, u"ASCII"},
    {4877, u"Maximize Chart Area"}, {4878, u"Actual Size Layout"}, {4879, u"Embedded Type "},
    {4850, u"Insert Metafile"}, {4851, u"Insert Object"}, {4852, u"Fixed Line Widths"},
    {4856, u"Slide Show Layout"},
    // The publish job's default page titles.
    {4138, u"Contents"}, {4141, u"Index"},
    // The contents tab's item of the search object.
    {4163, u"Search Panel"},
    // The job's page titles and fonts.
    {4380, u"Setting contents page title to %s"}, {4381, u"Setting directory page title to %s"},
    {4382, u"Setting cover page title to %s"}, {4383, u"Using default %s, %d count font"},
    {4384, u"Restored %s, %d count font from shortcut"}, {4385, u"Using default %s, %d cover font"},
    {4386, u"Restored %s, %d cover font from shortcut"}, {4387, u"Using default %s, %d index font"},
    {4388, u"Restored %s, %d index font from shortcut"}, {4389, u"Using default %s, %d contents level 1 font"},
    {4390, u"Restored %s, %d contents level 1 font from shortcut"}, {4391, u"Using default %s, %d subchart font"},
    {4392, u"Restored %s, %d subchart font from shortcut"},
    // The PDF job's paper and margins.
    {4393, u"Setting default paper"}, {4394, u"Restored paper settings from shortcut"},
    {4395, u"Restored margins settings from shortcut"}, {4396, u"Default margins settings"},
    // The publish output step.
    {4602, u"Publishing document '%s' to %s"},
    {4603, u"Subchart selected for wall mode publish no longer exists. Another subchart was selected for publishing. Do you want to continue?"},
    {4604, u"Shortcut info is available"},
    {4605, u"Default output file extension is %s"}, {4606, u"Shortcut name is %s"},
    {4607, u"Resulting output file name is %s"}, {4608, u"Resulting output path is %s"}, {4609, u"File %s exists"},
    {4610, u"Shortcut %s exists, updated"}, {4611, u"Failed to save temp chart"},
    {4612, u"Failed to start publish process (%s), error code:%08X"},
    {4841, u"The output %s is the chart being published; choose another output file"},
    // The viewer file's accounts file.
    {4623, u"Can't open Excel application"}, {4624, u"Cannot find file \"%s\"."},
    {4845, u"The Publisher ended with code %d"}, {4846, u"The chart could not be printed"}, {4899, u"No publisher is installed for this kind of output"},
};

constinit CResModule g_module("ZT5Wizard", kStrings, std::size(kStrings));
CLibraryResources g_entry(&g_module, u"ZT5WizRes");

}  // namespace
