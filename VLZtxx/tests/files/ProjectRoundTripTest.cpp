// Streams opened, saved as a project file and opened again: a project that opens comes back as it
// opened. The streams are whole viewer object streams, or streams the engine wrote of a new project
// with one change made on the way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProjectSnapshot.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/properties/CPropT.h"
#include "charts/connectors/COnnector.h"
#include "charts/designs/CDesignItem.h"
#include "charts/subcharts/CSubChart.h"
#include "files/CSaveStorage.h"
#include "files/ObjectStream.h"
#include "files/ProjectAccess.h"
#include "orgdata/boxes/CPosition.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/FormulaFixture.h"
#include "tests/fixtures/RecordingWriter.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"

using namespace filefixtures;
using snapshot::CProjectSnapshot;

namespace {

std::vector<BYTE> Base64(const std::string& text) {
  static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<BYTE> bytes;
  unsigned bits = 0;
  int held = 0;
  for (const char c : text) {
    const size_t digit = digits.find(c);
    if (digit == std::string::npos) break;
    bits = bits << 6 | static_cast<unsigned>(digit);
    if ((held += 6) >= 8) bytes.push_back(static_cast<BYTE>(bits >> (held -= 8)));
  }
  return bytes;
}

projectfakes::CHost g_host;

int Open(std::vector<BYTE> bytes, XPtr<XProject>& project) {
  IStream* stream = CMemoryStream::Create(std::move(bytes));
  CStreamReadBytes source(stream);
  stream->Release();
  return XOpenProject(&project, &g_host, &source, eflAny, u".ztx");
}

// Opens the stream, saves the project and opens what was saved: empty when both projects are
// equal, else what failed or what differs.
std::string RoundTrip(std::vector<BYTE> bytes) {
  XPtr<XProject> project;
  if (const int opened = Open(std::move(bytes), project); opened != 0) return "opened with " + std::to_string(opened);
  const CProjectSnapshot first = CProjectSnapshot::Of(project);
  const std::vector<BYTE> saved = SavedStream(dynamic_cast<vlx::CProject*>(project.get()));
  if (saved.empty()) return "not saved";
  XPtr<XProject> again;
  if (const int reopened = Open(saved, again); reopened != 0) return "reopened with " + std::to_string(reopened);
  return first.DifferenceTo(CProjectSnapshot::Of(again));
}

XPtr<XProject> NewProject() {
  XPtr<XProject> project;
  XCreateProject(&project, &g_host, true, nullptr);
  return project;
}

// The open objects of a stream, outermost first, as (class id, object id).
using Path = std::vector<std::pair<LONG, LONG>>;

// Copies a decoded object stream into a new one; the edits change what passes.
class CRewrite final : public vlx::XStorage {
public:
  // Sees every number value with the path of its object and may change it; what it writes into
  // the storage comes before it.
  std::function<void(const Path&, LONG key, LONG& value, vlx::XStorage&)> number = [](const Path&, LONG, LONG&, vlx::XStorage&) {};
  // Runs before an object ends: what it writes into the storage lands inside the object.
  std::function<void(const Path&, vlx::XStorage&)> ending = [](const Path&, vlx::XStorage&) {};
  // Runs where an object's values end: what it writes lands among them.
  std::function<void(const Path&, vlx::XStorage&)> valuesEnd = [](const Path&, vlx::XStorage&) {};

  // The viewer stream of the project as the engine writes it, rewritten.
  std::vector<BYTE> Of(XProject* project) {
    const DWORD word = vlx::files::FileTypeWord(project);
    GV5::CSaveStorage written(word, u""), rewritten(word, u"");
    written.Save(project, vlx::kCurrentFileVersion);
    m_out = &rewritten;
    GV5::DecodeObjectStream(written.Bytes().data(), written.Bytes().size(), *this);
    std::vector<BYTE> bytes{'g', 'v', '5', 0};
    bytes.insert(bytes.end(), rewritten.Bytes().begin(), rewritten.Bytes().end());
    return bytes;
  }

  bool BeginObject(LONG classId, LONG objectId, bool output) override {
    m_path.emplace_back(classId, objectId);
    return m_out->BeginObject(classId, objectId, output);
  }
  void PutValue(LONG key, const void* data, LONG count) override {
    if (key == -1) valuesEnd(m_path, *m_out);
    if (key == -1 || (key & 15) != 10) return m_out->PutValue(key, data, count);
    LONG value = *static_cast<const LONG*>(data);
    number(m_path, key, value, *m_out);
    m_out->PutValue(key, &value, count);
  }
  void EndObject(LONG classId, LONG objectId, bool output) override {
    ending(m_path, *m_out);
    m_out->EndObject(classId, objectId, output);
    m_path.pop_back();
  }

private:
  vlx::XStorage* m_out = nullptr;
  Path m_path;
};

bool Ends(const Path& path, std::initializer_list<LONG> classes) {
  if (path.size() < classes.size()) return false;
  auto at = path.end() - static_cast<long>(classes.size());
  for (const LONG cls : classes)
    if ((at++)->first != cls) return false;
  return true;
}

std::vector<LONG> GroupIds(XProject* project) {
  std::vector<LONG> ids;
  XPtr<XIterator> groups;
  project->EnumRefGroups(&groups);
  XPtr<vlx::XObj> item;
  for (groups->Restart(); groups->GetNext(&item) && item;)
    if (auto* group = dynamic_cast<XChExpGroup*>(item.get())) ids.push_back(group->GetId());
  return ids;
}

LONG FirstRecordId(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XIterator> records;
  XPtr<vlx::XObj> first;
  project->GetFirstSubChart(&subChart);
  subChart->GetChart(&chart);
  chart->GetHierarchy(&hierarchy);
  hierarchy->EnumRecords(&records);
  records->Restart();
  records->GetNext(&first);
  auto* record = dynamic_cast<XChRecord*>(first.get());
  return record ? record->GetId() : -1;
}

}  // namespace

TEST(ProjectRoundTripTest, StreamsThatOpenComeBackAsTheyOpened) {
  const struct {
    const char* what;
    const char* stream;
  } cases[] = {
      {"a profile given a part that is no profile", "Z3Y1AO///8uAAoBLwP/AwMDA"},
      {"a text field given the box format of a picture field", "Z3Y1AO89guZA/9aAAf/AwNGADoFbgAH/wMDAwAE="},
      {"an older file's group with a negative id",
       "Z3Y1AO+AANoLAAAA/83/7oAB/wEAABPMgAH/84AH/y6FAAD+Uv/AwMDAwCzAwAAxM0NQcm9qZWN0U3R5bGUAAAQ="},
      {"a parameter given a class id no parameter has", "Z3Y1AO/A/4CsgADqwMDAwP/AwMDA"},
      {"a parameter given another class id", "Z3Y1AO/A/4CsgADq6urqUv/AwMDA"},
      // The design items name one, a profile, which does not store its font, takes the other.
      {"two font records of equal values", "Z3Y1AO+AAP/bgAP/wMDLAAAAAP/AwMDA"},
      {"a split-off sub-chart that no box of its chart opens, with a box of the record in it",
       "Z3Y1AO+AANoPAAAAgCz0WmVutIwPPYKk5kCAIv0AAf/igADj+3Jvb3Tb/8v/gAkG7fX3AAGABQABAAD/gATagAGAwMDAwMDAwMDhwOoCAAAA/8DAwMDQgAL/x4AA9IAY9IAe/+2AAP/AwO2AAf/AwMDA7oAA9IAi/8zAwMDsgAL/wMDsgAP/wMDsgAT/wMDsgAXA7IAI/8DA7IAJwAz/wMDsgA3/wMDpgAGA/////4DhAIE7gAOBe4ABgVvAgWvA8/lDaGFydDH0gCP/8Oj/8cD/8oAA5IAA2h8A/xDEgAKAC4AB/8SAAoALgAP/wAaAAQHEgAGAEQD/wMDkgA7kgAHUgAHEgAGAEQD/wMDAwMDAwMDAwMDA6IAFgAUBxIAB1IAB5IAB8/RCcmFuY2ggb2YgY/SAJv/n54AF5gAAAAAAAAAAxMCAC8DUwIAU///AwOeABgvA1MCAFP//wMDmwICrgAAAgArvAAAAAAAAAAAAAAAAAAAAAP/lgACAFQIAAACAJQAggCUAIAEA/8DA5oAFgKuAAIAAxIABgBEA/8DAwMAAAMSAAdQRAP/AwMDAwMDAwMDAwMDogAWABQEAb2YgY/SAJsA="},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTrip(Base64(c.stream)), "") << c.what;
}

TEST(ProjectRoundTripTest, AnOlderFilesGroupWithANegativeIdIsNotRead) {
  XPtr<XProject> project;
  ASSERT_EQ(Open(Base64("Z3Y1AO+AANoLAAAA/83/7oAB/wEAABPMgAH/84AH/y6FAAD+Uv/AwMDAwCzAwAAxM0NQcm9qZWN0U3R5bGUAAAQ="), project), 0);
  EXPECT_EQ(GroupIds(project), (std::vector<LONG>{0}));
}

TEST(ProjectRoundTripTest, ABoxFormatIdThatNamesNoRecordKeepsTheFormat) {
  const XPtr<XProject> project = NewProject();
  CRewrite rewrite;
  rewrite.number = [](const Path& path, LONG key, LONG& value, vlx::XStorage&) {
    if (path.back().first == vlx::kPositionClass && key == 138) value = 9999;
  };
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

TEST(ProjectRoundTripTest, ADrawingRecordIdThatNamesNoRecordKeepsTheRecord) {
  const XPtr<XProject> project = NewProject();
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  project->GetFirstSubChart(&subChart);
  subChart->GetChart(&chart);
  XPtr<XChDrawing> drawing;
  chart->CreateDrawing(&drawing, nullptr, 2);
  ASSERT_TRUE(drawing);
  CRewrite rewrite;
  rewrite.number = [](const Path& path, LONG key, LONG& value, vlx::XStorage&) {
    if (path.back().first == vlx::kDrawingClass && key >= 170 && key <= 250) value = 9999;
  };
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

TEST(ProjectRoundTripTest, AProfileItemTakesOnlyTheFormatsOfItsCase) {
  const XPtr<XProject> project = NewProject();
  XPtr<XChProfile> profile;
  XPtr<XChProfileItem> item;
  project->CreateProfile(&profile);
  ASSERT_TRUE(profile->CreateProfileItem(&item, 0, nullptr));
  LONG pictureFormat = -1;
  CRewrite rewrite;
  rewrite.ending = [&pictureFormat](const Path& path, vlx::XStorage&) {
    if (path.back().first == vlx::kPictureFmtClass) pictureFormat = path.back().second;
  };
  // A text item is given a picture format behind its text looks, and the looks of a picture item.
  rewrite.number = [&pictureFormat](const Path& path, LONG key, LONG&, vlx::XStorage& out) {
    if (path.back().first != vlx::kProfileItemClass || key != 266) return;
    out.PutValue(122, &pictureFormat, 1);
    const LONG fill = 1;
    out.PutValue(282, &fill, 1);
  };
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

TEST(ProjectRoundTripTest, ABoxInAChartsDesignListIsNotKept) {
  const XPtr<XProject> project = NewProject();
  const LONG record = FirstRecordId(project);
  ASSERT_GE(record, 0);
  CRewrite rewrite;
  rewrite.ending = [record](const Path& path, vlx::XStorage& out) {
    if (!Ends(path, {vlx::kChartClass, vlx::kBoxDesignClass, vlx::kDesignListClass})) return;
    out.BeginObject(vlx::kPositionClass, record, true);
    out.PutValue(-1, nullptr, 0);
    out.EndObject(vlx::kPositionClass, record, true);
  };
  // The snapshot asks every record for its boxes.
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

TEST(ProjectRoundTripTest, AFileEmptiesNoDesignItem) {
  const XPtr<XProject> project = NewProject();
  CRewrite rewrite;
  rewrite.number = [](const Path& path, LONG key, LONG& value, vlx::XStorage&) {
    if (key == 26 && Ends(path, {vlx::kChartClass, vlx::kBoxDesignClass, vlx::kDesignListClass, vlx::kDesignItemClass})) value = -1;
  };
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

TEST(ProjectRoundTripTest, GroupsKeepTheirOrder) {
  const XPtr<XProject> project = NewProject();
  XPtr<XChExpGroup> first, second;
  project->CreateRefGroup(&first);
  project->CreateRefGroup(&second);
  project->ExecuteCommand(XCommand(kMoveAfterCode, second.get(), first.get()));
  const std::vector<LONG> order = GroupIds(project);
  ASSERT_EQ(order, (std::vector<LONG>{0, second->GetId(), first->GetId()}));
  XPtr<XProject> again;
  ASSERT_EQ(Open(SavedStream(dynamic_cast<vlx::CProject*>(project.get())), again), 0);
  EXPECT_EQ(GroupIds(again), order);
}

// A formula stored before the field it reads waits for that field as the file opens: checked at
// once, it would have lost its argument and become another formula.
TEST(ProjectRoundTripTest, AFormulaStoredBeforeTheFieldItReadsOpensAsItWasSaved) {
  const XPtr<XProject> project = NewProject();
  auto* own = dynamic_cast<vlx::CProject*>(project.get());
  const XPtr<vlx::CFieldDef> total = formulafixture::Field(own, efsNumber, efoComputed);
  const XPtr<vlx::CFieldDef> amount = formulafixture::Field(own, efsNumber);
  formulafixture::SetFunction(own, total, ef6Sum, ef6RangeSub, {{0, formulafixture::Of(amount.get())}});
  CFormula6 formula;
  ASSERT_TRUE(total->GetFormula6(formula));
  ASSERT_EQ(formula.function, ef6Sum);
  const CProjectSnapshot saved = CProjectSnapshot::Of(project);
  XPtr<XProject> again;
  ASSERT_EQ(Open(SavedStream(own), again), 0);
  EXPECT_EQ(saved.DifferenceTo(CProjectSnapshot::Of(again)), "");
  XPtr<XChFieldDef> reopened;
  ASSERT_TRUE(again->GetFieldDef(total->GetKey(), &reopened) && reopened);
  ASSERT_TRUE(reopened->GetFormula6(formula));
  EXPECT_EQ(formula.function, ef6Sum);
  ASSERT_EQ(formula.arguments.size(), 1u);
  EXPECT_EQ(formula.arguments.front().second.GetFieldDef<XChFieldDef>()->GetId(), amount->GetKey());
}

// A file's split-off sub-chart that no box of its chart opens goes, even when the file makes it
// the current one: the current sub-chart is one the project shows and saves.
TEST(ProjectRoundTripTest, ASubChartThatNoBoxOpensIsNotCurrent) {
  const XPtr<XProject> project = NewProject();
  CRewrite rewrite;
  rewrite.ending = [](const Path& path, vlx::XStorage& out) {
    if (path.back().first != vlx::kChartClass) return;
    out.BeginObject(vlx::kSubChartClass, 77, true);
    out.PutValue(vlx::CSubChart::kCurrentValue, nullptr, 0);
    out.PutValue(-1, nullptr, 0);
    out.EndObject(vlx::kSubChartClass, 77, true);
  };
  const std::vector<BYTE> stream = rewrite.Of(project);
  XPtr<XProject> opened;
  ASSERT_EQ(Open(stream, opened), 0);
  XPtr<XChSubChart> current;
  ASSERT_TRUE(opened->GetFirstSubChart(&current));
  EXPECT_NE(current->GetId(), 77);
  EXPECT_EQ(RoundTrip(stream), "");
}

// Items of ordinary design lists keep every field set, also when a file gives an item no mask.
TEST(ProjectRoundTripTest, ADesignListItemReadWithoutAMaskHasEveryFieldSet) {
  const XPtr<XProject> project = NewProject();
  CRewrite rewrite;
  rewrite.ending = [](const Path& path, vlx::XStorage& out) {
    if (!Ends(path, {vlx::kChartClass, vlx::kBoxDesignClass, vlx::kDesignListClass})) return;
    const LONG kind = XP_DRAWING;
    out.BeginObject(vlx::kDesignItemClass, kind, true);
    out.PutValue(vlx::CDesignItem::kKindId, &kind, 1);
    out.PutValue(-1, nullptr, 0);
    out.EndObject(vlx::kDesignItemClass, kind, true);
  };
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

// The user may take an item's kind away; the file keeps that, or the item opens with the kind it
// was made with.
TEST(ProjectRoundTripTest, ADesignItemWithoutAKindOpensWithout) {
  const XPtr<XProject> project = NewProject();
  auto* data = dynamic_cast<vlx::CDataUnknown*>(project->QueryData());
  XPtr<XDataUnknown> defaults, list, item;
  ASSERT_TRUE(data->GetSubObject(vlx::kDefaultsClass, vlx::kProjectClass, &defaults) && defaults);
  ASSERT_TRUE(dynamic_cast<vlx::CDataUnknown*>(defaults.get())->GetSubObject(vlx::kDesignListClass, -1, &list) && list);
  ASSERT_TRUE(dynamic_cast<vlx::CDataUnknown*>(list.get())->GetSubObject(vlx::kDesignItemClass, XP_LABEL_TEXT, &item) && item);
  XPtr<CPropT<CDesignItemStyle, XP_DESIGN_ITEM>> none;
  ASSERT_TRUE((CPropT<CDesignItemStyle, XP_DESIGN_ITEM>::Create(&none)));
  none->designCode = -1;
  none->SetMembers(CDesignItemStyle::M_DESIGN_CODE);
  project->ExecuteCommand(XCommand(none.get(), static_cast<vlx::XObj*>(item.get())));
  CDesignItemStyle kind(CDesignItemStyle::M_DESIGN_CODE);
  ASSERT_TRUE(dynamic_cast<XChDesignItem*>(static_cast<vlx::XObj*>(item.get()))->GetStyle(kind));
  ASSERT_EQ(kind.designCode, -1);
  const CProjectSnapshot made = CProjectSnapshot::Of(project);
  XPtr<XProject> again;
  ASSERT_EQ(Open(SavedStream(dynamic_cast<vlx::CProject*>(project.get())), again), 0);
  EXPECT_EQ(made.DifferenceTo(CProjectSnapshot::Of(again)), "");
}

// A profile is composite only through its parts and tabs: the kind is never stored.
TEST(ProjectRoundTripTest, ACompositeProfileWhoseLastPartIsToggledOutIsEmpty) {
  const XPtr<XProject> project = NewProject();
  XPtr<XChProfile> composite, part;
  project->CreateProfile(&composite);
  project->CreateProfile(&part);
  composite->AddCompositePart(false, part.get());
  CRewrite rewrite;
  rewrite.number = [](const Path& path, LONG key, LONG& value, vlx::XStorage& out) {
    if (path.back().first == vlx::kProfileClass && key == 138) out.PutValue(key, &value, 1);  // in, then out
  };
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

// Templates are of kinds 0 to 2; no template file can hold one of another kind.
TEST(ProjectRoundTripTest, ATemplateOfNoTemplateKindIsNotOpened) {
  const struct {
    int kind;
    int opened;
  } cases[] = {{ettDesign, 0}, {ettBranch, 0}, {ettBranch + 1, GV5::kCannotRead}, {0x7300, GV5::kCannotRead}};
  for (const auto& c : cases) {
    const XPtr<XProject> project = NewProject();
    XSetFileType(project.get(), eflTemplate7, ETemplateType(c.kind));
    XPtr<XProject> opened;
    EXPECT_EQ(Open(CRewrite().Of(project), opened), c.opened) << c.kind;
    EXPECT_EQ(opened != nullptr, c.opened == 0) << c.kind;
  }
}

// What the failed open made goes with it (the leak check of the sanitizer build sees the rest).
TEST(ProjectRoundTripTest, AStreamCutAfterARecordInAnOfficeFailsCleanly) {
  XPtr<XProject> project;
  EXPECT_EQ(Open(Base64("Z3Y1AO+AAP/QgAL/yIAE/+yABA=="), project), GV5::kDamagedStream);
}

TEST(ProjectRoundTripTest, ADesignItemOfAKindOtherThanItsKeyIsNotRead) {
  const XPtr<XProject> project = NewProject();
  CRewrite rewrite;
  rewrite.number = [](const Path& path, LONG key, LONG& value, vlx::XStorage&) {
    if (key == 26 && value == XP_L6_POS && Ends(path, {vlx::kBoxDesignClass, vlx::kDesignListClass, vlx::kDesignItemClass}))
      value = XP_PICTURE;
  };
  EXPECT_EQ(RoundTrip(rewrite.Of(project)), "");
}

// A box layout takes some children without keeping them (a grid line keyed by both a row and a
// column, separators and items of its own): such a record in a file is passed over, never read
// into an object that is already gone.
TEST(ProjectRoundTripTest, ABoxLayoutsChildThatTheLayoutDoesNotKeepIsPassedOver) {
  const struct {
    LONG classId;
    LONG key;
  } cases[] = {{vlx::kGridLineClass, 1 << 16 | 1}, {vlx::kSeparatorClass, 1}, {vlx::kItemLabelClass, 2}, {vlx::kItemFieldClass, 3}};
  const XPtr<XProject> project = NewProject();
  for (const auto& c : cases) {
    bool written = false;
    CRewrite rewrite;
    rewrite.ending = [&](const Path& path, vlx::XStorage& out) {
      if (path.back().first != vlx::kBoxLayoutClass) return;
      written = true;
      const BYTE visible = 0;
      out.BeginObject(c.classId, c.key, true);
      out.PutValue(16, &visible, 1);
      out.PutValue(-1, nullptr, 0);
      out.EndObject(c.classId, c.key, true);
    };
    const std::vector<BYTE> stream = rewrite.Of(project);
    ASSERT_TRUE(written);
    EXPECT_EQ(RoundTrip(stream), "") << c.classId;
  }
}

// Files that kept a box's line shadow with its first connector: the box takes it from there.
TEST(ProjectRoundTripTest, AConnectorsOlderLineShadowGoesToItsBox) {
  using vlx::CPosition;
  const XPtr<XProject> project = NewProject();
  const LONG lineShadow = CPosition::kFormatRefs[CPosition::kLineShadow].valueId;
  const LONG boxShadow = CPosition::kFormatRefs[CPosition::kShadow].valueId;
  std::map<LONG, LONG> shadows;  // each box's own shadow record
  // The boxes name a line shadow that is no record; with older, their first connectors name the
  // boxes' own shadows.
  auto stream = [&](bool older) {
    CRewrite rewrite;
    rewrite.number = [&](const Path& path, LONG key, LONG& value, vlx::XStorage&) {
      if (path.back().first != vlx::kPositionClass) return;
      if (key == boxShadow) shadows[path.back().second] = value;
      if (key == lineShadow) value = 9999;
    };
    rewrite.valuesEnd = [&](const Path& path, vlx::XStorage& out) {
      if (!older || !Ends(path, {vlx::kPositionClass, vlx::kConnectorClass}) || path.back().second != 0) return;
      if (const auto shadow = shadows.find(path[path.size() - 2].second); shadow != shadows.end()) out.PutValue(0x1A, &shadow->second, 1);
    };
    return rewrite.Of(project);
  };
  // Whether each box with a shadow has it as its line shadow too.
  auto sameShadows = [](XProject* opened) {
    XPtr<XChSubChart> subChart;
    opened->GetFirstSubChart(&subChart);
    std::vector<CPosition*> boxes{subChart ? subChart->GetTopBox() : nullptr};
    std::vector<bool> same;
    for (size_t at = 0; at < boxes.size() && boxes[at]; ++at) {
      CPosition* box = boxes[at];
      for (CPosition* child : box->ChildrenInOrder()) boxes.push_back(child);
      if (box->Format(CPosition::kShadow) && box->Format(CPosition::kLineShadow))
        same.push_back(box->Format(CPosition::kShadow) == box->Format(CPosition::kLineShadow));
    }
    return same;
  };
  XPtr<XProject> plain, older;
  ASSERT_EQ(Open(stream(false), plain), 0);
  ASSERT_EQ(Open(stream(true), older), 0);
  const std::vector<bool> before = sameShadows(plain);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before, std::vector<bool>(before.size(), false));
  EXPECT_EQ(sameShadows(older), std::vector<bool>(before.size(), true));
}

// A box's connector that comes a second time would merge into the first: the file is refused.
TEST(ProjectRoundTripTest, AConnectorTwiceUnderItsBoxIsRefused) {
  const XPtr<XProject> project = NewProject();
  CRewrite rewrite;
  rewrite.ending = [](const Path& path, vlx::XStorage& out) {
    if (path.back().first != vlx::kPositionClass) return;
    const LONG pattern = LINE_DOTTED;
    out.BeginObject(vlx::kConnectorClass, 0, true);
    out.PutValue(vlx::COnnector::kPatternValue, &pattern, 1);
    out.PutValue(-1, nullptr, 0);
    out.EndObject(vlx::kConnectorClass, 0, true);
  };
  XPtr<XProject> opened;
  EXPECT_EQ(Open(rewrite.Of(project), opened), 180);
  EXPECT_FALSE(opened);
}

// Connectors hold nothing: an object inside one is passed over.
TEST(ProjectRoundTripTest, AnObjectInsideAConnectorIsPassedOver) {
  const XPtr<XProject> project = NewProject();
  CRewrite rewrite;
  rewrite.ending = [](const Path& path, vlx::XStorage& out) {
    if (!Ends(path, {vlx::kPositionClass, vlx::kConnectorClass})) return;
    const LONG pattern = LINE_DOTTED;
    out.BeginObject(vlx::kConnectorClass, 1, true);
    out.PutValue(vlx::COnnector::kPatternValue, &pattern, 1);
    out.PutValue(-1, nullptr, 0);
    out.EndObject(vlx::kConnectorClass, 1, true);
  };
  const std::vector<BYTE> stream = rewrite.Of(project);
  EXPECT_EQ(RoundTrip(stream), "");
  XPtr<XProject> plain, rewritten;
  ASSERT_EQ(Open(CRewrite().Of(project), plain), 0);
  ASSERT_EQ(Open(stream, rewritten), 0);
  EXPECT_EQ(CProjectSnapshot::Of(plain).DifferenceTo(CProjectSnapshot::Of(rewritten)), "");
}
