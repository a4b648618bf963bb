#include "runner/RunnerStrings.h"

#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_PUBLISHERS_FAILED, u"Zentara publishers failed to initialize properly or none found"},
    {IDS_WRONG_COMMAND_LINE, u"Wrong command line %s"},
    {IDS_FAILED_TO_REFRESH, u"Failed to refresh file %s"},
    {IDS_RUN_NO_DATABASE, u"The settings database is not available."},
    {IDS_RUN_NO_IMPORT_ENGINE, u"No import engine is available to import %s."},
    {IDS_RUN_IMPORT_FAILED, u"The import of %s failed."},
    {IDS_RUN_NO_REFRESH_SETTINGS, u"%s holds no data source to refresh from."},
    {IDS_RUN_REFRESH_FAILED, u"%s was not refreshed from its data source."},
    {IDS_RUN_NOT_WRITTEN, u"Can't write file: %s"},
    {IDS_RUN_NO_SHORTCUT, u"There is no stored shortcut %s."},
    {IDS_RUN_PUBLISH_FAILED, u"The publish of %s failed."},
    {IDS_RUN_PUSH_FAILED, u"The data of %s were not pushed."},
    {IDS_RUN_NO_DEFAULT_PRINTER, u"%s was not printed: no default printer is set up."},
    {IDS_RUN_NO_SUCH_PRINTER, u"There is no printer named %s."},
    {IDS_RUN_NOT_PRINTED, u"%s was not printed."},
    {IDS_RUN_NOT_OPENED, u"%s was not opened."},
};
constinit CResModule g_module("Zentara7Runner", kStrings, std::size(kStrings));

}  // namespace

CString RunnerString(UINT id, const CString& argument) {
  // Made on first use: a static library's globals are not always linked. The program's own
  // table (or its localised one) answers, whatever other modules number alike.
  static CLibraryResources entry(&g_module, u"ZT7Res");
  CString text;
  if (!entry.GetResources() || !entry.GetResources()->FindString(id, text)) g_module.FindString(id, text);
  text.Replace(u"%s", argument);
  return text;
}
