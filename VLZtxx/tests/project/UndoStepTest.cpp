// The undo step's log: what it stores, how it plays back in both directions, what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "project/CDoing.h"

namespace {

// A data object that counts its references.
class CountedData : public XDataUnknown, public vlx::CObj {
public:
  explicit CountedData(LONG classId = -39, LONG key = 1) : m_classId(classId), m_key(key) {}
  DWORD GetOnDemand() override { return 0; }
  void SetOnDemand(DWORD) override {}
  LONG GetClassId() override { return m_classId; }
  LONG GetKey() override { return m_key; }
  void DoEnum(vlx::XAction*) override {}
  LONG refs() {
    AddRef();
    return Release();
  }

private:
  LONG m_classId;
  LONG m_key;
};

// It lives on the stack and holds one reference on itself.
using Counted = vlx::CScopedObj<CountedData>;

// Writes down every call the step makes while it plays.
class Player : public vlx::XDoingPlayer {
public:
  void PlaySetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) override {
    log.push_back(describe("set", object, id, data, extra));
    // The value lives only for the call.
    const auto* bytes = static_cast<const uint8_t*>(data);
    lastBytes.assign(bytes, bytes ? bytes + keep : bytes);
    if (data && reinterpret_cast<uintptr_t>(data) % alignof(std::max_align_t) != 0) ++misaligned;
  }
  void PlayOwnerSetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) override {
    const auto* pair = static_cast<const vlx::XPlacePair*>(data);
    log.push_back("owner " + std::to_string(id) + " " + std::to_string(pair->anchor ? pair->anchor->GetKey() : -1) +
                  " " + std::to_string(extra) + (pair->object == object ? "" : " wrong"));
  }
  void PlayCreated(XDataUnknown* object) override { log.push_back("created " + std::to_string(object->GetKey())); }
  void PlayDeleted(XDataUnknown* object) override { log.push_back("deleted " + std::to_string(object->GetKey())); }

  static std::string describe(const char* what, XDataUnknown* object, LONG id, const void* data, LONG extra) {
    return std::string(what) + " " + std::to_string(object->GetKey()) + " " + std::to_string(id) + " " +
           (data ? "data" : "null") + " " + std::to_string(extra);
  }

  template <class T>
  T last() const {
    T value{};
    std::memcpy(&value, lastBytes.data(), std::min(sizeof value, lastBytes.size()));
    return value;
  }

  std::vector<std::string> log;
  size_t keep = 0;  // how many bytes of each value a test reads
  std::vector<uint8_t> lastBytes;
  int misaligned = 0;
};

class Visitor : public XChDoing::XTouchVisitor {
public:
  void Touched(XDataUnknown* object, DWORD word) override {
    log.push_back("touched " + std::to_string(object->GetKey()) + " " + std::to_string(static_cast<LONG>(word)));
  }
  void CreatedOrDeleted(XDataUnknown* object, bool created) override {
    log.push_back(std::string(created ? "created " : "deleted ") + std::to_string(object->GetKey()));
  }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(UndoStep, ValueSidesPlayBackInBothDirections) {
  Counted box;
  vlx::CDoing step;
  const LONG oldValue = 7, newValue = 9;
  step.AddValue(&box, 0x54, vlx::CDoing::kBothSides, &oldValue, 0, &newValue, 0);
  const WCHAR text[] = u"abc";
  step.AddValue(&box, 0x33, vlx::CDoing::kNewSide, nullptr, 0, text, 3);
  ASSERT_TRUE(step.Freeze());

  Player undo;
  undo.keep = sizeof(LONG);
  step.PlayUndo(undo);
  // Newest first; the text record has no old side and is skipped.
  EXPECT_EQ(undo.log, (Log{"set 1 84 data 1"}));
  EXPECT_EQ(undo.last<LONG>(), 7);

  Player redo;
  redo.keep = sizeof text - sizeof(WCHAR);
  step.PlayRedo(redo);
  EXPECT_EQ(redo.log, (Log{"set 1 84 data 1", "set 1 51 data 3"}));
  EXPECT_EQ(std::u16string(reinterpret_cast<const WCHAR*>(redo.lastBytes.data()), 3), u"abc");
}

TEST(UndoStep, ValuesReachTheirReadersAlignedWhereverTheyStandInTheLog) {
  Counted box;
  vlx::CDoing step;
  const BYTE flag[2] = {0, 1};
  const double amount[2] = {1.5, 2.5};
  const LONGLONG money[2] = {10000, 20000};
  // The byte record leaves the later values at odd offsets of the packed log.
  step.AddValue(&box, 0x10, vlx::CDoing::kBothSides, &flag[0], 0, &flag[1], 0);
  step.AddValue(&box, 0x26, vlx::CDoing::kBothSides, &amount[0], 0, &amount[1], 0);
  step.AddValue(&box, 0x36, vlx::CDoing::kBothSides, &money[0], 0, &money[1], 0);
  step.Freeze();
  Player undo, redo;
  step.PlayUndo(undo);
  step.PlayRedo(redo);
  EXPECT_EQ(undo.log, (Log{"set 1 54 data 1", "set 1 38 data 1", "set 1 16 data 1"}));
  EXPECT_EQ(undo.misaligned + redo.misaligned, 0);
}

TEST(UndoStep, EmptyBlocksAndTypesWithoutBytesPassNull) {
  Counted box;
  vlx::CDoing step;
  step.AddValue(&box, 0x11, vlx::CDoing::kBothSides, nullptr, 0, "xy", 2);  // a block, empty before
  step.AddValue(&box, 0x2B, vlx::CDoing::kBothSides, "ignored", 5, "ignored", 5);  // type 11 stores nothing
  step.Freeze();
  Player undo;
  step.PlayUndo(undo);
  EXPECT_EQ(undo.log, (Log{"set 1 43 null 0", "set 1 17 null 0"}));
  Player redo;
  step.PlayRedo(redo);
  EXPECT_EQ(redo.log, (Log{"set 1 17 data 2", "set 1 43 null 0"}));
}

TEST(UndoStep, UndoRestoresValuesBeforeItDeletesWhatWasCreated) {
  Counted box(-39, 5);
  vlx::CDoing step;
  step.AddStructure(&box, vlx::CDoing::kCreated, nullptr, 0);
  const LONG before = 0, after = 3;
  step.AddValue(&box, 0x24, vlx::CDoing::kBothSides, &before, 0, &after, 0);
  step.Freeze();
  Player undo;
  step.PlayUndo(undo);
  EXPECT_EQ(undo.log, (Log{"set 5 36 data 1", "deleted 5"}));
  Player redo;
  step.PlayRedo(redo);
  EXPECT_EQ(redo.log, (Log{"created 5", "set 5 36 data 1"}));
}

TEST(UndoStep, ReferenceRecordsByKey) {
  Counted box(-39, 1), before(-39, 2), after(-39, 3), person(-8, 4);
  vlx::CDoing step;
  step.AddReference(&box, -36, vlx::CDoing::kBothSides, &before, &after);
  step.AddReference(&box, -68, vlx::CDoing::kBothSides, nullptr, &person);
  step.AddReference(&box, 26, vlx::CDoing::kBothSides, &person, nullptr);
  step.AddStructure(&box, vlx::CDoing::kMember, &person, 1);
  step.Freeze();

  Player undo;
  step.PlayUndo(undo);
  EXPECT_EQ(undo.log, (Log{"set 1 -52 data 0", "set 1 26 data 0", "set 1 -68 null -8", "owner -36 2 -39"}));
  Player redo;
  step.PlayRedo(redo);
  EXPECT_EQ(redo.log, (Log{"owner -36 3 -39", "set 1 -68 data -8", "set 1 26 data 0", "set 1 -52 data 1"}));
}

TEST(UndoStep, OtherReferenceKeysPassTheReferencedId) {
  Counted box(-39, 1), person(-8, 4);
  vlx::CDoing step;
  step.AddReference(&box, 26, vlx::CDoing::kBothSides, &person, nullptr);
  step.Freeze();
  Player undo, redo;
  undo.keep = redo.keep = sizeof(LONG);
  step.PlayUndo(undo);
  EXPECT_EQ(undo.last<LONG>(), 4);
  step.PlayRedo(redo);
  EXPECT_EQ(redo.last<LONG>(), -1);
}

TEST(UndoStep, ReferencesHeldUntilDiscardAndNeverOnTheProject) {
  Counted box(-39, 1), other(-39, 2), project(-48, 0);
  {
    vlx::CDoing step;
    step.AddReference(&box, -36, vlx::CDoing::kBothSides, &other, nullptr);
    step.AddValue(&project, 0x14, vlx::CDoing::kNewSide, nullptr, 0, "\1\0\0\0", 0);
    const LONG before[] = {1, 2}, after[] = {3, 4, 5};  // counted sides of two lengths
    step.AddValue(&box, 0x15, vlx::CDoing::kBothSides, before, 2, after, 3);
    step.AddRestoreValue(&box, 313, 1.0, 2.0, 7);
    EXPECT_EQ(box.refs(), 4);  // the two records and the restore value
    EXPECT_EQ(other.refs(), 2);
    EXPECT_EQ(project.refs(), 1);
    step.Freeze();
    step.Discard();
    EXPECT_EQ(box.refs(), 1);
    EXPECT_EQ(other.refs(), 1);
    EXPECT_EQ(step.GetLogSize(), 0u);
  }
  {
    vlx::CDoing dropped;
    dropped.AddStructure(&box, vlx::CDoing::kDeleted, nullptr, 0);
    EXPECT_EQ(box.refs(), 2);
  }
  EXPECT_EQ(box.refs(), 1);  // destroying a step releases what it holds
}

TEST(UndoStep, RecordsKeepWholeObjectAddresses) {
  // header, the object's whole address, key, trailer
  Counted box(-39, 11);
  vlx::CDoing step;
  step.AddStructure(&box, vlx::CDoing::kDeleted, nullptr, 0);
  step.Freeze();
  Player redo;
  step.PlayRedo(redo);
  ASSERT_EQ(redo.log, (Log{"deleted 11"}));
  EXPECT_EQ(step.GetLogSize(), 4u + sizeof(void*) + 4u + 4u);
}

TEST(UndoStep, RestoreValuesComeFirstAndOncePerKey) {
  Counted drawing(-36, 8);
  vlx::CDoing step;
  step.AddRestoreValue(&drawing, 297, 1.5, 2.5, 3);
  step.AddRestoreValue(&drawing, 297, 9.0, 9.0, 9);  // ignored
  const LONG a = 1, b = 2;
  step.AddValue(&drawing, 0x44, vlx::CDoing::kBothSides, &a, 0, &b, 0);
  step.Freeze();
  Player undo;
  step.PlayUndo(undo);
  ASSERT_EQ(undo.log, (Log{"set 8 297 data 2", "set 8 68 data 1"}));

  Visitor touched;
  step.EnumTouched(&touched);
  EXPECT_EQ(touched.log, (Log{"touched 8 297", "touched 8 68"}));
}

TEST(UndoStep, CallbacksSeeEveryPhase) {
  static std::vector<LPARAM> codes;
  codes.clear();
  const XDoingCallback callback = [](LONG code, XDataUnknown*, LONG, LPARAM word) -> LPARAM {
    codes.push_back(code);
    codes.push_back(word);
    return word + (LPARAM(1) << 40);  // a pointer-sized state comes back whole
  };
  Counted box;
  {
    vlx::CDoing step;
    step.AddCallback(&box, 12, callback, 5);
    step.Freeze();
    Player player;
    step.PlayUndo(player);
    step.PlayRedo(player);
  }
  const LPARAM kept = 5 + (LPARAM(1) << 40);
  EXPECT_EQ(codes, (std::vector<LPARAM>{0x400, 5, 1, kept, 2, kept, 0, kept}));
}

TEST(UndoStep, TouchedReportsCreationAndDeletionNewestFirst) {
  Counted a(-39, 1), b(-39, 2);
  vlx::CDoing step;
  step.AddStructure(&a, vlx::CDoing::kCreated, nullptr, 0);
  step.AddStructure(&b, vlx::CDoing::kDeleted, nullptr, 0);
  step.AddReference(&a, 30, vlx::CDoing::kNewSide, nullptr, &b);
  Visitor touched;
  step.EnumTouched(&touched);
  EXPECT_EQ(touched.log, (Log{"touched 1 30", "deleted 2", "created 1"}));
}

TEST(UndoStep, TextsKeepTheFirstUnlessReplaced) {
  vlx::CDoing step;
  step.SetTexts(u"Move", nullptr, false);
  step.SetTexts(u"Other", u"", false);
  EXPECT_EQ(std::u16string(step.GetName()), u"Move");
  EXPECT_EQ(std::u16string(step.GetDescription()), u"");
  step.SetTexts(u"Other", u"Why", true);
  EXPECT_EQ(std::u16string(step.GetName()), u"Other");
  EXPECT_EQ(std::u16string(step.GetDescription()), u"Why");
}
