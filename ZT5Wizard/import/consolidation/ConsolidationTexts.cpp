#include "import/consolidation/ConsolidationTexts.h"

#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kConsolidationStrings[] = {
    {4078, u"%s\nFile not found.\nPlease verify the correct file name was given."},
    {4417, u"OrgUnit"},
    {4419, u"Location"},
    {4421, u"Open OrgTree File"},
    {4422, u"Browse chart directory"},
    {4423, u"Field \"%s\" not found in OrgTree file."},
    {4424, u"File \"%s\" not found. Do you want to continue consolidation?"},
    {4425, u"Invalid project file: %s\r\n"},
    {4426, u"Cannot load project: %s\r\n"},
    {4433, u"File <%s> was not found."},
    {4434, u"Field <%s> in file <%s> was not found."},
    {4494, u"Zentara Chart (*.ztx)|*.ztx|"},
    {4642, u"OrgTree file not found"},
    {4028, u"This field cannot be empty."},
    {4626, u"Cannot find folder \"%s\"."},
};

constinit CResModule g_consolidationModule("ZT5WizardConsolidation", kConsolidationStrings,
                                           std::size(kConsolidationStrings));
CLibraryResources g_consolidationEntry(&g_consolidationModule, u"ZT5WizConsolidationRes");

}  // namespace

namespace consolidation {

CString Text(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString TextWith(UINT id, std::initializer_list<CString> arguments) {
  const CString format = Text(id);
  CString text;
  auto next = arguments.begin();
  for (int i = 0; i < format.GetLength(); ++i) {
    if (format[i] == u'%' && i + 1 < format.GetLength() && format[i + 1] == u's' && next != arguments.end()) {
      text += *next++;
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

}  // namespace consolidation
