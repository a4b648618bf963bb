// The profile holder over a real project: free and copy names, loading with the current profile,
// list edits written back in one pass, and the dialog run until a free name is given.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "wizard/profiles/ProfileHolder.h"
#include "platform/ui/MessageBox.h"
#include "vlx/IApplyer.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

std::u16string NameOfProfile(XChProfile* profile) {
  auto* named = dynamic_cast<XObject*>(static_cast<vlx::XObj*>(profile));
  return named ? named->GetName().str() : std::u16string();
}

// A holder whose dialog is a script: each run may change the profile and answers OK or Cancel.
class ScriptedProfiles : public XProfileHolder {
public:
  std::vector<std::function<bool(XProfile&)>> runs;
  size_t ran = 0;

protected:
  bool RunItemDialog(XProfile* profile, bool, CWnd*, XProject*, IConstantEdit*) override {
    return ran < runs.size() && runs[ran++](*profile);
  }
};

class CallsApplyer : public IApplyer {
public:
  void Apply() override { calls += "apply "; }
  void BeginChange() override { calls += "begin "; }
  void EndChange() override { calls += "end "; }
  void CancelChange() override { calls += "cancel "; }
  std::string calls;
};

class ProfileHolderTest : public ::testing::Test {
protected:
  ProfileHolderTest() { EXPECT_LE(XCreateProject(&project, &host, true, nullptr), kFailureAbove); }

  // Stored profiles of these names, after those the project has.
  std::vector<LONG> Store(std::initializer_list<const char16_t*> names) {
    std::vector<LONG> ids;
    for (const char16_t* name : names) {
      XPtr<XProfile> profile(new XProfile(name, project.get(), nullptr, false));
      profile->Save(project.get());
      ids.push_back(profile->GetOriginalProfile()->GetId());
    }
    return ids;
  }
  std::vector<std::u16string> StoredNames() {
    std::vector<std::u16string> names;
    XPtr<XIterator> profiles;
    project->EnumProfiles(&profiles);
    for (XPtr<vlx::XObj> object; profiles && profiles->GetNext(&object);)
      if (XPtr<XChProfile> profile(object.get()); profile) names.push_back(NameOfProfile(profile.get()));
    return names;
  }
  static std::vector<std::u16string> Names(IXItemsHolder& holder) {
    std::vector<std::u16string> names;
    for (int i = 0; i < holder.GetSize(); ++i) names.push_back(holder.NameAt(i).str());
    return names;
  }

  CNullHost host;
  XPtr<XProject> project;
};

TEST_F(ProfileHolderTest, NewProfilesTakeTheFirstFreeNumberAndCopiesAreNewProfiles) {
  const std::vector<std::u16string> before = StoredNames();
  Store({u"Profile1", u"Profile3", u"profile2"});
  XProfileHolder holder;
  holder.LoadProfiles(project.get(), -1);
  ASSERT_EQ(holder.GetSize(), int(before.size()) + 3);
  EXPECT_EQ(holder.GetFreeName(5427).str(), u"Profile2") << "another letter case blocks nothing";
  EXPECT_EQ(XProfileHolder::FormanName(7).str(), u"Profile7");

  const int first = int(before.size());
  ASSERT_TRUE(holder.Copy(first));
  auto& copy = *dynamic_cast<XProfile*>(holder.At(holder.GetSize() - 1));
  EXPECT_EQ(copy.name.str(), u"Copy of Profile1");
  EXPECT_EQ(copy.GetOriginalProfile(), nullptr) << "saving it makes a profile of its own";
  EXPECT_FALSE(holder.Copy(holder.GetSize()));
  holder.SaveProfiles(project.get());
  EXPECT_EQ(StoredNames().back(), u"Copy of Profile1");
}

TEST_F(ProfileHolderTest, ASaveWritesTheNewOrderAndTheDeletions) {
  const size_t kept = StoredNames().size();
  const std::vector<LONG> ids = Store({u"A", u"B", u"C"});
  XProfileHolder holder;
  holder.LoadProfiles(project.get(), ids[1]);
  const int a = int(kept);
  EXPECT_EQ(holder.GetCurrent(), a + 1) << "the profile asked for";
  holder.SaveProfiles(project.get());
  holder.Down(a);  // B A C, the current index now on A
  holder.Delete(a + 2);
  EXPECT_EQ(holder.GetCurrent(), a + 1) << "a profile after the current one";
  holder.Delete(a + 1);
  EXPECT_EQ(holder.GetCurrent(), -1) << "the current profile went";
  holder.SaveProfiles(project.get());
  EXPECT_FALSE(holder.IsModified());
  const std::vector<std::u16string> names = StoredNames();
  EXPECT_EQ(std::vector<std::u16string>(names.begin() + std::ptrdiff_t(kept), names.end()),
            std::vector<std::u16string>{u"B"});
}

TEST_F(ProfileHolderTest, AddingAsksAgainUntilTheNameIsFreeAndIsOneStep) {
  Store({u"Taken"});
  ScriptedProfiles holder;
  holder.LoadProfiles(project.get(), -1);
  const int loaded = holder.GetSize();
  std::vector<std::u16string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text.str());
    return IDOK;
  });
  const auto named = [](const char16_t* name) {
    return [name](XProfile& profile) {
      profile.name = name;
      return true;
    };
  };
  CallsApplyer applyer;
  holder.runs = {named(u""), named(u"Taken"), named(u"Fresh")};
  ASSERT_TRUE(holder.AddItem(nullptr, project.get(), &applyer, nullptr));
  EXPECT_EQ(shown, (std::vector<std::u16string>{
                       u"Please enter a profile name.",
                       u"A profile name \"Taken\" already exists, please enter a unique profile name."}));
  EXPECT_EQ(applyer.calls, "begin apply end ");
  ASSERT_EQ(holder.GetSize(), loaded + 1);
  auto* added = dynamic_cast<XProfile*>(holder.At(loaded));
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added->GetOriginalProfile(), nullptr) << "made at once";

  // Editing keeps its own name; a cancelled edit keeps the old profile.
  holder.runs = {[](XProfile&) { return true; }, [](XProfile& profile) {
                   profile.name = u"Gone";
                   return false;
                 }};
  holder.ran = 0;
  EXPECT_TRUE(holder.ModifyAt(loaded, nullptr, project.get(), nullptr, nullptr));
  EXPECT_FALSE(holder.ModifyAt(loaded, nullptr, project.get(), nullptr, nullptr));
  EXPECT_EQ(Names(holder).back(), u"Fresh");
}

}  // namespace
