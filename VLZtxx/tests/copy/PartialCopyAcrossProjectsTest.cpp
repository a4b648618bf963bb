// A branch or a selection copied into another project: the shown fields are the target's
// assigned ones, format records are the target's of the same look, and nothing names an object
// of the source or an unrelated target object that happened to share its id.
#include <map>
#include <string>
#include <vector>

#include "VLZtxx/CopyExports.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/copies/CBranchCopy.h"
#include "charts/copies/CSubChartCopy.h"
#include "charts/copies/CopyHelpers.h"
#include "charts/drawings/CDrawing.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CRecord.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/CopyFixtures.h"
#include "vlx/XProperty.h"

using chartfixture::ChartBoxesTest;
using copyfixtures::CMapped;
using copyfixtures::CPicked;

namespace {

// What an object and everything below it refers to, by class, and the objects it holds.
class CRefs : public vlx::XAction {
public:
  static CRefs Of(vlx::XObj* object) {
    CRefs walk;
    walk.VisitChild(object);
    return walk;
  }
  void VisitRef(vlx::XObj* object) override {
    if (XDataUnknown* data = object ? object->QueryData() : nullptr) refs.emplace(data->GetClassId(), object);
  }
  void VisitChild(vlx::XObj* child) override {
    XDataUnknown* const data = child ? child->QueryData() : nullptr;
    if (!data) return;
    objects.emplace(data->GetClassId(), data);
    data->DoEnum(this);
  }
  XDataUnknown* Held(LONG classId, LONG key) const {
    for (auto [at, end] = objects.equal_range(classId); at != end; ++at)
      if (at->second->GetKey() == key) return at->second;
    return nullptr;
  }
  // The references that lie outside the project.
  std::vector<LONG> Outside(XProject* project) const {
    std::vector<LONG> classes;
    for (const auto& [classId, object] : refs)
      if (vlx::ProjectOf(object) != project) classes.push_back(classId);
    return classes;
  }
  std::multimap<LONG, vlx::XObj*> refs;
  std::multimap<LONG, XDataUnknown*> objects;
};

XPtr<XProperty> Font(const char16_t* face) {
  XPtr<XProperty> font;
  XCreateProp(&font, XP_TEXT);
  dynamic_cast<CTextStyle*>(font.get())->SetFaceName(face);
  font->SetMembers(CTextStyle::M_FACE_NAME | CTextStyle::M_CHAR_SET);
  return font;
}

vlx::XObj* ObjectOf(XDataUnknown* data) { return dynamic_cast<vlx::XObj*>(data); }

class PartialCopyAcrossProjectsTest : public ChartBoxesTest {
protected:
  static constexpr LONG kFontValue = 26;  // a shown field's font record

  PartialCopyAcrossProjectsTest() {
    target->CreateScenario(&targetScenario, nullptr);
    targetScenario->CreateHierarchy(&targetHierarchy);
    targetHierarchy->CreateChart(&targetChart);
    XPtr<XChSubChart> main;
    if (targetChart) targetChart->GetMainSubChart(&main);
    targetTop = main ? main->GetTopBox() : nullptr;
  }
  XPtr<XChFieldDef> FieldDef(vlx::CProject* in) {
    CAutoUpdate update(static_cast<XProject*>(in));
    XPtr<XChFieldDef> made;
    in->CreateFieldDef(&made, -1);
    return made;
  }
  // A box under the top box that shows the field in the font; the source's font record takes
  // another id than the target's record of that look.
  XPtr<vlx::CPosition> ShowingBox(XChFieldDef* field, const char16_t* face) {
    project->GetCached(Font(u"Other").get(), vlx::kFontFmtClass);
    const LONG fontKey = project->GetCached(Font(face).get(), vlx::kFontFmtClass)->GetKey();
    const XPtr<vlx::CPosition> box = Box(top);
    XPtr<XDataUnknown> shown;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    if (box->GetSubObject(vlx::kFieldClass, field->GetId(), &shown) && shown)
      dynamic_cast<vlx::CDataUnknown*>(shown.get())->SetValueById(kFontValue, &fontKey, 0);
    return box;
  }
  // The font record of the box's shown field with the key, or null.
  static vlx::XObj* FontOf(XDataUnknown* boxData, LONG fieldKey) {
    XPtr<XDataUnknown> shown;
    auto* box = dynamic_cast<vlx::CDataUnknown*>(boxData);
    if (!box || !box->GetSubObject(vlx::kFieldClass, fieldKey, &shown) || !shown) return nullptr;
    const CRefs refs = CRefs::Of(ObjectOf(shown.get()));
    const auto font = refs.refs.find(vlx::kFontFmtClass);
    return font == refs.refs.end() ? nullptr : font->second;
  }

  static XDataUnknown* OnlyChild(vlx::CDataUnknown* box) {
    XPtr<XIterator> children;
    box->GetSubObjects(vlx::kPositionClass, &children);
    XPtr<vlx::XObj> first, second;
    if (!children || !children->GetNext(&first) || children->GetNext(&second)) return nullptr;
    return first ? first->QueryData() : nullptr;
  }
  template <class T>
  void SetIn(vlx::CProject* in, vlx::CDataUnknown* object, LONG valueId, const T& value, LONG length = 0) {
    CAutoUpdate update(static_cast<XProject*>(in));
    object->SetValueById(valueId, &value, length);
  }

  projectfakes::CHost targetHost;
  XPtr<vlx::CProject> target = projectfakes::NewProject(targetHost);
  XPtr<XChScenario> targetScenario;
  XPtr<XChHierarchy> targetHierarchy;
  XPtr<XChart> targetChart;
  vlx::CPosition* targetTop = nullptr;
};

}  // namespace

TEST_F(PartialCopyAcrossProjectsTest, BranchCopyShowsTheAssignedFieldsInTheTargetsLooks) {
  const XPtr<XChFieldDef> region = FieldDef(project);
  const XPtr<vlx::CPosition> box = ShowingBox(region, u"Wanted");
  // The target holds a field under the source's id: an unrelated one that must not take the
  // shown field's values.
  const XPtr<XChFieldDef> sameId = FieldDef(target), targetRegion = FieldDef(target);
  ASSERT_EQ(sameId->GetId(), region->GetId());
  vlx::XObj* const wantedFont = ObjectOf(target->GetCached(Font(u"Wanted").get(), vlx::kFontFmtClass));
  // A box of the target's own shows its fields in the target's default font.
  XDataUnknown* own = nullptr;
  {
    const LONG id = targetScenario->CreateOffice(nullptr);
    CAutoUpdate update(static_cast<XProject*>(target.get()));
    target->Create(XPtr<XDataUnknown>(targetHierarchy.get()).get(), vlx::kRecordClass, id, nullptr);
    own = target->Create(static_cast<XDataUnknown*>(targetTop), vlx::kPositionClass, id, nullptr);
  }
  vlx::XObj* const defaultFont = FontOf(own, sameId->GetId());
  ASSERT_TRUE(defaultFont);
  ASSERT_NE(defaultFont, wantedFont);
  CMapped assigner;
  assigner.ids = {{region->GetId(), targetRegion->GetId()}};

  for (const bool assigned : {true, false}) {
    SCOPED_TRACE(assigned);
    XPtr<XChart> into;
    targetHierarchy->CreateChart(&into);
    XPtr<XChSubChart> main;
    ASSERT_TRUE(into && into->GetMainSubChart(&main) && main);
    vlx::CPosition* const intoTop = main->GetTopBox();
    vlx::CBranchCopy copy(static_cast<XChPosition*>(intoTop), assigned ? &assigner : nullptr);
    {
      CAutoUpdate update(static_cast<XProject*>(target.get()));
      copy.CopyBranch(box, true, false);
    }
    XDataUnknown* const copied = OnlyChild(intoTop);
    ASSERT_TRUE(copied);
    EXPECT_EQ(CRefs::Of(ObjectOf(copied)).Outside(target), std::vector<LONG>{});
    EXPECT_EQ(FontOf(copied, sameId->GetId()), defaultFont);
    EXPECT_EQ(FontOf(copied, targetRegion->GetId()), assigned ? wantedFont : defaultFont);
    EXPECT_EQ(copy.DroppedCount(), assigned ? 0 : 2);  // the shown field and the office's value of it
  }
}

TEST_F(PartialCopyAcrossProjectsTest, SelectionCopyShowsItsOwnCopiesOfTheFields) {
  FieldDef(project);
  const XPtr<XChFieldDef> region = FieldDef(project);
  const XPtr<vlx::CPosition> box = ShowingBox(region, u"Wanted");
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
  XPtr<CPicked> picked(new CPicked(main));
  picked->Add(static_cast<XChPosition*>(box.get()));
  XPtr<XProject> copy;
  ASSERT_EQ(XCopySelection(&copy, picked), 0);
  ASSERT_TRUE(copy);
  const CRefs copied = CRefs::Of(static_cast<vlx::XObj*>(copy.get()));
  EXPECT_EQ(copied.Outside(copy), std::vector<LONG>{});
  // The copied box shows the copy of the field in the copy's record of the font's look.
  XPtr<XChFieldDef> copiedRegion;
  ASSERT_TRUE(copy->GetFieldDef(region->GetId(), &copiedRegion) && copiedRegion);
  XDataUnknown* const copiedBox = copied.Held(vlx::kPositionClass, box->GetKey());
  ASSERT_TRUE(copiedBox);
  auto* made = dynamic_cast<XDataFactory*>(copy.get());
  ASSERT_TRUE(made);
  EXPECT_EQ(FontOf(copiedBox, region->GetId()), ObjectOf(made->GetCached(Font(u"Wanted").get(), vlx::kFontFmtClass)));
}

// The target already uses the source's ids for its own units, persons and lines: the branch takes
// new ids and brings the offices and persons its records show, and its line joins the copies.
TEST_F(PartialCopyAcrossProjectsTest, BranchCopyTakesNewIdsAndBringsItsUnitsAndLines) {
  const XPtr<vlx::CPosition> head = Box(top), sub = Box(head);
  const auto named = [](vlx::CProject* in, XChScenario* owner, const char16_t* name) {
    XPtr<XChPerson> person;
    owner->CreatePerson(&person);
    CAutoUpdate update(static_cast<XProject*>(in));
    vlx::DataObject(person.get())->SetValueById(vlx::CDataTNamed::kNameValue, name, 0);
    return person;
  };
  const auto hold = [this](vlx::CProject* in, vlx::CDataUnknown* office, XChPerson* person) {
    SetIn(in, office, vlx::COffice::kPersonValue, vlx::DataObject(person)->GetKey());
  };
  hold(project, vlx::DataObject(vlx::PersonHolderOf(head.get()).get()), named(project, scenario, u"Ada"));
  XPtr<XChAuxLine> line;
  ASSERT_TRUE(chart->CreateAuxLine(&line) && line);
  const LONG lineId = vlx::DataObject(line.get())->GetKey();
  XPtr<XDataUnknown> connection;
  ASSERT_TRUE(vlx::DataObject(hierarchy.get())->FindRelated(vlx::kAuxLineFormatClass, lineId, &connection) && connection);
  SetIn(project, vlx::DataObject(connection.get()), vlx::CAuxFmt::kStartRecordValue, head->GetKey());
  SetIn(project, vlx::DataObject(connection.get()), vlx::CAuxFmt::kEndRecordValue, sub->GetKey());
  XPtr<XChSubChart> sourceMain;
  XPtr<XChDrawing> drawing;
  ASSERT_TRUE(chart->GetMainSubChart(&sourceMain) && chart->CreateDrawing(&drawing, sourceMain, 0) != -1 && drawing);
  XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> anchor(CDrawingStyle::M_BINDING);
  anchor.binding = BIND_BOX;
  anchor.anchor = XPtr<vlx::XObj>(static_cast<XChPosition*>(head.get()));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlx::DataObject(drawing.get())->CallWriteProp(&anchor);
  }

  for (LONG made = -1; made < sub->GetKey();) made = targetScenario->CreateOffice(nullptr);
  XPtr<XDataUnknown> theirOffice;
  ASSERT_TRUE(vlx::DataObject(targetScenario.get())->GetSubObject(vlx::kOfficeClass, head->GetKey(), &theirOffice));
  const XPtr<XChPerson> theirPerson = named(target, targetScenario, u"Theirs");
  hold(target, vlx::DataObject(theirOffice.get()), theirPerson);
  XPtr<XChAuxLine> theirLine;
  ASSERT_TRUE(targetChart->CreateAuxLine(&theirLine) && theirLine);
  ASSERT_EQ(vlx::DataObject(theirLine.get())->GetKey(), lineId);
  XPtr<XChart> into;
  targetHierarchy->CreateChart(&into);
  XPtr<XChSubChart> main;
  ASSERT_TRUE(into && into->GetMainSubChart(&main) && main);
  const CRefs before = CRefs::Of(static_cast<XProject*>(target.get()));

  vlx::CBranchCopy copy(static_cast<XChPosition*>(main->GetTopBox()));
  {
    CAutoUpdate update(static_cast<XProject*>(target.get()));
    copy.CopyBranch(head, true, true);
  }
  auto* const copiedHead = dynamic_cast<vlx::CPosition*>(OnlyChild(main->GetTopBox()));
  ASSERT_TRUE(copiedHead);
  auto* const copiedSub = dynamic_cast<vlx::CPosition*>(OnlyChild(copiedHead));
  ASSERT_TRUE(copiedSub);
  for (vlx::CPosition* box : {copiedHead, copiedSub})
    for (LONG classId : {vlx::kPositionClass, vlx::kRecordClass, vlx::kOfficeClass})
      EXPECT_FALSE(before.Held(classId, box->GetKey())) << classId << " " << box->GetKey();
  XPtr<XChPerson> person;
  ASSERT_TRUE(vlx::PersonHolderOf(copiedHead)->GetPerson(&person) && person);
  auto* const copiedPerson = dynamic_cast<vlx::CDataTNamed*>(vlx::DataObject(person.get()));
  ASSERT_TRUE(copiedPerson);
  EXPECT_TRUE(copiedPerson->CDataTNamed::GetName() == CString(u"Ada"));
  EXPECT_FALSE(before.Held(vlx::kPersonClass, vlx::DataObject(person.get())->GetKey()));
  XPtr<XChPerson> stillTheirs;
  EXPECT_TRUE(dynamic_cast<XChOffice*>(theirOffice.get())->GetPerson(&stillTheirs) && stillTheirs == theirPerson);

  const CRefs after = CRefs::Of(static_cast<XProject*>(target.get()));
  EXPECT_EQ(after.Outside(target), std::vector<LONG>{});
  // Each copied office brings its one person, and no other person is left behind.
  EXPECT_EQ(after.objects.count(vlx::kPersonClass), before.objects.count(vlx::kPersonClass) + 2);
  const auto recordOf = [](vlx::CPosition* box) {
    XPtr<XChRecord> record;
    box->GetRecord(&record);
    return record;
  };
  std::vector<LONG> joining;
  for (auto [at, end] = after.objects.equal_range(vlx::kAuxLineFormatClass); at != end; ++at) {
    auto* format = dynamic_cast<vlx::CAuxFmt*>(at->second);
    const XPtr<XChRecord> start(format->Record(0)), finish(format->Record(1));
    if (start && start == recordOf(copiedHead) && finish == recordOf(copiedSub)) joining.push_back(format->GetKey());
    if (format->GetKey() == lineId) EXPECT_FALSE(format->Record(0) || format->Record(1));  // the target's own stays open
  }
  ASSERT_EQ(joining.size(), 1u);
  EXPECT_FALSE(before.Held(vlx::kAuxLineFormatClass, joining[0]));
  const CRefs copiedDrawings = CRefs::Of(into.get());
  const auto drawings = copiedDrawings.objects.equal_range(vlx::kDrawingClass);
  ASSERT_EQ(std::distance(drawings.first, drawings.second), 1);
  EXPECT_EQ(dynamic_cast<vlx::CDrawing*>(drawings.first->second)->Anchor(), static_cast<vlx::CDataUnknown*>(copiedHead));
  XPtr<XDataUnknown> copiedLine;
  EXPECT_TRUE(vlx::DataObject(into.get())->GetSubObject(vlx::kAuxLineClass, joining[0], &copiedLine) && copiedLine);
}

// A sub-chart copied into another project: its boxes take new ids and its drawing, copied once,
// stays bound to the copy.
TEST_F(PartialCopyAcrossProjectsTest, SubChartCopyTakesNewIdsAndBindsItsDrawingToTheCopy) {
  const XPtr<vlx::CPosition> head = Box(top);
  XPtr<XChSubChart> sourceMain, targetMain;
  XPtr<XChDrawing> drawing;
  ASSERT_TRUE(chart->GetMainSubChart(&sourceMain) && chart->CreateDrawing(&drawing, sourceMain, 0) != -1 && drawing);
  for (LONG made = -1; made < head->GetKey();) made = targetScenario->CreateOffice(nullptr);
  ASSERT_TRUE(targetChart->GetMainSubChart(&targetMain) && targetMain);
  const CRefs before = CRefs::Of(static_cast<XProject*>(target.get()));
  {
    CAutoUpdate update(static_cast<XProject*>(target.get()));
    vlx::CSubChartCopy(targetMain).CopySubChart(sourceMain);
  }
  XDataUnknown* const copied = OnlyChild(targetMain->GetTopBox());
  ASSERT_TRUE(copied);
  EXPECT_FALSE(before.Held(vlx::kPositionClass, copied->GetKey()));
  const CRefs copiedDrawings = CRefs::Of(targetChart.get());
  const auto drawings = copiedDrawings.objects.equal_range(vlx::kDrawingClass);
  ASSERT_EQ(std::distance(drawings.first, drawings.second), 1);
  EXPECT_EQ(dynamic_cast<vlx::CDrawing*>(drawings.first->second)->Anchor(), vlx::DataObject(targetMain.get()));
  EXPECT_EQ(CRefs::Of(static_cast<XProject*>(target.get())).Outside(target), std::vector<LONG>{});
}
