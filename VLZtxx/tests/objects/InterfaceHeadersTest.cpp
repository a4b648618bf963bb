// Every engine interface header compiles on its own terms, and the interfaces share one root.
#include <gtest/gtest.h>

#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XDataIO.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

#include "ModelFakes.h"

namespace {

// A counted object whose references the tests can read off AddRef/Release.
class FakeObject : public vlx::CObj {
public:
  LONG References() {
    AddRef();
    return Release();
  }
};

// A field definition answers QueryFieldDef with itself, as the engine's definitions do.
class FakeFieldDef : public NullFieldDef, public vlx::CObj {
public:
  XChFieldDef* QueryFieldDef() override { return this; }
};

// A record is a back-bone node and an auxiliary-line end at once: both reach the same object.
class FakeNode : public XChBackBone, public XChAuxBox, public vlx::CObj {
public:
  LONG EnumPeers(XIterator**) override { return 0; }
  LONG EnumDown(XIterator**) override { return 0; }
  XChPosition* GetBoxIn(XChSubChart*) override { return nullptr; }
  XChAuxBox* GetAuxBoxOf(XChPosition*) override { return this; }
  LONG GetId() override { return 3; }
};

// A holder of the save choice that answers only what it must.
class FakeSaveChoice : public XSaveChoice {
public:
  vlx::XObj* getTopChoice() override { return nullptr; }
  LONG getTopLevel() override { return 0; }
  bool enumChoices(int, XIterator** choices) override {
    XNoInterface(choices);
    return true;
  }
};

class FakeUpdator : public XUpdator, public vlx::CAutoObj {
public:
  explicit FakeUpdator(std::map<LONG, DWORD> flags) { m_classFlags = std::move(flags); }
  DWORD GetObjectFlags(vlx::XObj*) override { return 0; }
  bool EnumChanged(DWORD, LONG, XIterator**) override { return false; }
  XProject* GetProject() override { return nullptr; }
  bool HasChanges() override { return !m_classFlags.empty(); }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override { m_classFlags.clear(); }
};

TEST(InterfaceHeadersTest, FieldDefinitionQueryReachesTheInterfaceWithAReference) {
  FakeFieldDef* definition = new FakeFieldDef;
  vlx::XObj* root = static_cast<XChFieldDef*>(definition);
  root->AddRef();
  XChFieldDef* queried = nullptr;
  ASSERT_TRUE(XObjQueryFieldDef(root, &queried));
  EXPECT_EQ(queried, definition);
  EXPECT_EQ(queried->Release(), 1);  // the query's reference
  EXPECT_EQ(root->Release(), 0);
}

TEST(InterfaceHeadersTest, InterfacesOfOneObjectShareOneRootAndOneCount) {
  FakeNode* node = new FakeNode;
  XChBackBone* backBone = node;
  XChAuxBox* auxBox = node;
  EXPECT_EQ(static_cast<vlx::XObj*>(backBone), static_cast<vlx::XObj*>(auxBox));
  backBone->AddRef();
  XChBackBone* cast = nullptr;
  ASSERT_TRUE(XObjCastAddRef(static_cast<vlx::XObj*>(auxBox), &cast));
  EXPECT_EQ(cast, backBone);
  EXPECT_EQ(auxBox->Release(), 1);
  EXPECT_EQ(cast->Release(), 0);
}

TEST(InterfaceHeadersTest, SaveChoiceDefaultsStopOnErrorsAndKeepTheProject) {
  FakeSaveChoice choice;
  FakeObject stale;
  vlx::XObj* object = &stale;
  EXPECT_FALSE(choice.solveErrors(nullptr));
  EXPECT_FALSE(choice.getObjectChoice(&object));
  EXPECT_EQ(object, nullptr);
  int flags = 7;
  EXPECT_FALSE(choice.enumFlags(&flags));
  EXPECT_EQ(flags, 7);
  EXPECT_TRUE(choice.testChoice(nullptr));
}

TEST(InterfaceHeadersTest, ChangeFlagsOfAClassComeFromTheSharedTable) {
  FakeUpdator updator({{-39, 0x2u}, {-18, 0x10000u}});
  const XUpdator& observed = updator;
  EXPECT_EQ(observed.GetChangeFlags(-39), 0x2u);
  EXPECT_EQ(observed.GetChangeFlags(-18), 0x10000u);
  EXPECT_EQ(observed.GetChangeFlags(-42), 0u);
  updator.Clear();
  EXPECT_EQ(observed.GetChangeFlags(-39), 0u);
}

TEST(InterfaceHeadersTest, CommandRecordsCarryTheirKindValueAndTarget) {
  XPtr<FakeObject> target(new FakeObject);
  XPtr<FakeObject> argument(new FakeObject);
  {
    const XCommand remove(target.get());
    EXPECT_EQ(remove.kind, kDeleteCode);
    EXPECT_TRUE(remove.value.IsEmpty());
    EXPECT_EQ(target->References(), 2);

    const XCommand apply(static_cast<vlx::XObj*>(nullptr), target.get());
    EXPECT_EQ(apply.kind, kSetPropertyCode);
    EXPECT_TRUE(apply.value.IsEmpty());
    EXPECT_EQ(apply.target.get(), target.get());

    const XCommand link(kLinkCode, argument.get(), target.get());
    EXPECT_EQ(link.value.GetObject(), argument.get());
    EXPECT_EQ(argument->References(), 2);
  }
  EXPECT_EQ(target->References(), 1);
  EXPECT_EQ(argument->References(), 1);
}

TEST(InterfaceHeadersTest, CopiedCommandOwnsItsTextAndSharesItsTarget) {
  XPtr<FakeObject> target(new FakeObject);
  const XCommand assign(u"a text longer than the inline part", target.get());
  XCommand copy = assign;
  EXPECT_EQ(target->References(), 3);
  copy.value.SetString(u"other");
  EXPECT_EQ(std::u16string(assign.value.GetText()), u"a text longer than the inline part");
  EXPECT_EQ(assign.kind, kAssignCode);
}

}  // namespace
