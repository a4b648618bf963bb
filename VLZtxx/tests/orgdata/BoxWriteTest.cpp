// What a box hands to the project writer for each file version.
#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/BoxFakes.h"
#include "vlx/XAction.h"

using namespace boxfakes;
using vlx::CPosition;

namespace {

// Writes each value as "id=value" (pairs as "id=a,b") and each reference as "ref class:id".
class CRecorder : public vlx::XAction {
public:
  explicit CRecorder(DWORD version) : m_version(version) {}
  void VisitRef(vlx::XObj* object) override {
    XDataUnknown* data = object->QueryData();
    refs.push_back(std::to_string(data->GetClassId()) + ":" + std::to_string(data->GetKey()));
  }
  void VisitValue(LONG id, const void* data, LONG length) override {
    std::string text = std::to_string(id) + "=";
    if (length == 2) {
      const auto* pair = static_cast<const double*>(data);
      text += std::to_string(static_cast<int>(pair[0])) + "," + std::to_string(static_cast<int>(pair[1]));
    } else {
      text += std::to_string(*static_cast<const LONG*>(data));
    }
    values.push_back(text);
  }
  const DWORD* GetVersion() override { return &m_version; }

  std::vector<std::string> refs, values;

private:
  DWORD m_version;
};

class BoxWriteTest : public BoxTest {
protected:
  void Give(CPosition* box, LONG id, LONG value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->SetValueById(id, &value, 0);
  }
  void Format(LONG classId, LONG id) {
    Attach(static_cast<XDataUnknown*>(scenario.get()), new CFormat(scenario.get(), id, classId));
  }
  // A box with every record, branch style 23, a flag above the low 24 bits and both pairs.
  XPtr<CPosition> FullBox() {
    auto box = Box(Root(), Unit(), 0x1000000 | CPosition::kCollapsed, 23);
    for (const auto& ref : CPosition::kFormatRefs) {
      Format(ref.classId, ref.valueId + 1000);
      Give(box.get(), ref.valueId, ref.valueId + 1000);
    }
    const double size[2] = {30, 40}, pair[2] = {5, 6}, branch[2] = {7, 8};
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->SetValueById(CPosition::kBoxSizeValue, size, 2);
    box->SetValueById(CPosition::kLayoutPairValue, pair, 2);
    box->SetValueById(CPosition::kBranchPairValue, branch, 2);
    return box;
  }
  static CRecorder Write(CPosition* box, DWORD version) {
    CRecorder recorder(version);
    box->EnumRefs(&recorder);
    box->EnumValues(&recorder);
    return recorder;
  }
};

using Texts = std::vector<std::string>;

// From 6.0 on every value is written, the layout roots among them.
const Texts kFromSix{"234=1234", "250=1250", "218=1218", "202=1202", "138=1138", "154=1154", "122=1122", "186=1186", "298=1298",
                     "314=1314", "100=23",   "84=21",    "20=256",   "324=16777472", "260=-1", "41=30,40", "57=5,6", "73=7,8"};

}  // namespace

TEST_F(BoxWriteTest, CurrentVersionWritesEveryValueInItsOrder) {
  auto box = FullBox();
  const CRecorder written = Write(box, 0x700F2);
  EXPECT_EQ(written.values, kFromSix);
  EXPECT_EQ(written.refs.front(), "-45:" + std::to_string(box->GetId()));
  EXPECT_EQ(written.refs.size(), 11u);  // the record, eight formats, two layout roots
}

TEST_F(BoxWriteTest, OlderVersionsDropTheLayoutRootsOrTheHighFlags) {
  auto box = FullBox();
  const CRecorder six = Write(box, 0x601F2);
  EXPECT_EQ(six.values, kFromSix);
  EXPECT_EQ(six.refs.size(), 11u);
  const CRecorder five = Write(box, 0x111F2);
  EXPECT_EQ(five.values, (Texts{"234=1234", "250=1250", "218=1218", "202=1202", "138=1138", "154=1154", "122=1122",
                                "186=1186", "100=10", "84=21", "20=256", "260=-1", "41=30,40", "57=5,6", "73=7,8"}));
  EXPECT_EQ(five.refs.size(), 9u);
}

TEST_F(BoxWriteTest, GroupNodeWritesNoBoxFormatsAndItsIndex) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group(), 0x10000, 0, 4);
  Format(vlx::kLineFmtClass, 77);
  Give(group.get(), 218, 77);
  Give(group.get(), 138, 77);  // not taken by a group node
  const CRecorder written = Write(group, 0x700F2);
  EXPECT_EQ(written.values, (Texts{"218=77", "100=0", "20=65536", "276=4", "73=0,0"}));
  const CRecorder old = Write(group, 0x111F2);
  EXPECT_EQ(old.values, (Texts{"218=77", "100=0", "73=0,0"}));  // no flags without side 0x4000
}

TEST_F(BoxWriteTest, FormatIdsThatNameNothingGiveAnEmptyReferenceAndUndoRestores) {
  auto box = Box(Root(), Unit());
  Format(vlx::kShadowFmtClass, 5);
  Give(box.get(), 122, 5);
  EXPECT_EQ(box->Format(CPosition::kShadow)->GetKey(), 5);
  Give(box.get(), 122, 999);
  EXPECT_EQ(box->Format(CPosition::kShadow), nullptr);
  Undo();
  ASSERT_NE(box->Format(CPosition::kShadow), nullptr);
  EXPECT_EQ(box->Format(CPosition::kShadow)->GetKey(), 5);
}
