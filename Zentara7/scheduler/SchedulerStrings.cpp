#include "scheduler/SchedulerStrings.h"

#include <iterator>

#include "platform/ResModule.h"
#include "platform/ui/ToolBarKit.h"

namespace {

#include "scheduler/StatusPictures.inc"

constexpr ResString kSchedulerStrings[] = {
    {IDS_MULTIPLY_SCHEDULED, u"Multiply scheduled tasks"},
    {IDS_TASK_NOT_SCHEDULED, u"Task not scheduled"},
    {IDS_COLUMN_FILE_PATH, u"File path"},
    {IDS_ASK_DELETE_TASK, u"Are you sure you want to delete this task?"},
    {IDS_DELETE_FAILED, u"Failed to delete file \"%s\" associated with scheduled shortcut \"%s\".\nError: %s \nPlease, "
                        u"remove this file manually to get rid of this scheduled task."},
    {IDS_COLUMN_SOURCE_FILE, u"Source File"},
    {IDS_NO_TASK_SCHEDULER, u"Failed to connect to task scheduler"},
    {IDS_COLUMN_TASK_NAME, u"Task name"},
    {IDS_APP_CAPTION, u"Zentara 7"},
    {IDS_COLUMN_FILENAME, u"Filename"},
    {IDS_COLUMN_SCHEDULE, u"Schedule"},
    {IDS_COLUMN_TASK_SOURCE, u"Source file"},
    {IDS_COLUMN_OUTPUT_FILE, u"Output file"},
    {IDS_COLUMN_STATUS, u"Enable/Status"},
    {IDS_STATUS_SUCCESS, u"Success"},
    {IDS_CREATE_TASK_FAILED, u"Failed to create a new task"},
    {IDS_COLUMN_FILE_NAME, u"File Name"},
    {IDS_COLUMN_PUBLISH_DATE, u"Publish date"},
    {IDS_STATUS_NOT_STARTED, u"Did not start yet"},
    {IDS_STATUS_RUNNING, u"Is running or status unknown"},
    // The service manager starts the tasks; no password is involved.
    {IDS_STATUS_COULD_NOT_START, u"Could not start (check that the service manager runs)"},
    {IDS_STATUS_FAILED, u"Failed"},
    {IDS_COLUMN_LAST_UPDATED, u" Last Updated"},
    {IDS_FILE_NOT_FOUND, u"File not found"},
    {IDS_NOT_REFRESHABLE, u"File is not refreshable."},
    {IDS_NEW_TASK_TITLE, u"New Scheduled task"},
    {IDS_EDIT_TASK_TITLE, u"Edit Scheduled task"},
    {IDS_COLUMN_BOX_COUNT, u"Box Count"},
    {IDS_PROTECTED_FILE, u"Cannot schedule protected files."},
    {IDS_NO_INPUT_FILE, u"Could not find input file %s"},
    {IDS_PUBLISH_FAILED, u"Failed to publish file %s"},
    {IDS_FILE_NOT_REFRESHABLE, u"File %s is not refreshable"},
    {IDS_ASK_REMOVE_ITEMS, u"Are you sure you want to remove these items?"},
    {IDS_ASK_REMOVE_ITEM, u"Are you sure you want to remove this item?"},
    {IDS_NO_DATABASE, u"Failed to connect to database"},
    {IDS_PUBLISHER_TITLE, u"Publisher Properties"},
    {IDS_TYPE_PUBLISH, u"Publish"},
    {IDS_TYPE_REFRESH, u"Refresh"},
    {IDS_RUN_BUTTON, u"&Run"},
    {IDS_TASKS_DISABLED, u"One or more tasks were disabled because they had wrong application name. This could happen "
                         u"if you reinstalled Zentara to a new location after\r\ncreating these tasks."},
    {IDS_ASK_FIX_APPLICATION, u"This task has wrong application name. This could happen if you\r\n reinstalled "
                              u"Zentara to a new location after creating this task.\r\nDo you want to fix it now?"},
    {IDS_TASKS_PRINT_TITLE, u"Zentara 7 Automation tasks list"},
    {IDS_REFRESH_BEFORE_PUBLISH, u"R&efresh before publish"},
    {IDS_REFRESH_BEFORE_PUSH, u"R&efresh before Push"},
    {IDS_PUBLISHED_CHARTS, u"&Published charts:"},
    {IDS_REFRESHED_CHARTS, u"Re&freshed charts:"},
    {IDS_PUSHED_CHARTS, u"&Pushed charts:"},
    {IDS_TYPE_PUSH, u"Push"},
    {IDS_ZTX_FILTER, u"ZTX files(*.ztx)|*.ztx||"},
    {IDS_TWO_SCHEDULERS, u"Cannot open two instances of scheduler dialog at once"},
    {IDS_VIEW_LARGE_ICONS, u"Show the shortcuts as large icons\nLarge Icons"},
    {IDS_VIEW_LIST, u"Show the shortcuts as a list\nList"},
    {IDS_VIEW_DETAILS, u"Show the shortcuts with their details\nDetails"},
    {IDS_SCHEDULE_CAPTION, u"Schedule"},
    {IDS_LINGER_OFF, u"Tasks run only while you are logged in: lingering is off for your account (loginctl "
                     u"enable-linger turns it on)."},
    {IDS_BAD_CALENDAR, u"\"%s\" is not a calendar expression the service manager understands."},
    {IDS_EVERY_DAY, u"Every day at %s"},
    {IDS_EVERY_WEEKDAYS, u"Every %s at %s"},
    {IDS_DAY_OF_MONTH, u"Day %s of every month at %s"},
    {IDS_ONCE_AT, u"At %s on %s"},
    {IDS_AT_LOG_ON, u"At log-on"},
    {IDS_ON_CALENDAR, u"On calendar %s"},
};

constexpr WORD kViewButtons[] = {32925, 32926, 32927};
constexpr auto kViewToolbar = MakeToolBarResource(16, 16, kViewButtons);

constexpr ResData kSchedulerData[] = {
    {2, nullptr, IDB_TASK_STATUS, nullptr, kStatusPicturesPng, DWORD(sizeof kStatusPicturesPng)},
    {241, nullptr, IDR_SHORTCUT_VIEWS, nullptr, kViewToolbar.data(), DWORD(kViewToolbar.size())},
    {2, nullptr, IDR_SHORTCUT_VIEWS, nullptr, kViewButtonsPng, DWORD(sizeof kViewButtonsPng)},
};

constinit CResModule g_schedulerModule("Zentara7Scheduler", kSchedulerStrings, std::size(kSchedulerStrings),
                                       kSchedulerData, std::size(kSchedulerData));

CLibraryResources& SchedulerEntry() {
  // Made on first use: a static library's globals are not always linked. The program's own
  // table (or its localised one) answers first.
  static CLibraryResources entry(&g_schedulerModule, u"ZT7Res");
  return entry;
}

}  // namespace

CString SchedulerString(UINT id, std::initializer_list<CString> arguments) {
  CString text;
  const HINSTANCE resources = SchedulerEntry().GetResources();
  if (!resources || !resources->FindString(id, text)) g_schedulerModule.FindString(id, text);
  // An argument's own "%s" stays as it is.
  int from = 0;
  for (const CString& argument : arguments) {
    const int at = text.Find(u"%s", from);
    if (at < 0) break;
    text = text.Left(at) + argument + text.Mid(at + 2);
    from = at + argument.GetLength();
  }
  return text;
}

void LinkSchedulerResources() { SchedulerEntry(); }
