// The data factory: creating, restoring and deleting objects, the notifications it forwards, keys,
// the refusal of a key given twice, and the class-level watchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "objects/core/CDataFactory.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XIterator.h"

namespace {

using vlx::CDataUnknown;

std::vector<std::string>* g_log = nullptr;

void Log(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

std::string Name(XDataUnknown* object) {
  return object ? std::to_string(object->GetClassId()) + ":" + std::to_string(object->GetKey()) : "null";
}

// An owner that keeps its children by class and key, as the engine's owners do.
template <class Base>
class TOwner : public Base {
public:
  using Base::Base;

  bool AcceptChild(CDataUnknown* child) override {
    if (!accepts) return false;
    children.emplace_back(child);
    return true;
  }
  void ChildRemoved(CDataUnknown* child) override {
    auto it = std::find_if(children.begin(), children.end(), [&](auto& held) { return held.get() == child; });
    if (it == children.end()) return;
    XPtr<CDataUnknown> held = std::move(*it);
    children.erase(it);
    child->Detach();
  }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override {
    for (auto& child : children)
      if (child->GetClassId() == classId && child->GetKey() == key)
        return XObjCopyRef(static_cast<XDataUnknown*>(child.get()), out);
    return XNoInterface(out);
  }
  bool EnumRelated(LONG classId, XIterator** out) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (auto& child : children)
      if (child->GetClassId() == classId) list->push_back(static_cast<vlx::CDataHolded*>(child.get()));
    return XObjCopyRef(static_cast<XIterator*>(list.get()), out);
  }
  void OnWatchedCreated(XDataUnknown* created) override { Log(Name(this) + " saw created " + Name(created)); }
  void OnWatchedDeleted(XDataUnknown* deleted) override { Log(Name(this) + " saw deleted " + Name(deleted)); }

  bool accepts = true;
  std::vector<XPtr<CDataUnknown>> children;
};

class Node : public TOwner<vlx::CDataTNamed> {
public:
  Node(CDataUnknown* owner, LONG key, LONG classId = kClass) : TOwner(owner, key), classId(classId) {}
  ~Node() override { Log("destroyed " + std::to_string(classId) + ":" + std::to_string(m_key)); }
  LONG GetClassId() override { return classId; }

  // The class the test registry creates; no engine class uses it.
  static constexpr LONG kClass = -5;
  LONG classId;
};

class NodeCreator : public vlx::CDataHolder::Creator {
public:
  NodeCreator() : Creator(Node::kClass) {}
  bool Create(CDataUnknown* owner, LONG key, XDataUnknown** out) override { return CreateObject<Node>(owner, key, out); }
};
NodeCreator g_nodeCreator;

// The project: its own data object and its factory, logging what the factory forwards.
class FakeProject : public TOwner<vlx::CDataTNamed>, public vlx::CDataFactory {
public:
  FakeProject() : TOwner(nullptr, 0), CDataFactory(nullptr) { m_pFactory = this; }

  LONG GetClassId() override { return -48; }
  XProject* GetProject() override { return nullptr; }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override {
    if (classId == -48 && key == 0) return XObjCopyRef(static_cast<XDataUnknown*>(this), out);
    return TOwner::FindRelated(classId, key, out);
  }

  XDataUnknown* GetCached(XProperty*, LONG) override { return nullptr; }
  void OnValueChanged(XDataUnknown* object, LONG id, const void*, const void*, LONG, LONG) override {
    Log("value " + Name(object) + " " + std::to_string(id));
  }
  void RecordOldValue(XDataUnknown*, LONG, const void*, LONG) override {}
  void RecordNewValue(XDataUnknown*, LONG, const void*, LONG) override {}
  void RecordReferenceChange(XDataUnknown*, LONG, XDataUnknown*, XDataUnknown*) override {}
  void RecordOldReference(XDataUnknown*, LONG, XDataUnknown*) override {}
  void RecordNewReference(XDataUnknown*, LONG, XDataUnknown*) override {}
  void RecordReferenceSwap(XDataUnknown*, LONG, XDataUnknown*, XDataUnknown*) override {}
  void OnEvent(XDataUnknown* object, LONG code, XDataUnknown*, LONG) override {
    Log("event " + Name(object) + " " + std::to_string(code) + State(object));
    if (!replaying) journal.push_back({XPtr<XDataUnknown>(object), code});
  }
  void RecordCallback(XDataUnknown*, LONG, XDoingCallback, LPARAM) override {}
  void OnVariantChanged(XDataUnknown*, XVariant, bool) override {}
  void OnCreated(XDataUnknown* object) override { Log("created " + Name(object) + State(object)); }
  void OnDeleted(XDataUnknown* object) override { Log("deleted " + Name(object) + State(object)); }
  void OnPropChanged(XDataUnknown* object, DWORD mask) override {
    Log("changed " + Name(object) + " " + std::to_string(mask));
  }
  void RecordRestoreValue(XDataUnknown*, LONG, const double*, LONG) override {}
  bool IsReplaying() override { return replaying; }
  LONG NextSerial() override { return 0; }
  void AddToKeyIndex(XDataUnknown*) override {}
  void RemoveFromKeyIndex(XDataUnknown*) override {}

  // Format records of class -24 come from the format cache.
  static constexpr LONG kCachedClass = -24;

  // The structure records of an undo log, played as the project plays them.
  struct Record {
    XPtr<XDataUnknown> object;
    LONG code;
  };
  void Undo() {
    replaying = true;
    for (auto it = journal.rbegin(); it != journal.rend(); ++it)
      it->code == kEventCreated ? NotifyDeleted(it->object) : NotifyCreated(it->object);
    replaying = false;
  }
  void Redo() {
    replaying = true;
    for (Record& record : journal)
      record.code == kEventCreated ? NotifyCreated(record.object) : NotifyDeleted(record.object);
    replaying = false;
  }
  std::vector<Record> journal;
  bool replaying = false;

protected:
  CDataUnknown* GetFactoryData() override { return this; }
  XDataUnknown* CreateCachedRecord(LONG classId, LONG key) override {
    if (classId != kCachedClass) return nullptr;
    XDataUnknown* record = new Node(this, key, classId);
    record->AddRef();
    return record;
  }

private:
  static std::string State(XDataUnknown* object) {
    return dynamic_cast<CDataUnknown*>(object)->IsDeleted() ? " (out)" : " (in)";
  }
};

// Makes a child when it enters its owner and deletes its children when it leaves, unless a step
// is being played: the step restores them itself.
class CascadeNode : public Node {
public:
  using Node::Node;
  bool Attach() override {
    if (!Node::Attach()) return false;
    if (!m_pFactory->IsReplaying()) m_pFactory->Create(this, Node::kClass, 100 + m_key, nullptr);
    return true;
  }
  void DropKey() override {
    while (!m_pFactory->IsReplaying() && !children.empty()) m_pFactory->Delete(children.back().get());
    Node::DropKey();
  }
};

LONG RefCount(vlx::XObj* object) {
  object->AddRef();
  return object->Release();
}

class DataFactoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    project = new FakeProject;
    g_log = &log;
  }
  void TearDown() override {
    g_log = nullptr;
    project.Release();
  }

  // An object of a class without a creator, made the way a creator makes one.
  XPtr<Node> Make(CDataUnknown* owner, LONG classId, LONG key) { return XPtr<Node>(new Node(owner, key, classId)); }
  // Made and entered into the owner without the log seeing it.
  Node* Add(CDataUnknown* owner, LONG classId, LONG key) {
    XPtr<Node> node = Make(owner, classId, key);
    project->SuspendNotifications();
    project->Create(owner, classId, key, node);
    project->ResumeNotifications();
    return node.get();
  }

  XPtr<FakeProject> project;
  std::vector<std::string> log;
};

TEST_F(DataFactoryTest, StartsWithItsAccessFilterAndStatusZero) {
  EXPECT_EQ(project->GetStatus(), 0);
  ASSERT_NE(project->GetAccessFilter(), nullptr);
  EXPECT_EQ(project->GetProjectObject(), static_cast<XDataUnknown*>(project.get()));
  EXPECT_EQ(project->GetIFHolder(), nullptr);
}

TEST_F(DataFactoryTest, CreateAttachesThenAnnouncesAndTheOwnerHoldsTheOnlyReference) {
  XDataUnknown* made = project->Create(project, Node::kClass, 7, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(dynamic_cast<CDataUnknown*>(made)->IsNotAttached());
  project->journal.clear();  // which held the record's reference
  EXPECT_EQ(RefCount(made), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"created -5:7 (in)", "event -5:7 -36 (in)"}));
  EXPECT_EQ(project->GetStatus(), 0);

  // Below another object of the project as well.
  Node* owner = Add(project, -8, 1);
  XDataUnknown* below = project->Create(owner, Node::kClass, 1, nullptr);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(owner->children.size(), 1u);
}

TEST_F(DataFactoryTest, FormatRecordsUnderTheProjectComeFromTheFormatCache) {
  XDataUnknown* record = project->Create(project, FakeProject::kCachedClass, 3, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetClassId(), FakeProject::kCachedClass);
  // Below any other owner the cache is not asked and the registry has no creator.
  Node* owner = Add(project, -8, 1);
  EXPECT_EQ(project->Create(owner, FakeProject::kCachedClass, 3, nullptr), nullptr);
}

TEST_F(DataFactoryTest, WhatCannotBeMadeRecordsMinusSixUnlessSuspended) {
  project->SuspendNotifications();
  EXPECT_EQ(project->Create(project, -6, 1, nullptr), nullptr);
  project->ResumeNotifications();
  EXPECT_EQ(project->GetStatus(), 0);

  EXPECT_EQ(project->Create(project, -6, 1, nullptr), nullptr);
  EXPECT_EQ(project->GetStatus(), -6);
  EXPECT_TRUE(log.empty());
}

TEST_F(DataFactoryTest, AnObjectOfAnotherProjectIsHandedBackUntouched) {
  XPtr<FakeProject> other(new FakeProject);
  XPtr<Node> foreign = Make(other, -8, 1);
  EXPECT_EQ(project->Create(project, -8, 1, foreign), static_cast<XDataUnknown*>(foreign.get()));
  EXPECT_TRUE(foreign->IsDeleted());
  EXPECT_EQ(project->GetStatus(), -6);
  // Nor is one made under another project's owner.
  EXPECT_EQ(project->Create(other, Node::kClass, 1, nullptr), nullptr);
}

TEST_F(DataFactoryTest, ARefusingOwnerLeavesNoObject) {
  Node* owner = Add(project, -8, 1);
  owner->accepts = false;
  EXPECT_EQ(project->Create(owner, Node::kClass, 2, nullptr), nullptr);
  EXPECT_EQ(project->GetStatus(), -6);
  EXPECT_EQ(log, std::vector<std::string>{"destroyed -5:2"});
}

TEST_F(DataFactoryTest, AKeyTheOwnerHoldsIsRefusedAndTheLiveEntryStays) {
  XDataUnknown* first = project->Create(project, Node::kClass, 4, nullptr);
  log.clear();
  EXPECT_EQ(project->Create(project, Node::kClass, 4, nullptr), nullptr);
  EXPECT_EQ(project->GetStatus(), -6);
  EXPECT_EQ(log, std::vector<std::string>{"destroyed -5:4"});  // the second one, never announced
  XPtr<XDataUnknown> held;
  ASSERT_TRUE(project->GetSubObject(Node::kClass, 4, &held));
  EXPECT_EQ(held.get(), first);
  EXPECT_FALSE(first->GetKey() != 4 || dynamic_cast<CDataUnknown*>(first)->IsDeleted());
  // The same key in another class, or under another owner, is no collision.
  EXPECT_NE(project->Create(project, FakeProject::kCachedClass, 4, nullptr), nullptr);
}

// The typed entries a read and the field parts take answer as Create does, case by case: what
// comes back, the status and the notices.
TEST_F(DataFactoryTest, TypedCreationAndEntryAnswerAsCreate) {
  enum class ECase { kMade, kRefused, kHeldKey, kCached, kForeign };
  struct Outcome {
    std::string result;
    LONG status;
    std::vector<std::string> log;
    bool operator==(const Outcome&) const = default;
  };
  // Runs a case on a project of its own; typed picks CreateChild or EnterMade over Create, and
  // check is what they are told of the owner's children.
  using EKeyCheck = FakeProject::EKeyCheck;
  const auto run = [this](ECase which, bool made, bool typed, EKeyCheck check = EKeyCheck::kAsk) {
    XPtr<FakeProject> own(new FakeProject);
    XPtr<FakeProject> other(new FakeProject);
    own->SuspendNotifications();
    CDataUnknown* owner = own.get();
    if (which == ECase::kRefused) {
      XPtr<Node> refusing(new Node(own, 1, -8));
      own->Create(own, -8, 1, refusing);
      refusing->accepts = false;
      owner = refusing.get();
    }
    if (which == ECase::kHeldKey) own->Create(own, Node::kClass, 4, nullptr);
    if (which == ECase::kForeign && !made) owner = other.get();
    own->ResumeNotifications();
    log.clear();
    const LONG classId = which == ECase::kCached ? FakeProject::kCachedClass : Node::kClass;
    XDataUnknown* result = nullptr;
    XPtr<Node> node(new Node(which == ECase::kForeign ? other.get() : owner, 4, classId));
    if (made) result = typed ? own->EnterMade(node.get(), check) : own->Create(owner, classId, 4, node);
    else result = typed ? own->CreateChild(owner, classId, 4, check) : own->Create(owner, classId, 4, nullptr);
    const std::string kind = !result ? "null" : result == static_cast<XDataUnknown*>(node.get()) ? "given" : Name(result);
    Outcome outcome{kind, own->GetStatus(), log};
    node.Release();
    own.Release();
    other.Release();
    return outcome;
  };
  for (const ECase which : {ECase::kMade, ECase::kRefused, ECase::kHeldKey, ECase::kCached, ECase::kForeign})
    for (const bool made : {false, true}) {
      const Outcome generic = run(which, made, false);
      EXPECT_EQ(run(which, made, true), generic) << static_cast<int>(which) << (made ? " made" : " new") << ": " << generic.result;
      // A caller that knows the key is free may say so: the answer stays the same.
      if (which != ECase::kHeldKey)
        EXPECT_EQ(run(which, made, true, EKeyCheck::kNoneHeld), generic) << static_cast<int>(which) << " free";
    }
  // The cases do what their names say through the generic call.
  EXPECT_EQ(run(ECase::kMade, false, false).result, "-5:4");
  EXPECT_EQ(run(ECase::kMade, true, false).result, "given");
  EXPECT_EQ(run(ECase::kRefused, false, false).result, "null");
  EXPECT_EQ(run(ECase::kHeldKey, true, false).result, "null");
  EXPECT_EQ(run(ECase::kCached, false, false).result, "-24:4");
  EXPECT_EQ(run(ECase::kForeign, true, false).result, "given");
  EXPECT_EQ(run(ECase::kForeign, false, false).result, "null");
}

TEST_F(DataFactoryTest, DeleteAnnouncesDetachesAndThenRecordsTheDeletion) {
  XPtr<XDataUnknown> object(project->Create(project, Node::kClass, 9, nullptr));
  log.clear();
  project->Delete(object);
  EXPECT_EQ(log, (std::vector<std::string>{"deleted -5:9 (in)", "event -5:9 -20 (out)"}));
  EXPECT_TRUE(project->children.empty());
  EXPECT_EQ(project->GetStatus(), 0);

  // Deleting it again only records -6.
  log.clear();
  project->Delete(object);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(project->GetStatus(), -6);
}

TEST_F(DataFactoryTest, DeletingWhatIsNotOursRecordsMinusSix) {
  XPtr<FakeProject> other(new FakeProject);
  XDataUnknown* foreign = other->Create(other, Node::kClass, 1, nullptr);
  project->Delete(foreign);
  EXPECT_EQ(project->GetStatus(), -6);
  EXPECT_FALSE(dynamic_cast<CDataUnknown*>(foreign)->IsDeleted());
}

TEST_F(DataFactoryTest, CreateWithADetachedObjectRestoresItAndRefusesALiveOne) {
  XPtr<XDataUnknown> object(project->Create(project, Node::kClass, 5, nullptr));
  project->Delete(object);
  log.clear();

  EXPECT_EQ(project->Create(project, Node::kClass, 5, object), object.get());
  EXPECT_EQ(log, (std::vector<std::string>{"created -5:5 (in)", "event -5:5 -36 (in)"}));
  EXPECT_EQ(project->children.size(), 1u);

  // Restoring it while it is in its owner would enter it twice.
  log.clear();
  EXPECT_EQ(project->Create(project, Node::kClass, 5, object), nullptr);
  EXPECT_EQ(project->GetStatus(), -6);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(project->children.size(), 1u);
}

TEST_F(DataFactoryTest, RestoringUnderARefusingOwnerAnswersNullAndRunsNoWatcher) {
  Node* owner = Add(project, -8, 1);
  XPtr<XDataUnknown> field(project->Create(owner, -18, 9, Make(owner, -18, 9)));  // the project watches -18
  auto* data = dynamic_cast<CDataUnknown*>(field.get());
  EXPECT_FALSE(data->IsNotAttached());
  project->Delete(field);
  EXPECT_TRUE(data->IsNotAttached());  // detached means no longer attached
  owner->accepts = false;
  log.clear();
  EXPECT_EQ(project->Create(owner, -18, 9, field), nullptr);
  EXPECT_EQ(project->GetStatus(), -6);
  EXPECT_TRUE(data->IsDeleted());
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DataFactoryTest, SuspendedNotificationsAnnounceNothingButStillAttachAndDetach) {
  project->SuspendNotifications();
  EXPECT_TRUE(project->IsSuspended());
  EXPECT_TRUE(project->IsNested());
  XPtr<XDataUnknown> object(project->Create(project, Node::kClass, 1, nullptr));
  project->NotifyChanged(object, 4);
  project->Delete(object);
  project->ResumeNotifications();
  EXPECT_FALSE(project->IsSuspended());
  EXPECT_FALSE(project->IsNested());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(dynamic_cast<CDataUnknown*>(object.get())->IsDeleted());
}

TEST_F(DataFactoryTest, NotifyChangedForwardsTheMask) {
  Node* object = Add(project, -8, 3);
  project->NotifyChanged(object, 0x2000);
  EXPECT_EQ(log, std::vector<std::string>{"changed -8:3 8192"});
}

TEST_F(DataFactoryTest, GetOrCreateFindsOrCreatesWithoutNotifications) {
  Node* owner = Add(project, -8, 1);
  EXPECT_EQ(project->GetOrCreate(owner, Node::kClass, 2, false), nullptr);
  XDataUnknown* made = project->GetOrCreate(owner, Node::kClass, 2, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(project->GetOrCreate(owner, Node::kClass, 2, true), made);
  EXPECT_EQ(owner->children.size(), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(project->IsSuspended());
}

TEST_F(DataFactoryTest, SetValueSilentlySendsNoValueNotification) {
  Node* object = Add(project, -8, 1);
  const WCHAR name[] = u"Ann";
  EXPECT_EQ(project->SetValueSilently(object, vlx::CDataTNamed::kNameValue, name, 3), 0);
  EXPECT_EQ(object->GetName(), CString(u"Ann"));
  EXPECT_TRUE(log.empty());
  object->SetValueById(vlx::CDataTNamed::kNameValue, u"Bo", 2);
  EXPECT_EQ(log, std::vector<std::string>{"value -8:1 3"});
}

TEST_F(DataFactoryTest, StatusKeepsTheFirstCodeUnlessForced) {
  project->SetStatus(12, false);
  project->SetStatus(-6, false);
  EXPECT_EQ(project->GetStatus(), 12);
  project->SetStatus(1, true);
  EXPECT_EQ(project->GetStatus(), 1);
}

TEST_F(DataFactoryTest, KeysFoldSharedCountersAndStepOverReservedConstants) {
  EXPECT_EQ(project->NextKey(-18), 0);
  EXPECT_EQ(project->NextKey(-52), 1);
  EXPECT_EQ(project->NextKey(Node::kClass), -1);
  Add(project, -18, 41);  // entering registers the key
  EXPECT_EQ(project->NextKey(-18), 42);
  EXPECT_EQ(project->NextKey(-53), 42);
  project->RegisterKey(-39, 7);
  EXPECT_EQ(project->NextKey(-9), 8);
  EXPECT_EQ(project->NextKey(-42), 8);
  project->RegisterKey(-9, 3);  // never lowered
  EXPECT_EQ(project->NextKey(-47), 8);
  project->RegisterKey(4020, 2);
  EXPECT_EQ(project->NextKey(-14), 3);

  struct Case {
    LONG registered;
    LONG next;
  };
  for (const Case& c : {Case{99, 101}, Case{0x4C455207, 0x4C455209}, Case{0x4C455208, 0x4C455209},
                        Case{0x53424107, 0x53424109}, Case{INT_MAX, INT_MAX}}) {
    project->RegisterKey(-33, c.registered);
    EXPECT_EQ(project->NextKey(-33), c.next) << c.registered;
  }
}

// A new key needs no look-up of its owner only where no object of its counter entered under it.
TEST_F(DataFactoryTest, OnlyKeysPastTheCounterSkipTheOwnersLookUp) {
  using EKeyCheck = FakeProject::EKeyCheck;
  Add(project, -18, 41);
  struct Case {
    LONG classId, key;
    EKeyCheck check;
  };
  for (const Case& c : {Case{-18, 42, EKeyCheck::kNoneHeld}, Case{-18, 900, EKeyCheck::kNoneHeld},
                        Case{-53, 42, EKeyCheck::kNoneHeld}, Case{-18, 41, EKeyCheck::kAsk},
                        Case{-53, 41, EKeyCheck::kAsk}, Case{-18, 0, EKeyCheck::kAsk},
                        Case{Node::kClass, 42, EKeyCheck::kAsk}})
    EXPECT_EQ(project->KeyCheckFor(c.classId, c.key), c.check) << c.classId << ":" << c.key;
  // The counter stays on the largest key once it entered, and may hand it out again.
  project->RegisterKey(-18, INT_MAX);
  EXPECT_EQ(project->NextKey(-18), INT_MAX);
  EXPECT_EQ(project->KeyCheckFor(-18, INT_MAX), EKeyCheck::kAsk);
}

TEST_F(DataFactoryTest, CreatedAndDeletedWatchersAreToldInTheirOrder) {
  Node* scenario = Add(project, -17, 1);
  Node* hierarchy = Add(scenario, -47, 2);
  Add(hierarchy, -42, 3);
  Add(project, -15, 4);
  Add(project, -16, 5);
  Add(project, -12, 6);
  Add(project, -11, 7);
  Add(project, -10, 8);
  log.clear();

  XPtr<XDataUnknown> field(project->Create(project, -18, 9, Make(project, -18, 9)));
  EXPECT_EQ(log, (std::vector<std::string>{"created -18:9 (in)", "event -18:9 -36 (in)", "-48:0 saw created -18:9",
                                           "-15:4 saw created -18:9", "-17:1 saw created -18:9"}));
  log.clear();
  project->Delete(field);
  EXPECT_EQ(log, (std::vector<std::string>{"-48:0 saw deleted -18:9", "-18:9 saw deleted -18:9",
                                           "-16:5 saw deleted -18:9", "-15:4 saw deleted -18:9",
                                           "-12:6 saw deleted -18:9", "-11:7 saw deleted -18:9",
                                           "-10:8 saw deleted -18:9", "-17:1 saw deleted -18:9",
                                           "deleted -18:9 (in)", "event -18:9 -20 (out)"}));

  log.clear();
  project->Create(project, 4020, 1, Make(project, 4020, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"created 4020:1 (in)", "event 4020:1 -36 (in)", "-48:0 saw created 4020:1",
                                           "-12:6 saw created 4020:1", "-47:2 saw created 4020:1"}));

  // Groups are watched by the charts of every hierarchy, on deletion only.
  XPtr<XDataUnknown> group(project->Create(project, -14, 2, Make(project, -14, 2)));
  log.clear();
  project->Delete(group);
  EXPECT_EQ(log[0], "-42:3 saw deleted -14:2");
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(DataFactoryTest, WatchersRunWhileNotificationsAreSuspended) {
  Add(project, -17, 1);
  project->SuspendNotifications();
  project->Create(project, -10, 3, Make(project, -10, 3));
  project->ResumeNotifications();
  EXPECT_EQ(log, std::vector<std::string>{"-17:1 saw created -10:3"});
}

// The structure of an owner and everything below it, as text.
std::string Tree(CDataUnknown* at) {
  std::string text = Name(at);
  const auto* owner = dynamic_cast<TOwner<vlx::CDataTNamed>*>(at);
  if (!owner || owner->children.empty()) return text;
  text += "{";
  for (const auto& child : owner->children) text += Tree(child.get()) + (child->IsDeleted() ? "!" : "") + " ";
  text.back() = '}';
  return text;
}

TEST_F(DataFactoryTest, UndoingAndRedoingCreationsAndDeletionsRestoresEachState) {
  const std::string before = Tree(project);
  XPtr<XDataUnknown> parent(project->Create(project, Node::kClass, 1, XPtr<CascadeNode>(new CascadeNode(project, 1))));
  const std::string created = Tree(project);
  EXPECT_EQ(created, "-48:0{-5:1{-5:101}}");
  EXPECT_EQ(project->journal.size(), 2u);  // the child entered first, inside its parent's attach

  project->Undo();
  EXPECT_EQ(Tree(project), before);
  auto* data = dynamic_cast<CDataUnknown*>(parent.get());
  EXPECT_EQ(Tree(data), "-5:1");  // its child left it too
  EXPECT_TRUE(data->IsDeleted());
  project->Redo();
  EXPECT_EQ(Tree(project), created);

  project->journal.clear();
  project->Delete(parent);
  EXPECT_EQ(Tree(project), before);
  ASSERT_EQ(project->journal.size(), 2u);
  EXPECT_EQ(Name(project->journal.front().object), "-5:101");  // the cascade's deletion first
  project->Undo();
  EXPECT_EQ(Tree(project), created);
  project->Redo();
  EXPECT_EQ(Tree(project), before);
  project->Undo();
  EXPECT_EQ(Tree(project), created);
}

std::vector<std::string>* g_reached = nullptr;
void Reached(vlx::XObj* object, LPARAM value) {
  g_reached->push_back(Name(object->QueryData()) + "/" + std::to_string(value));
}

TEST_F(DataFactoryTest, ForEachOnPathFollowsAnyNumberOfLevels) {
  Node* scenario = Add(project, -17, 1);
  Node* top = Add(scenario, -39, 2);
  Add(top, -39, 3);
  Add(scenario, -39, 4);
  Add(scenario, -8, 5);

  std::vector<std::string> reached;
  g_reached = &reached;
  project->ForEachOnPath({3, {-17, 0, -39}}, &Reached, 6);
  EXPECT_EQ(reached, (std::vector<std::string>{"-39:3/6", "-39:2/6", "-39:4/6", "-17:1/6"}));
  reached.clear();
  project->ForEachOnPath({1, {-48}}, &Reached, 0);
  EXPECT_EQ(reached, std::vector<std::string>{"-48:0/0"});
  g_reached = nullptr;
}

TEST_F(DataFactoryTest, OnDemandSubObjectsAreClearedThroughTheFactorysFilter) {
  Node* object = Add(project, -8, 1);
  object->SetOnDemand(0x30000);
  EXPECT_FALSE(object->GetSubObject(Node::kClass, 1, nullptr));
  EXPECT_EQ(object->GetOnDemand(), 0x10000u);
}

}  // namespace
