#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CWizardManager.h"

namespace {

using WizardManagerTest = ImportFixture;

// A step that answers as told and notes each call in a shared log.
class CScriptedAction : public CWizardAction {
public:
  CScriptedAction(CWizardManager* manager, std::string name, std::vector<std::string>& log, bool load = true, bool execute = true)
      : CWizardAction(manager), m_name(std::move(name)), m_log(log), m_load(load), m_execute(execute) {}
  bool Load() override {
    m_log.push_back(m_name + ".load");
    return m_load;
  }
  bool Execute() override {
    m_log.push_back(m_name + ".execute");
    return m_execute && CWizardAction::Execute();
  }

private:
  std::string m_name;
  std::vector<std::string>& m_log;
  bool m_load, m_execute;
};

class CCountingManager : public CWizardManager {
public:
  using CWizardManager::CWizardManager;
  bool OnFinish() override {
    ++finished;
    return true;
  }
  int finished = 0;
};

TEST_F(WizardManagerTest, TheStoreKeepsEveryKindAsText) {
  CWizardManager manager(db.get());
  EXPECT_TRUE(manager.GetParamBool(1100, -1)) << "an absent bool reads true";
  EXPECT_EQ(manager.GetParamBinary(1100, 0, nullptr, -1), 0);
  manager.PutParamBool(1100, false, -1);
  EXPECT_FALSE(manager.GetParamBool(1100, -1));
  EXPECT_EQ(Narrow(manager.GetParamStringW(1100, -1)), "0");
  manager.PutParamLong(1101, -42, 3);
  EXPECT_EQ(Narrow(manager.GetParamValueW(1101, 3)), "-42");
  manager.PutParamDouble(1102, 2.5, -1);
  EXPECT_EQ(Narrow(manager.GetParamStringW(1102, -1)), "2.500000");
  manager.PutParamStringA(1103, "\xE9t\xE9", -1);
  EXPECT_EQ(manager.GetParamStringW(1103, -1), CString(u"\u00E9t\u00E9")) << "bytes widen without a code page";
  EXPECT_EQ(manager.GetParamStringA(1103, -1), CStringA("\xE9t\xE9"));

  struct Block {
    std::vector<BYTE> bytes;
    const char* text;
  };
  const Block blocks[] = {{{'a', 'b', 'c'}, "+B>H"}, {{0, 0, 0, 0}, "z"}, {{0, 0, 0, 0, 0}, "z!!"}, {{1}, "!\""}};
  for (const Block& block : blocks) {
    manager.PutParamBinary(1104, static_cast<LONG>(block.bytes.size()), block.bytes.data(), -1);
    EXPECT_EQ(manager.GetParamStringA(1104, -1), CStringA(block.text));
    ASSERT_EQ(manager.GetParamBinary(1104, 0, nullptr, -1), static_cast<LONG>(block.bytes.size()));
    std::vector<BYTE> back(block.bytes.size());
    manager.GetParamBinary(1104, static_cast<LONG>(back.size()), back.data(), -1);
    EXPECT_EQ(back, block.bytes);
  }
}

TEST_F(WizardManagerTest, RunParametersTellTheModeAndTheTemplate) {
  CWizardManager manager(db.get());
  EXPECT_FALSE(manager.IsSavedDataAvailable());
  CIPInfo info;
  info.m_strInputSource = u"/data/staff.tab";
  info.m_nTemplateId = 7;
  info.m_nValue = 99;
  manager.SetIPInfo(info);
  EXPECT_TRUE(manager.IsSavedDataAvailable());
  EXPECT_EQ(manager.GetPidMgr()->GetDbTemplId(), 7);
  CIPInfo back;
  manager.GetIPInfo(back);
  EXPECT_EQ(back.m_strInputSource, info.m_strInputSource);
  EXPECT_EQ(back.m_nValue, 99);

  struct Mode {
    int mode;
    bool ui, newChart;
  };
  for (const Mode& mode : {Mode{0, true, true}, Mode{1, false, false}, Mode{2, true, false}, Mode{3, false, false},
                           Mode{4, false, false}, Mode{5, true, true}}) {
    info.m_nRunMode = static_cast<ERunMode>(mode.mode);
    manager.SetIPInfo(info);
    EXPECT_EQ(manager.IsUIPresent(), mode.ui) << mode.mode;
    EXPECT_EQ(manager.IsNewChartMode(), mode.newChart) << mode.mode;
  }
}

TEST_F(WizardManagerTest, DoFinishStopsAtTheFirstFailingStepAndResumesThere) {
  CCountingManager manager(db.get());
  EXPECT_EQ(manager.DoFinish(false, nullptr), nullptr) << "no steps";
  EXPECT_EQ(manager.GetCurrentAction(), nullptr);

  std::vector<std::string> log;
  auto* first = new CScriptedAction(&manager, "a", log);
  auto* second = new CScriptedAction(&manager, "b", log, true, false);
  auto* third = new CScriptedAction(&manager, "c", log);
  manager.GetActionList()->AddTail(second);
  manager.GetActionList()->AddHead(first);
  manager.GetActionList()->AddTail(third);
  EXPECT_EQ(manager.GetPageNumber(second), 1);
  CScriptedAction stranger(&manager, "x", log);
  EXPECT_EQ(manager.GetPageNumber(&stranger), -1);

  EXPECT_EQ(manager.DoFinish(false, nullptr), second);
  EXPECT_EQ(manager.GetCurrentAction(), second);
  EXPECT_EQ(log, (std::vector<std::string>{"a.load", "a.execute", "b.load", "b.execute"}));
  EXPECT_EQ(manager.finished, 0);

  // The replay goes on from the step that stopped it; the last step finishes the run.
  manager.SetCurrentAction(third);
  log.clear();
  EXPECT_EQ(manager.DoFinish(false, nullptr), nullptr);
  EXPECT_EQ(manager.GetCurrentAction(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"c.load", "c.execute"}));
  EXPECT_EQ(manager.finished, 1);

  manager.SetCurrentAction(nullptr);
  log.clear();
  EXPECT_EQ(manager.DoFinish(false, second), second) << "the stop step is neither loaded nor executed";
  EXPECT_EQ(log, (std::vector<std::string>{"a.load", "a.execute"}));
}

TEST_F(WizardManagerTest, ErrorsWithATextAreShownAndEveryMessageIsRecorded) {
  CWizardManager manager(db.get());
  manager.PutMessage(kMessageError, nullptr, 1);
  manager.PutMessage(kMessageNotice, u"read 20 records", 20);
  manager.PutMessage(kMessageWarning, u"odd value", 0);
  manager.PutMessage(kMessageFatal, u"source lost", 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"source lost"}));
  const CStatisticInfo& messages = manager.GetStatisticInfo();
  ASSERT_EQ(messages.GetSize(), 4);
  EXPECT_EQ(messages.GetAt(0).type, kMessageError);
  EXPECT_TRUE(messages.GetAt(0).text.IsEmpty());
  EXPECT_EQ(messages.GetAt(1).value, 20);
}

}  // namespace
