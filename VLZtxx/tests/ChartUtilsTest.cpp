// The chart utility that prepares a project for its protection type.
#include <gtest/gtest.h>

#include "ModelFakes.h"
#include "ProjectFakes.h"
#include "VLZtxx/ChartUtils.h"

using namespace projectfakes;

namespace {

class ChartUtilsTest : public ::testing::Test {
protected:
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

// Finds the stored text anywhere in what the project hands to a writer.
class CTextFinder : public vlx::XAction {
public:
  explicit CTextFinder(std::u16string text) : m_text(std::move(text)) {}
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (data && (id & 0xF) == 3 && length > 0 &&
        std::u16string(static_cast<const char16_t*>(data), static_cast<size_t>(length)).find(m_text) != std::u16string::npos)
      found = true;
  }
  void VisitChild(vlx::XObj* child) override {
    XPtr<XDataUnknown> data;
    if (XObjQueryData(child, &data)) data->DoEnum(this);
  }
  bool found = false;

private:
  std::u16string m_text;
};

}  // namespace

TEST_F(ChartUtilsTest, OnlyAStoredUserListKeepsItsPasswordAndNeverAsAStoredEntry) {
  XVariant stored;
  stored.SetString(u"file password");
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, stored);
  ASSERT_TRUE(vlxutils::SetProjectProtectType(project, efpStoredUserList, u"secret"));
  EXPECT_FALSE(project->GetParameterValue(vlx::CProject::kPasswordParameter, 0, stored));
  EXPECT_EQ(project->GetOpenPassword(), CString(u"secret"));
  CTextFinder finder(u"secret");
  project->Enumerate(&finder);
  EXPECT_FALSE(finder.found);

  EXPECT_TRUE(vlxutils::SetProjectProtectType(project, efpPassword, u"other"));
  EXPECT_TRUE(project->GetOpenPassword().IsEmpty());
  NullProject foreign;
  EXPECT_FALSE(vlxutils::SetProjectProtectType(&foreign, efpStoredUserList, u"secret"));
}
