// Copies into another project: what the copied properties and objects refer to is the target's
// own afterwards, through the field assigner or by its look, or it is left out and counted.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "charts/copies/CPropCopier.h"
#include "charts/copies/CopyHelpers.h"
#include "orgdata/fields/CCopyTranslator.h"
#include "VLZtxx/RefTranslator.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "orgdata/profiles/CProfileItem.h"
#include "tests/fixtures/CopyFixtures.h"
#include "tests/fixtures/FormulaFixture.h"
#include "vlx/XChReports.h"

using namespace projectfakes;
using copyfixtures::CMapped;
using formulafixture::Field;
using formulafixture::Of;
using vlx::CFieldDef;

namespace {

// The objects of other projects that an object, and everything below it, refers to.
class CForeign : public vlx::XAction {
public:
  static std::vector<std::string> Of(vlx::XObj* object) {
    CForeign walk(vlx::ProjectOf(object));
    walk.VisitChild(object);
    return walk.m_found;
  }
  void VisitRef(vlx::XObj* object) override {
    auto* data = dynamic_cast<XObject*>(object);
    XDataUnknown* record = object ? object->QueryData() : nullptr;
    if (data && record && data->GetProject() != m_project)
      m_found.push_back(std::to_string(m_at) + " -> " + std::to_string(record->GetClassId()) + ":" +
                        std::to_string(record->GetKey()));
  }
  void VisitChild(vlx::XObj* child) override {
    XDataUnknown* data = child ? child->QueryData() : nullptr;
    if (!data) return;
    const LONG outer = m_at;
    m_at = data->GetClassId();
    data->DoEnum(this);
    m_at = outer;
  }
  const DWORD* GetVersion() override { return &m_version; }

private:
  explicit CForeign(XProject* project) : m_project(project) {}
  XProject* m_project;
  LONG m_at = 0;
  std::vector<std::string> m_found;
  DWORD m_version = vlx::kCurrentFileVersion;
};

class CrossProjectCopyTest : public ::testing::Test {
protected:
  // "field = North" as the formula's condition.
  static void SetCondition(vlx::CProject* project, CFieldDef* formula, CFieldDef* field) {
    XVariant text;
    text.SetString(u"North");
    XPtr<CExpression> condition(new CExpression(
        new expression::CExprBinaryNode(new expression::CExprValueNode(static_cast<XChFieldDef*>(field)),
                                        new expression::CExprConstNode(text, false), expression::CExprBinaryNode::opEQ),
        nullptr));
    std::vector<BYTE> bytes{1};
    const std::vector<BYTE> saved = vlx::CExpressionOnDemand::Bytes(*condition, vlx::kCurrentFileVersion);
    bytes.insert(bytes.end(), saved.begin(), saved.end());
    CAutoUpdate update(static_cast<XProject*>(project));
    formula->SetValueById(CFieldDef::kConditionValue, bytes.data(), static_cast<LONG>(bytes.size()));
  }
  static std::vector<XChFieldDef*> ConditionFields(const CFormula6& formula) {
    std::vector<XChFieldDef*> fields;
    XPtr<XIterator> named;
    if (formula.expression) formula.expression->GetFieldDefs(&named);
    for (XPtr<vlx::XObj> next; named && named->GetNext(&next) && next;) fields.push_back(next->QueryFieldDef());
    return fields;
  }
  XPtr<XChProfileItem> ProfileItem(vlx::CProject* in, LONG fieldId) {
    XPtr<XChProfile> profile;
    XPtr<XChProfileItem> item;
    CAutoUpdate update(static_cast<XProject*>(in));
    in->CreateProfile(&profile);
    if (profile) profile->CreateProfileItem(&item, fieldId, nullptr);
    return item;
  }

  CHost sourceHost, targetHost;
  XPtr<vlx::CProject> source = NewProject(sourceHost), target = NewProject(targetHost);
};

}  // namespace

TEST_F(CrossProjectCopyTest, FormulaPropertiesTakeTheAssignedFieldsOrLeaveTheirParts) {
  auto region = Field(source.get(), efsGeneral), amount = Field(source.get(), efsNumber);
  auto total = Field(source.get(), efsNumber, efoComputed);
  formulafixture::SetFunction(source.get(), total.get(), ef6Sum, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(amount.get()))}});
  SetCondition(source.get(), total.get(), region.get());
  Field(target.get(), efsGeneral);  // the target's ids differ from the source's
  auto targetRegion = Field(target.get(), efsGeneral), targetAmount = Field(target.get(), efsNumber);
  CMapped assigner;
  assigner.ids = {{region->GetId(), targetRegion->GetId()}, {amount->GetId(), targetAmount->GetId()}};

  for (const bool assigned : {true, false}) {
    auto receiving = Field(target.get(), efsNumber, efoComputed);
    CPropCopier copier(nullptr, assigned ? &assigner : nullptr);
    {
      CAutoUpdate update(static_cast<XProject*>(target.get()));
      copier.propcpy(static_cast<XChFieldDef*>(receiving.get()), static_cast<XChFieldDef*>(total.get()));
    }
    CFormula6 copied;
    ASSERT_TRUE(receiving->GetFormula6(copied)) << assigned;
    EXPECT_TRUE(CForeign::Of(static_cast<XChFieldDef*>(receiving.get())).empty()) << assigned;
    if (assigned) {
      EXPECT_EQ(copied.function, ef6Sum);
      ASSERT_EQ(copied.arguments.size(), 1u);
      EXPECT_EQ(copied.arguments[0].second.GetObject(), static_cast<vlx::XObj*>(static_cast<XChFieldDef*>(targetAmount.get())));
      EXPECT_EQ(ConditionFields(copied), std::vector<XChFieldDef*>{targetRegion.get()});
      EXPECT_EQ(copier.DroppedCount(), 0);
    } else {
      EXPECT_NE(copied.function, ef6Sum);  // the function part stays the target's default
      EXPECT_TRUE(ConditionFields(copied).empty());
      EXPECT_EQ(copier.DroppedCount(), 2);  // the argument and the condition
    }
  }
}

TEST_F(CrossProjectCopyTest, AProfileIconShowsTheAssignedFieldOrNone) {
  auto shown = Field(source.get(), efsGeneral), icon = Field(source.get(), efsPicture);
  XPtr<XChProfileItem> from = ProfileItem(source.get(), shown->GetId());
  ASSERT_TRUE(from);
  {
    CAutoUpdate update(static_cast<XProject*>(source.get()));
    const LONG iconId = icon->GetId();
    dynamic_cast<vlx::CDataUnknown*>(from.get())->SetValueById(vlx::CProfileItem::kBeforeFieldIcon, &iconId, 0);
  }
  Field(target.get(), efsGeneral);
  auto targetShown = Field(target.get(), efsGeneral), targetIcon = Field(target.get(), efsPicture);
  CMapped assigner;
  assigner.ids = {{icon->GetId(), targetIcon->GetId()}};
  for (const bool assigned : {true, false}) {
    XPtr<XChProfileItem> to = ProfileItem(target.get(), targetShown->GetId());
    ASSERT_TRUE(to);
    CPropCopier copier(nullptr, assigned ? &assigner : nullptr);
    {
      CAutoUpdate update(static_cast<XProject*>(target.get()));
      copier.propcpy(to, from);
    }
    auto* item = dynamic_cast<vlx::CProfileItem*>(to.get());
    EXPECT_EQ(item->GetIcon(true), assigned ? static_cast<vlx::XObj*>(static_cast<XChFieldDef*>(targetIcon.get())) : nullptr);
    EXPECT_EQ(copier.DroppedCount(), assigned ? 0 : 1);
    EXPECT_TRUE(CForeign::Of(to).empty()) << assigned;
  }
}

TEST_F(CrossProjectCopyTest, TranslatorMatchesRecordsByLookFieldsByAssignerAndCountsTheRest) {
  auto field = Field(source.get(), efsGeneral);
  XPtr<XProperty> font;
  XCreateProp(&font, XP_TEXT);
  font->SetMembers(0x41);
  XDataUnknown* sourceFont = source->GetCached(font.get(), vlx::kFontFmtClass);
  XDataUnknown* targetFont = target->GetCached(font.get(), vlx::kFontFmtClass);
  ASSERT_TRUE(sourceFont && targetFont);
  auto own = Field(target.get(), efsGeneral);
  CMapped assigner;
  assigner.ids = {{field->GetId(), own->GetId()}};
  vlx::CCopyTranslator mapped(target.get(), &assigner), unmapped(target.get(), nullptr);
  const auto objectOf = [](XDataUnknown* data) { return dynamic_cast<vlx::XObj*>(data); };
  EXPECT_EQ(mapped.Translate(objectOf(sourceFont)).get(), objectOf(targetFont));
  EXPECT_EQ(mapped.Translate(static_cast<XChFieldDef*>(field.get())).get(), static_cast<vlx::XObj*>(static_cast<XChFieldDef*>(own.get())));
  EXPECT_EQ(unmapped.Translate(static_cast<XChFieldDef*>(field.get())).get(), nullptr);
  EXPECT_EQ(unmapped.Translate(static_cast<XChFieldDef*>(own.get())).get(), static_cast<vlx::XObj*>(static_cast<XChFieldDef*>(own.get())));
  EXPECT_EQ(mapped.Dropped(), 0);
  EXPECT_EQ(unmapped.Dropped(), 1);
}

TEST_F(CrossProjectCopyTest, WholeProjectCopyKeepsEveryReferenceInsideTheCopy) {
  // A formula that uses a field made after it, a condition, a picture field and a profile icon.
  auto total = Field(source.get(), efsNumber, efoComputed), region = Field(source.get(), efsGeneral);
  auto amount = Field(source.get(), efsNumber), picture = Field(source.get(), efsPicture);
  formulafixture::SetFunction(source.get(), total.get(), ef6Sum, ef6RangeSlf, {{0, Of(static_cast<XChFieldDef*>(amount.get()))}});
  SetCondition(source.get(), total.get(), region.get());
  XPtr<XChProfileItem> item = ProfileItem(source.get(), region->GetId());
  ASSERT_TRUE(item);
  {
    CAutoUpdate update(static_cast<XProject*>(source.get()));
    const LONG iconId = picture->GetId();
    dynamic_cast<vlx::CDataUnknown*>(item.get())->SetValueById(vlx::CProfileItem::kBeforeFieldIcon, &iconId, 0);
  }
  XPtr<XProject> copy;
  ASSERT_LE(XCopyProject(&copy, source), 9);
  ASSERT_TRUE(copy);
  EXPECT_EQ(CForeign::Of(static_cast<vlx::XObj*>(copy.get())), std::vector<std::string>{});
  XPtr<XChFieldDef> copiedTotal;
  ASSERT_TRUE(copy->GetFieldDef(total->GetId(), &copiedTotal) && copiedTotal);
  CFormula6 formula;
  ASSERT_TRUE(copiedTotal->GetFormula6(formula));
  ASSERT_EQ(formula.arguments.size(), 1u);
  auto* argument = formula.arguments[0].second.GetObject();
  ASSERT_TRUE(argument && argument->QueryFieldDef());
  EXPECT_EQ(argument->QueryFieldDef()->GetId(), amount->GetId());
  const std::vector<XChFieldDef*> fields = ConditionFields(formula);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->GetId(), region->GetId());
}
