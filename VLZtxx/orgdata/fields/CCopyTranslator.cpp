#include "orgdata/fields/CCopyTranslator.h"

#include "VLZtsm/CExpression.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/CMapsTo6.h"
#include "vlx/XAction.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

// The kind and fields that carry the look of each shared record class.
struct RecordLook {
  LONG classId;
  EXProperty kind;
  LONG members;
};

constexpr RecordLook kLooks[] = {
    {kPictureUrlClass, XP_PICTURE_IMAGE, 0x1}, {kPictureFmtClass, XP_IMAGE, 0xE},   {kAmountFmtClass, XP_AMOUNT, 0x7F},
    {kMoneyFmtClass, XP_MONEY, 0x1FF},         {kFontFmtClass, XP_TEXT, 0x41},      {kTextFmtClass, XP_TEXT, 0x3BE},
    {kBckFmtClass, XP_BOX, CBoxStyle::M_BACKGROUND}, {kBoxFmtClass, XP_IMAGE, 0x70}, {kShadowFmtClass, XP_TEXT_SHADOW, 0x3F},
};

const RecordLook* LookOf(LONG classId) {
  for (const RecordLook& look : kLooks)
    if (look.classId == classId) return &look;
  return nullptr;
}

XProject* ProjectOfObject(XObj* object) {
  auto* chartObject = dynamic_cast<XObject*>(object);
  return chartObject ? chartObject->GetProject() : nullptr;
}

}  // namespace

XPtr<XObj> CCopyTranslator::Translate(XObj* source) {
  if (!source) return {};
  XPtr<XObj> found = match(source);
  if (!found) ++m_dropped;
  return found;
}

bool CCopyTranslator::TranslateValue(XVariant& value) {
  XObj* const object = value.GetObject();
  if (!object) return true;
  const XPtr<XObj> found = Translate(object);
  if (found) value.SetObject(found.get());
  return found != nullptr;
}

LONG CCopyTranslator::TranslateFormula(CFormula6& formula) {
  LONG dropped = 0;
  if ((formula.members & CFormula6::M_EXPRESSION) && formula.expression) {
    if (m_assigner) formula.expression = formula.expression->CopyTo(m_target, m_assigner);
    else dropped |= CFormula6::M_EXPRESSION, ++m_dropped;
  }
  if (formula.members & CFormula6::M_FUNCTION)
    for (auto& argument : formula.arguments)
      if (!TranslateValue(argument.second)) dropped |= CFormula6::M_FUNCTION;
  if (auto* map = dynamic_cast<CMapsTo6*>(formula.valueMap.get()); map && (formula.members & CFormula6::M_VALUE_MAP))
    formula.valueMap = XPtr<XValueMap>(map->TranslatedFor(m_target, *this).get());
  return dropped;
}

void CCopyTranslator::Made(CDataUnknown* source, CDataUnknown* made) {
  if (source && made) m_made[{source->GetClassId(), source->GetKey()}] = XPtr<CDataUnknown>(made);
}

bool CCopyTranslator::MadeId(LONG classId, LONG id, LONG& made) const {
  const auto found = m_made.find({classId, id});
  if (found == m_made.end()) return false;
  made = found->second->GetKey();
  return true;
}

XPtr<XObj> CCopyTranslator::match(XObj* source) {
  if (!m_target) return {};
  if (ProjectOfObject(source) == m_target) return XPtr<XObj>(source);
  if (XDataUnknown* const data = source->QueryData())
    if (const auto made = m_made.find({data->GetClassId(), data->GetKey()}); made != m_made.end())
      return XPtr<XObj>(static_cast<XObj*>(static_cast<XDataUnknown*>(made->second.get())));
  if (source->QueryFieldDef()) return fieldDefFor(source);
  if (dynamic_cast<XChConstant*>(source)) return constantFor(source);
  return recordFor(source);
}

XPtr<XObj> CCopyTranslator::fieldDefFor(XObj* source) {
  XPtr<XChFieldDef> found;
  const LONG id = m_assigner ? m_assigner->AssignField(source->QueryFieldDef()->GetId()) : -1;
  if (id < 0 || !m_target->GetFieldDef(id, &found) || !found) return {};
  return XPtr<XObj>(static_cast<XObj*>(found.get()));
}

XPtr<XObj> CCopyTranslator::constantFor(XObj* source) {
  auto* named = dynamic_cast<XObject*>(source);
  XPtr<XChConstant> found;
  if (named && named->HasName()) m_target->FindConstant(named->GetName().GetString(), nullptr, &found);
  return found ? XPtr<XObj>(static_cast<XObj*>(found.get())) : XPtr<XObj>();
}

XPtr<XObj> CCopyTranslator::recordFor(XObj* source) {
  XDataUnknown* const record = source->QueryData();
  const RecordLook* const look = record ? LookOf(record->GetClassId()) : nullptr;
  auto* factory = dynamic_cast<XDataFactory*>(m_target);
  auto* values = dynamic_cast<XObject*>(source);
  XPtr<XProperty> property;
  if (!look || !factory || !values || !XCreateProp(&property, look->kind)) return {};
  property->SetMembers(look->members);
  XVariant asked;
  asked.SetObject(property.get());
  if (!values->GetValue(&asked)) return {};
  XDataUnknown* const found = factory->GetCached(property.get(), look->classId);
  return found ? XPtr<XObj>(static_cast<XObj*>(found)) : XPtr<XObj>();
}

}  // namespace vlx
