// A run without pages through the test adapter: the records are read, their data settings made
// and the hierarchy built, so the project ends with its chart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "HierarchyFixture.h"
#include "import/manager/ImportWizardEntry.h"
#include "platform/ModuleLibrary.h"

namespace {

struct ImportWizardEntryTest : HierarchyFixture {
  void SetUp() override {
    setenv("ZT_TEST_ADAPTER", "1", 1);
    HierarchyFixture::SetUp();
  }
  void TearDown() override {
    runner.reset();
    HierarchyFixture::TearDown();
    unsetenv("ZT_TEST_ADAPTER");
  }
  // A fresh project and manager over a source of the given rows, run in the given mode.
  CImportManager& Prepare(const std::string& rows, ERunMode mode) {
    const std::string source = (folder / "staff.tab").string();
    std::ofstream(source) << "name\tid\treportsto\n" << rows;
    runner.reset();
    manager.reset();  // the fixture's own run lets its project go first
    scenario.Release();
    project.Release();
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    runner = std::make_unique<CImportManager>(db.get());
    CIPInfo info;
    info.m_strInputSource = FromUtf8(source);
    info.m_strAdapterDLL = FromUtf8(GetModuleFolder() + "/libZtTestAdapter.so");
    info.m_nRunMode = mode;
    runner->SetIPInfo(info);
    EXPECT_TRUE(runner->Create(project.get(), nullptr, false, true, true));
    return *runner;
  }
  std::unique_ptr<CImportManager> runner;
};

TEST_F(ImportWizardEntryTest, ARunWithoutPagesReplaysEveryStep) {
  CImportManager& run = Prepare("Ada\t1\t\nBob\t2\t1\nCy\t3\t1\n", kRunSilent);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &run, nullptr, 0, 0, true), 1);
  EXPECT_EQ(Tree(), "Ada*(Bob Cy)");
}

TEST_F(ImportWizardEntryTest, WhatCannotRunWithoutPagesAnswersTwoOrMinusOne) {
  CImportManager& withPages = Prepare("Ada\t1\t\n", kRunWizard);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &withPages, nullptr, 0, 0, false), 2);
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), nullptr, nullptr, 0, 0, false), -1);
  CImportManager& unreadable = Prepare("", kRunSilent);
  std::filesystem::remove(folder / "staff.tab");
  EXPECT_EQ(DoXImportWizard(db.get(), project.get(), &unreadable, nullptr, 0, 0, false), 2);
}

}  // namespace
