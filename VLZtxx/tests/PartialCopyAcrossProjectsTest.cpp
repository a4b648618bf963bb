// A branch or a selection copied into another project: the shown fields are the target's
// assigned ones, format records are the target's of the same look, and nothing names an object
// of the source or an unrelated target object that happened to share its id.
#include <map>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "CopyFixtures.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/records/CTextStyle.h"
#include "copy/CBranchCopy.h"
#include "copy/CopyHelpers.h"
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
  // The boxes' records need offices under their ids in the target; a box of the target's own
  // shows its fields in the target's default font.
  for (LONG made = -1; made < box->GetKey();) made = targetScenario->CreateOffice(nullptr);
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
    XPtr<XDataUnknown> copied;
    ASSERT_TRUE(intoTop->GetSubObject(vlx::kPositionClass, box->GetKey(), &copied) && copied);
    EXPECT_EQ(CRefs::Of(ObjectOf(copied.get())).Outside(target), std::vector<LONG>{});
    EXPECT_EQ(FontOf(copied, sameId->GetId()), defaultFont);
    EXPECT_EQ(FontOf(copied, targetRegion->GetId()), assigned ? wantedFont : defaultFont);
    EXPECT_EQ(copy.DroppedCount(), assigned ? 0 : 1);  // the shown field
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
