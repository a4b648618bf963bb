// The project's information record: the preview the host draws and the descriptive texts, which
// the authors tell too.
#include <cstring>

#include <gtest/gtest.h>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XBacking.h"
#include "vlx/XChDesign.h"

using namespace projectfakes;

namespace {

// A host that draws previews as it is told: it fills the buffer and answers type and size.
class CPreviewHost : public CHost, public XBacking {
public:
  XBacking* getBacking() const override { return const_cast<CPreviewHost*>(this); }
  bool GetTemplatesPath(ETemplateType, CString& path, bool) override {
    path = CString();
    return false;
  }
  bool IsReaderAborted() override { return false; }
  int GetPreview(void* data, LONG& size, int& width, int& height, vlx::XObj* object) override {
    ++asked;
    offered = size;
    shown = object;
    askedSide = {width, height};
    std::memset(data, 0x5A, static_cast<size_t>(size));
    size = drawnSize;
    width = drawnWidth;
    return type;
  }

  int type = 3, drawnWidth = 176;
  LONG drawnSize = 100;
  int asked = 0;
  LONG offered = 0;
  vlx::XObj* shown = nullptr;
  std::pair<int, int> askedSide;
};

class ProjectInfoTest : public ::testing::Test {
protected:
  ProjectInfoTest() {
    XPtr<XProject> made;
    XCreateProject(&made, &host, true, nullptr);
    project = XPtr<vlx::CProject>(dynamic_cast<vlx::CProject*>(made.get()));
  }
  CProjectFileInfo Info(DWORD mask) {
    CProjectFileInfo info;
    project->GetInfo(info, mask);
    return info;
  }

  CPreviewHost host;
  XPtr<vlx::CProject> project;
};

}  // namespace

TEST_F(ProjectInfoTest, ThePreviewIsDrawnOnceFromTheCurrentSubChartAndNeverForAProtectedProject) {
  XPtr<XChSubChart> current;
  project->GetFirstSubChart(&current);
  CProjectFileInfo info = Info(CProjectFileInfo::kMaskPreview);
  ASSERT_EQ(host.asked, 1);
  EXPECT_EQ(host.shown, static_cast<vlx::XObj*>(current.get()));
  EXPECT_EQ(host.offered, 32767);
  EXPECT_EQ(host.askedSide, std::pair(176, 176));
  EXPECT_EQ(info.preview.kind, 3u);
  EXPECT_EQ(info.preview.width, 176u);
  EXPECT_EQ(info.preview.bytes, std::vector<BYTE>(100, 0x5A));

  EXPECT_EQ(Info(CProjectFileInfo::kMaskPreview).preview.bytes.size(), 100u);
  EXPECT_EQ(host.asked, 1);  // kept
  Info(CProjectFileInfo::kMaskPreview | 16);
  EXPECT_EQ(host.asked, 2);  // asked afresh

  project->GetIdentity().SetOpenPassword(u"users");
  EXPECT_TRUE(Info(CProjectFileInfo::kMaskPreview).preview.bytes.empty());
  EXPECT_EQ(host.asked, 2);
  project->GetIdentity().SetOpenPassword(u"");
  Info(CProjectFileInfo::kMaskPreview);
  EXPECT_EQ(host.asked, 3);  // the protected project dropped what it had
}

TEST_F(ProjectInfoTest, AnswersOutsideTheBufferGiveNoPreview) {
  struct Case {
    int type;
    LONG size;
    int width;
    size_t kept;
  };
  for (const Case& c : {Case{0, 100, 176, 0}, Case{3, 0, 176, 0}, Case{3, -4, 176, 0}, Case{3, 32768, 176, 0},
                        Case{3, 100, 0, 0}, Case{6, 32767, 150, 32767}}) {
    host.type = c.type, host.drawnSize = c.size, host.drawnWidth = c.width;
    EXPECT_EQ(Info(CProjectFileInfo::kMaskPreview | 16).preview.bytes.size(), c.kept) << c.type << " " << c.size;
  }
}

TEST_F(ProjectInfoTest, TheFiveTextsComeFromTheProjectStyleInFieldOrder) {
  XPtr<XDataUnknown> defaults;
  project->GetSubObject(vlx::kDefaultsClass, -48, &defaults);
  XPtr<XChDesignList> own;
  dynamic_cast<XChBoxDesign*>(defaults.get())->GetDesignList(-1, &own);
  XPtr<XChDesignItem> item;
  ASSERT_TRUE(own && own->GetItem(XP_PROJECT, &item));
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROJECT);
  auto& style = dynamic_cast<CProjectStyle&>(*property);
  style.projectValue1.SetString(u"title");
  style.projectValue2.SetString(u"company");
  style.projectValue3.SetString(u"manager");
  style.projectValue4.SetString(u"contact");
  style.projectValue5.SetString(u"comments");
  property->SetMembers(CProjectStyle::kTemplateValues);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property.get()), item.get()));
  }
  const CProjectFileInfo info = Info(CProjectFileInfo::kMaskTexts);
  const CString expected[] = {u"comments", u"title", u"company", u"manager", u"contact"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(info.texts[i], expected[i]) << i;
  EXPECT_TRUE(Info(0).texts[0].IsEmpty());

  // An author tells three of them.
  project->GetVersion()->RecordAuthor(u"Ada", u"ada@example.com");
  XPtr<XIterator> authors;
  project->GetVersion()->EnumAuthors(&authors);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(authors && authors->GetNext(&first));
  auto* author = dynamic_cast<XAuthor*>(first.get());
  ASSERT_TRUE(author);
  EXPECT_EQ(author->GetManager(), CString(u"manager"));
  EXPECT_EQ(author->GetContactInfo(), CString(u"contact"));
  EXPECT_EQ(author->GetComments(), CString(u"comments"));
}
