// The save flag that embeds linked pictures: it runs on the project written, so the source is
// touched only when it is that project.
#include <gtest/gtest.h>

#include <list>

#include "PictureFakes.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/FileFixtures.h"

using vlxpu::IPUPicture;

namespace {

constexpr int kFullCopy = 0x10, kEmbedPictures = 0x08;
constexpr BYTE kFilePicture = 1, kStoredPicture = 3;

class CFlagsChoice : public XSaveChoice {
public:
  CFlagsChoice(vlx::XObj* top, int flags) : m_top(top), m_flags(flags) {}
  vlx::XObj* getTopChoice() override { return m_top; }
  LONG getTopLevel() override { return 0; }
  bool enumChoices(int, XIterator** choices) override {
    if (choices) *choices = nullptr;
    return true;
  }
  bool enumFlags(int* out) override {
    if (out) *out = m_flags;
    return true;
  }

private:
  vlx::XObj* m_top;
  int m_flags;
};

class CPictureHost : public projectfakes::CHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return const_cast<picturefakes::CFakeImageProvider*>(&provider); }
  picturefakes::CFakeImageProvider provider;
};

// The first box under the top box of the project's first sub-chart.
vlx::CPosition* FirstBox(XProject* project) {
  XPtr<XChSubChart> subChart;
  if (!project->GetFirstSubChart(&subChart) || !subChart) return nullptr;
  const std::list<vlx::CPosition*> children = subChart->GetTopBox()->ChildrenInOrder();
  return children.empty() ? nullptr : children.front();
}

BYTE FillKind(XProject* project) {
  vlx::CPosition* box = FirstBox(project);
  CBoxStyle style;
  style.members = CBoxStyle::M_BACKGROUND;
  if (!box || !box->GetBoxStyle(style, 0) || !style.background.picture) return 0;
  return style.background.picture->GetKind();
}

class SaveFlagsTest : public ::testing::Test {
protected:
  SaveFlagsTest() {
    XPtr<XProject> made;
    XCreateProject(&made, &host, true, nullptr);
    project = made;
  }
  XPtr<XProject> SaveAndOpen(int flags) {
    CFlagsChoice choice(static_cast<vlx::XObj*>(project.get()), flags);
    const std::u16string file = folder.File("flags.ztx");
    XPtr<XProject> opened;
    if (XSaveProjectFile(&choice, file.c_str(), eflByExtension, false) != 0) return opened;
    XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone);
    return opened;
  }

  CPictureHost host;
  XPtr<XProject> project;
  filefixtures::CTempFolder folder;
};

}  // namespace

// A full copy embeds its pictures and leaves the source's files; saving the project itself
// embeds the source's.
TEST_F(SaveFlagsTest, EmbeddingFlagStoresLinkedPicturesInTheWrittenProject) {
  host.provider.contents[u"/p/logo.png"] = {3, {1, 2, 3, 4}};
  XPtr<IPUPicture> logo;
  dynamic_cast<vlx::CProject*>(project.get())->CreatePictureFromFile(&logo, u"/p/logo.png", kFilePicture);
  XPtr<CPropT<CBoxStyle, XP_BOX>> fill;
  CPropT<CBoxStyle, XP_BOX>::Create(&fill);
  fill->background.style = CBackground::STYLE_PICTURE;
  fill->background.picture = logo;
  fill->SetMembers(CBoxStyle::M_BACKGROUND);
  project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(fill.get()),
                                   static_cast<XChPosition*>(FirstBox(project.get()))));
  ASSERT_EQ(FillKind(project.get()), kFilePicture);

  XPtr<XProject> opened = SaveAndOpen(0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(FillKind(opened.get()), kFilePicture);
  const struct {
    int flags;
    BYTE source;
  } cases[] = {{kEmbedPictures | kFullCopy, kFilePicture}, {kEmbedPictures, kStoredPicture}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    opened = SaveAndOpen(c.flags);
    ASSERT_TRUE(opened);
    EXPECT_EQ(FillKind(opened.get()), kStoredPicture);
    EXPECT_EQ(FillKind(project.get()), c.source);
  }
}

// Resetting formulas switches recalculation off only while it runs: the written file and the project
// end with the source's own setting, whether the project itself or a full copy is written.
TEST_F(SaveFlagsTest, FormulaResetKeepsTheSourcesRecalculationSetting) {
  constexpr int kResetFormulas = 0x02;
  const auto recalcOff = [](XProject* of) {
    CProjectStyle style(CProjectStyle::M_AUTO_RECALC_OFF);
    return of && of->GetProjectStyle(style) ? int(style.autoRecalcOff) : -1;
  };
  for (const BYTE setting : {BYTE(0), BYTE(1)}) {
    XPtr<CPropT<CProjectStyle, XP_PROJECT>> own;
    CPropT<CProjectStyle, XP_PROJECT>::Create(&own);
    own->autoRecalcOff = setting;
    own->SetMembers(CProjectStyle::M_AUTO_RECALC_OFF);
    project->ExecuteCommand(
        XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(own.get()), static_cast<vlx::XObj*>(project.get())));
    for (const int flags : {kResetFormulas, kResetFormulas | kFullCopy}) {
      SCOPED_TRACE(testing::Message() << int(setting) << " " << flags);
      XPtr<XProject> opened = SaveAndOpen(flags);
      EXPECT_EQ(recalcOff(opened.get()), setting);
      EXPECT_EQ(recalcOff(project.get()), setting);
    }
  }
}
