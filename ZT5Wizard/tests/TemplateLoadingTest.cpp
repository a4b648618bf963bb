// Loading a template: the kinds of file it accepts, the blank conversion of style templates in
// memory, damaged files, and the named items and fields it pairs with the target's.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <fstream>

#include "TemplateFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"
#include "vlx/XChReports.h"

namespace {

using TemplateLoadingTest = TemplateFixture;

TEST_F(TemplateLoadingTest, LoadsTemplateFilesByKindAndRefusesOtherFiles) {
  const fs::path design = SaveTemplate("design", "../look.ztxt");
  const fs::path boxStyle = SaveTemplate("box", "boxes.ztxt");
  const fs::path branchStyle = SaveTemplate("branch", "lines.ztxt");
  const fs::path plain = root / "plain.ztx";
  ASSERT_EQ(source->SaveFile(Wide(plain).GetString(), eflByExtension), 0);
  const struct {
    fs::path path;
    bool forBlank;
    ETemplateType type;
  } cases[] = {
      {design, false, ettDesign},     {design, true, ettDesign},      {boxStyle, false, ettBox},
      {boxStyle, true, ettDesign},    {branchStyle, false, ettBranch}, {branchStyle, true, ettDesign},
      {plain, false, ettNone},        {root / "missing.ztxt", false, ettNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string() + (c.forBlank ? " for a blank project" : ""));
    const size_t files = FilesIn(root);
    CApplyTemplateFile applier(target.get());
    EXPECT_EQ(applier.LoadTemplate(Wide(c.path).GetString(), c.forBlank), c.type != ettNone);
    EXPECT_EQ(applier.GetTemplateType(), c.type);
    EXPECT_EQ(FilesIn(root), files);  // the blank conversion writes nothing
  }
}

TEST_F(TemplateLoadingTest, FailedLoadReleasesTheFormerTemplate) {
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  EXPECT_EQ(applier.GetTemplateType(), ettDesign);
  EXPECT_FALSE(applier.LoadTemplate(Wide(root / "missing.ztxt").GetString(), false));
  EXPECT_EQ(applier.GetTemplate(), nullptr);
  EXPECT_FALSE(applier.LoadTemplate(static_cast<const WCHAR*>(nullptr), false));
}

TEST_F(TemplateLoadingTest, DamagedFilesFailCleanly) {
  int failed = 0;
  for (const auto& entry : fs::directory_iterator("fuzz/corpus/ProjectStreamFuzz")) {
    SCOPED_TRACE(entry.path().string());
    for (const char* extension : {".ztxt", ".ztx"}) {
      const fs::path copy = root / (entry.path().filename().string() + extension);
      fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
      // Some seeds are sound templates; the others must fail without holding anything.
      CApplyTemplateFile applier(target.get());
      const bool loaded = applier.LoadTemplate(Wide(copy).GetString(), true);
      EXPECT_EQ(loaded, applier.GetTemplateType() == ettDesign);
      EXPECT_EQ(loaded, applier.GetTemplate() != nullptr);
      failed += loaded ? 0 : 1;
    }
  }
  EXPECT_GT(failed, 0);
  // A good template cut short.
  const fs::path good = SaveTemplate("design", "cut.ztxt");
  fs::resize_file(good, fs::file_size(good) / 2);
  CApplyTemplateFile applier(target.get());
  EXPECT_FALSE(applier.LoadTemplate(Wide(good).GetString(), false));
}

TEST_F(TemplateLoadingTest, SwitchesAndCopiesKeepTheirState) {
  CApplyTemplateFile applier(target.get());
  EXPECT_TRUE(applier.IsFieldsDialogShown());
  applier.SetFieldsDialogToShow(false);
  EXPECT_FALSE(applier.IsFieldsDialogShown());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  CApplyTemplateFile copy(applier);
  EXPECT_EQ(copy.GetTemplate(), applier.GetTemplate());
  EXPECT_FALSE(copy.IsFieldsDialogShown());
  CApplyTemplateFile assigned(nullptr);
  assigned = applier;
  EXPECT_EQ(assigned.GetTemplate(), applier.GetTemplate());
}

using FieldMatchingTest = TemplateFixture;

// Exact twins pair by themselves; the template's other fields go to the Map Fields dialog, or,
// when the fields dialog is not to be shown, become fields of the target.
TEST_F(FieldMatchingTest, TwinsPairByThemselvesAndTheRestIsMappedOrAdded) {
  const LONG dept = NewField(source.get(), u"Department");
  const LONG extra = NewField(source.get(), u"Cost centre");
  NewField(target.get(), u"Phone number");
  const LONG targetDept = NewField(target.get(), u"Department");
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  // Without a parent window nobody is asked: the twins stand.
  ASSERT_TRUE(applier.MatchFields(0, nullptr, nullptr, 0));
  CMapDataHolder map = applier.FieldMap();
  EXPECT_EQ(map.AssignField(dept), targetDept);
  EXPECT_EQ(map.AssignField(extra), -1);
  EXPECT_EQ(map.AssignField(99999), -1);
  const auto pairs = applier.FieldMap().Pairs();
  // Shown, the dialog opens; cancelled, the match fails and the map stays.
  CWnd parent;
  bool opened = false;
  QTimer::singleShot(0, [&opened] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowTitle() == "Map Fields")
        if (CWnd* dialog = CWnd::FromHandle(window)) {
          opened = true;
          dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
  });
  EXPECT_FALSE(applier.MatchFields(0, &parent, nullptr, 0));
  EXPECT_TRUE(opened);
  EXPECT_EQ(applier.FieldMap().Pairs(), pairs);
  // Not shown: the unpaired field is a new field of the target.
  applier.SetFieldsDialogToShow(false);
  ASSERT_TRUE(applier.MatchFields(0, &parent, nullptr, 0));
  map = applier.FieldMap();
  EXPECT_EQ(map.AssignField(extra), FieldId(target.get(), u"Cost centre"));
  EXPECT_GE(FieldId(target.get(), u"Cost centre"), 0);
  for (const auto& [from, to] : applier.FieldMap().Pairs()) EXPECT_GE(to, 0);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(FieldMatchingTest, NoTemplateFailsAndKeepsTheFormerMap) {
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  ASSERT_TRUE(applier.MatchFields(0, nullptr, nullptr, 0));
  const auto pairs = applier.FieldMap().Pairs();
  ASSERT_FALSE(pairs.empty());
  EXPECT_FALSE(applier.LoadTemplate(root.u16string().c_str(), false));
  EXPECT_FALSE(applier.MatchFields(0, nullptr, nullptr, 0));
  EXPECT_EQ(applier.FieldMap().Pairs(), pairs);
}

using DuplicatesTest = TemplateFixture;

TEST_F(DuplicatesTest, ReportsThePartsWhoseNamesBothProjectsUse) {
  auto named = [](XProject* project, vlx::XObj* item, const WCHAR* name) {
    project->ExecuteCommand(XCommand(name, item));
  };
  for (XProject* project : {source.get(), target.get()}) {
    XPtr<XChConstant> constant;
    project->CreateConstant(&constant, u"Budget", 3);
    XPtr<XChReport> report;
    project->CreateReport(&report);
    named(project, report.get(), u"Staff list");
  }
  XPtr<XChProfile> profile;
  source->CreateProfile(&profile);
  named(source.get(), profile.get(), u"Only in the template");
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  const int parts = applier.GetDuplicates(nullptr);
  EXPECT_EQ(parts & (etpConstants | etpReports), etpConstants | etpReports);
  EXPECT_EQ(parts & (etpProfiles | etpCondForms | etpChartRules | etpExpGroups), 0);
}

}  // namespace
