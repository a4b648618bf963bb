// The unit files of automation tasks: values written and read by the service manager's rules,
// units that systemd's own parser takes, the task folder, the manager's calls and the guard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SchedulerFixture.h"
#include "runner/ParamRunner.h"
#include "scheduler/AutoTask.h"
#include "scheduler/SchedulerLock.h"
#include "scheduler/ServiceManager.h"
#include "scheduler/UnitFile.h"

namespace {

TEST(UnitFileTest, CommandLineArgumentsComeBackUnchanged) {
  const std::vector<std::vector<std::string>> cases = {
      {"/opt/my tools/zentara7", "-r", "/home/a/100% sure $HOME/chart.ztx", "-TaskId", "3"},
      {"/bin/zentara7", "quote \" and 'single'", "back\\slash", "line\nbreak\ttab", ""},
      {"/bin/zentara7", "${PATH}", "$$", "%n%%", "Grüße \x01"},
      {"/opt/$HOME/zentara7"},
  };
  for (const auto& arguments : cases) {
    std::vector<std::string> read;
    ASSERT_TRUE(ParseCommandLine(FormatCommandLine(arguments), read)) << FormatCommandLine(arguments);
    EXPECT_EQ(read, arguments);
  }
}

TEST(UnitFileTest, ValuesThisProgramNeverWritesAreRefused) {
  std::vector<std::string> arguments;
  for (const char* value : {"\"/bin/x\" \"open", "/bin/x %n", "/bin/x $HOME", "/bin/x \"$\"", "\"/bin/x\" \"\\q\"", "", "  ",
                            "\"a\"b", "/bin/x \"\\x00\""})
    EXPECT_FALSE(ParseCommandLine(value, arguments)) << value;
  std::string name, value;
  EXPECT_FALSE(ParseEnvironment("ZT_REGISTRY_ROOT=/x", name, value));
  EXPECT_FALSE(ParseEnvironment("\"=x\"", name, value));
  ASSERT_TRUE(ParseEnvironment(FormatEnvironment("ZT_REGISTRY_ROOT", "/a b/$c%"), name, value));
  EXPECT_EQ(value, "/a b/$c%");
}

TEST(UnitFileTest, DescriptionsStayOneLineAndKeepPercentSigns) {
  const struct {
    const char* text;
    const char* written;
    const char* read;
  } cases[] = {
      {"Weekly 100%", "Weekly 100%%", "Weekly 100%"},
      {" two\nlines ", "two lines", "two lines"},
      {"ends in \\", "ends in", "ends in"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSettingText(c.text), c.written);
    std::string read;
    ASSERT_TRUE(ParseSettingText(FormatSettingText(c.text), read));
    EXPECT_EQ(read, c.read);
  }
}

TEST(UnitFileTest, DamagedTextIsNoUnitFile) {
  CUnitFile unit;
  EXPECT_TRUE(unit.Parse("# comment\n[Unit]\nDescription = a = b \n\n[Timer]\nOnCalendar=daily\r\n"));
  EXPECT_EQ(unit.Value("Unit", "Description"), "a = b");
  EXPECT_EQ(unit.Value("Timer", "OnCalendar"), "daily");
  for (const char* text : {"Description=x\n", "[Unit]\nno assignment\n", "[Unit]\nA=b \\\n c\n", "[Unit\n",
                           "[Unit]\n=x\n"})
    EXPECT_FALSE(unit.Parse(text)) << text;
  EXPECT_FALSE(unit.Parse(std::string_view("[Unit]\nA=\0b\n", 11)));
}

TEST(TaskTriggerTest, SchedulesReadBackAndSystemdTakesThem) {
  CTaskTrigger weekly;
  CTaskTrigger twoDays = weekly;
  twoDays.weekDays = 1 | 4;
  twoDays.hour = 18, twoDays.minute = 30;
  CTaskTrigger daily;
  daily.kind = CTaskTrigger::Daily;
  CTaskTrigger monthly;
  monthly.kind = CTaskTrigger::Monthly, monthly.monthDay = 15;
  CTaskTrigger once;
  once.kind = CTaskTrigger::Once, once.year = 2027, once.month = 3, once.day = 7, once.hour = 7, once.minute = 5;
  CTaskTrigger expression;
  expression.kind = CTaskTrigger::Calendar, expression.expression = "Mon..Fri *-*-* 08:00";
  const struct {
    CTaskTrigger trigger;
    const char* text;
  } cases[] = {
      {weekly, "Every Monday at 09:00"},
      {twoDays, "Every Monday, Wednesday at 18:30"},
      {daily, "Every day at 09:00"},
      {monthly, "Day 15 of every month at 09:00"},
      {once, "At 07:05 on 2027-03-07"},
      {expression, "On calendar Mon..Fri *-*-* 08:00"},
  };
  for (const auto& c : cases) {
    const std::string value = c.trigger.CalendarValue();
    EXPECT_TRUE(SchedulerFolders::CalendarAccepted(value)) << value;
    EXPECT_EQ(CTaskTrigger::FromCalendar(value), c.trigger) << value;
    EXPECT_EQ(ToUtf8(c.trigger.Text().str()), c.text);
  }
}

class AutoTaskTest : public ::testing::Test {
protected:
  // A program with a blank, "%" and "$" in its folder, as the verifier wants it to exist.
  std::string MakeProgram() {
    const auto folder = m_folders.Root() / "my tools 100% $HOME";
    std::filesystem::create_directories(folder);
    const auto program = folder / "zentara7";
    if (!std::filesystem::exists(program)) std::filesystem::create_symlink("/bin/true", program);
    return program.string();
  }
  std::shared_ptr<CAutoTask> NewTask(int number) { return NewTask(CAutoTask::StemOf(number)); }
  std::shared_ptr<CAutoTask> NewTask(const std::string& stem) {
    CAutoTaskFolder folder;
    EXPECT_TRUE(folder.Open());
    auto task = folder.NewWorkItem(stem);
    EXPECT_TRUE(task);
    task->SetApplicationName(FromUtf8(MakeProgram()));
    task->SetParameters(u"-r \"/data/q3 100% $HOME/chart.ztx\" -TaskId 7 -CloseOnError");
    task->SetComment(u"Quarterly 50% chart");
    task->SetRegistryRoot((m_folders.Root() / "reg $x").string());
    task->Triggers().push_back(CTaskTrigger());
    return task;
  }

  SchedulerFolders m_folders;
};

TEST_F(AutoTaskTest, SavedTaskPassesTheVerifierAndReadsBack) {
  auto task = NewTask(7);
  ASSERT_TRUE(task->Save());
  const auto service = m_folders.Units() / "zentara7-autotask-007.service";
  const auto timer = m_folders.Units() / "zentara7-autotask-007.timer";
  EXPECT_EQ(m_folders.Verify({service, timer}), "");
  EXPECT_TRUE(std::filesystem::is_symlink(m_folders.Units() / "timers.target.wants/zentara7-autotask-007.timer"));
  EXPECT_NE(SchedulerFolders::ReadFile(timer).find("OnCalendar=Mon *-*-* 09:00:00"), std::string::npos);

  const auto read = CAutoTaskFolder().Activate("zentara7-autotask-007");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetApplicationName(), task->GetApplicationName());
  // The runner reads what the service manager hands the program.
  CParamRunner parsed;
  ASSERT_EQ(parsed.ParseLine(read->GetParameters().GetString(), false), CParamParser::ErrNone);
  EXPECT_EQ(parsed.m_nCommand, CParamParser::CmdRefresh);
  EXPECT_EQ(parsed.m_strFirstFile, u"/data/q3 100% $HOME/chart.ztx");
  EXPECT_EQ(parsed.m_nTaskId, 7);
  EXPECT_TRUE(parsed.m_bCloseOnError);
  EXPECT_EQ(read->GetComment(), task->GetComment());
  EXPECT_EQ(read->GetRegistryRoot(), task->GetRegistryRoot());
  EXPECT_EQ(read->Triggers(), task->Triggers());
  EXPECT_EQ(read->GetFlags() & CAutoTask::kDisabled, 0u);
}

TEST_F(AutoTaskTest, DisabledTaskHasNoLinkAndTheManagerIsTold) {
  auto task = NewTask(1);
  ASSERT_TRUE(task->Save());
  EXPECT_EQ(m_folders.TakeCalls(), (std::vector<std::string>{"--user daemon-reload",
                                                              "--user start --no-block zentara7-autotask-001.timer"}));
  task->SetFlags(CAutoTask::kDisabled);
  ASSERT_TRUE(task->Save());
  EXPECT_FALSE(std::filesystem::exists(m_folders.Units() / "timers.target.wants/zentara7-autotask-001.timer"));
  EXPECT_EQ(m_folders.TakeCalls(), (std::vector<std::string>{"--user daemon-reload",
                                                              "--user stop --no-block zentara7-autotask-001.timer"}));
  EXPECT_EQ(CAutoTaskFolder().Activate("zentara7-autotask-001")->GetFlags() & CAutoTask::kDisabled,
            CAutoTask::kDisabled);
  ASSERT_TRUE(task->Run());
  EXPECT_EQ(m_folders.TakeCalls(), std::vector<std::string>{"--user start --no-block zentara7-autotask-001.service"});
}

TEST_F(AutoTaskTest, DeleteRemovesBothFilesAndTheLink) {
  auto task = NewTask(2);
  ASSERT_TRUE(task->Save());
  m_folders.TakeCalls();
  CString error;
  ASSERT_TRUE(task->Delete(error));
  EXPECT_TRUE(std::filesystem::is_empty(m_folders.Units() / "timers.target.wants"));
  EXPECT_FALSE(std::filesystem::exists(m_folders.Units() / "zentara7-autotask-002.service"));
  EXPECT_FALSE(std::filesystem::exists(m_folders.Units() / "zentara7-autotask-002.timer"));
  EXPECT_EQ(m_folders.TakeCalls().front(), "--user stop --no-block zentara7-autotask-002.timer");
}

TEST_F(AutoTaskTest, FolderListsOwnTasksAndLeavesForeignOnesAlone) {
  ASSERT_TRUE(NewTask(3)->Save());
  ASSERT_TRUE(NewTask("ZENTARA7-AutoTask-004")->Save());
  const auto units = m_folders.Units();
  std::ofstream(units / "backup.timer") << "[Timer]\nOnCalendar=daily\n";
  // Another unit's timer, a damaged command line and a missing timer are not this program's.
  std::ofstream(units / "zentara7-autotask-005.service") << "[Service]\nExecStart=\"/bin/zentara7\" %n\n";
  std::ofstream(units / "zentara7-autotask-005.timer") << "[Timer]\nUnit=zentara7-autotask-005.service\n";
  std::filesystem::copy(units / "zentara7-autotask-003.service", units / "zentara7-autotask-006.service");
  std::filesystem::copy(units / "zentara7-autotask-003.timer", units / "zentara7-autotask-008.timer");

  CAutoTaskFolder folder;
  EXPECT_EQ(folder.Enum(), (std::vector<std::string>{"ZENTARA7-AutoTask-004", "zentara7-autotask-003",
                                                      "zentara7-autotask-005", "zentara7-autotask-006",
                                                      "zentara7-autotask-008"}));
  EXPECT_TRUE(folder.Activate("ZENTARA7-AutoTask-004"));
  for (const char* stem : {"zentara7-autotask-005", "zentara7-autotask-006", "zentara7-autotask-008"})
    EXPECT_FALSE(folder.Activate(stem)) << stem;
  EXPECT_FALSE(folder.NewWorkItem("zentara7-autotask-003"));
  EXPECT_FALSE(folder.NewWorkItem("zentara7-autotask-006"));
  EXPECT_TRUE(folder.NewWorkItem("zentara7-autotask-009"));
}

TEST_F(AutoTaskTest, ServiceStateComesFromTheManager) {
  m_folders.SetShownState("ActiveState=inactive\nResult=success\nExecMainStartTimestamp=@1790000000\n"
                          "ExecMainStatus=0\n");
  CServiceState state = CUserServiceManager::GetState("zentara7-autotask-001.service");
  EXPECT_TRUE(state.answered);
  EXPECT_FALSE(state.IsActive());
  EXPECT_EQ(state.startTime, 1790000000);
  EXPECT_FALSE(state.FailedToStart());
  EXPECT_EQ(m_folders.TakeCalls(), std::vector<std::string>{"--user show --timestamp=unix "
                                                            "--property=ActiveState,Result,ExecMainStartTimestamp,"
                                                            "ExecMainStatus zentara7-autotask-001.service"});
  m_folders.SetShownState("ActiveState=failed\nResult=exit-code\nExecMainStartTimestamp=\nExecMainStatus=203\n");
  state = CUserServiceManager::GetState("zentara7-autotask-001.service");
  EXPECT_EQ(state.startTime, 0);
  EXPECT_TRUE(state.FailedToStart());
  SchedulerFolders::SetManagerAnswers(false);
  EXPECT_FALSE(CUserServiceManager::GetState("zentara7-autotask-001.service").answered);
  SchedulerFolders::SetManagerAnswers(true);
}

TEST_F(AutoTaskTest, OneSchedulerAtATimeAndACrashFreesTheGuard) {
  {
    CSchedulerLock first;
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(CSchedulerLock().IsHeld());
  }
  const pid_t child = fork();
  if (child == 0) {
    CSchedulerLock held;
    if (held.IsHeld()) raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(CSchedulerLock().IsHeld());
}

}  // namespace
