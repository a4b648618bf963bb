// The pictures of the box sheet's selection: picture fields counted by their definition (only the
// first field of a definition keeps its picture here), and the one picture the selection's free
// pictures, or any owners in picture mode, show together. Replaced pictures go back on apply.
#include <algorithm>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/BoxPropHelper.h"
#include "controllers/ImgPropHelper.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"

namespace {

// The function code of a value-map formula: "map".
constexpr int32_t kMapFunction = 0x6D6170;
constexpr LONG kFormulaKind = 3;
// The picture style's members that a field's own style fills.
constexpr LONG kPictureStyleMembers = 0xFE;

XPtr<XChFieldDef> DefinitionOf(XChField* field) {
  XPtr<XChFieldDef> definition;
  if (field) field->GetFieldDef(&definition);
  return definition;
}

bool IsFormulaField(XChField* field) {
  const XPtr<XChFieldDef> definition = DefinitionOf(field);
  return definition && definition->GetKind() == kFormulaKind;
}

bool IsValueMapField(XChField* field) {
  const XPtr<XChFieldDef> definition = DefinitionOf(field);
  CFormula6 formula;
  return definition && definition->GetKind() == kFormulaKind && definition->GetFormula6(formula) &&
         formula.function == kMapFunction;
}

// The field's value holds its picture.
XPtr<vlxpu::IPUPicture> FieldPicture(XChField* field) {
  XPtr<XChFieldVal> value;
  if (!field || !field->GetFieldVal(&value) || !value) return {};
  return CZTModel::HeldPicture(static_cast<vlx::XObj*>(value.get()));
}

XVariant PictureValue(vlxpu::IPUPicture* picture) {
  XVariant value;
  value.SetObject(static_cast<vlx::XObj*>(picture));
  return value;
}

}  // namespace

void CBoxPropHelper::AddBoxPictures(CZTBox* box) {
  for (CZTLabel* at = box->GetFirstField(); at; at = box->GetNextLabelOrField(at, true, nullptr, nullptr, 0, true)) {
    auto* field = dynamic_cast<CZTField*>(at);
    if (field && field->IsPicture()) AddFieldPicture(field->GetXField());
  }
}

void CBoxPropHelper::AddFieldPicture(XChField* field) {
  if (field) AddPicture(1, field, FieldPicture(field), field->GetId());
}

std::pair<XPtr<XChField>, XPtr<vlxpu::IPUPicture>>* CBoxPropHelper::FieldPictureOf(long fieldId) {
  for (auto& entry : m_fieldPictures)
    if (entry.first && entry.first->GetId() == fieldId) return &entry;
  return nullptr;
}

void CBoxPropHelper::AddPicture(int kind, vlx::XObj* owner, const XPtr<vlxpu::IPUPicture>& picture, long fieldId) {
  auto* field = dynamic_cast<XChField*>(owner);
  if (field && !m_pictureMode) {
    const long id = field->GetId();
    const bool first = m_pictureUseCount.find(id) == m_pictureUseCount.end();
    ++m_pictureUseCount[id];
    const XPtr<vlxpu::IPUPicture> kept = first && !IsValueMapField(field) ? picture : XPtr<vlxpu::IPUPicture>();
    const auto same = std::find_if(m_fieldPictures.begin(), m_fieldPictures.end(),
                                   [field](const auto& entry) { return entry.first.get() == field; });
    if (same != m_fieldPictures.end()) same->second = kept;
    else m_fieldPictures.emplace_back(XPtr<XChField>(field), kept);
    return;
  }
  XPtr<XProperty> style;
  if (XCreateProp(&style, XP_IMAGE) && GetObjectProp(owner, style.get())) {
    XProperty* held = m_propList.Find(XP_IMAGE);
    if (m_pictureCount == 0 && held) held->CopyFrom(*style);
    else m_propList.Add(style.get());
  }
  if (!m_picture) {
    m_mapFormulaPicture = IsFormulaField(field);
    m_pictureOwner = XPtr<vlx::XObj>(owner);
    m_picture = picture;
    m_pictureFieldId = fieldId;
    m_pictureKind = kind;
  } else {
    m_pictureOwner.Release();
    if (!m_picture->GetImage() && picture && picture->GetImage()) m_picture = picture;
    if (m_pictureFieldId != fieldId) m_pictureFieldId = -1;
    if (m_pictureKind != kind) m_pictureKind = 3;
  }
  ++m_pictureCount;
}

XPtr<vlxpu::IPUPicture> CBoxPropHelper::getFieldPicture(long fieldId, CZtImageStyle& style) {
  auto* entry = FieldPictureOf(fieldId);
  if (!entry) return {};
  XPtr<XProperty> read;
  XCreateProp(&read, XP_IMAGE);
  read->SetMembers(kPictureStyleMembers);
  if (getFieldProp(fieldId, read.get()) || GetObjectProp(entry->first.get(), read.get()))
    style = dynamic_cast<CZtImageStyle&>(*read);
  return entry->second;
}

void CBoxPropHelper::setFieldPicture(long fieldId, XPtr<vlxpu::IPUPicture> picture) {
  if (!picture) return;
  m_picturesChanged = true;
  if (auto* entry = FieldPictureOf(fieldId)) entry->second = picture;
}

bool CBoxPropHelper::doReplaceFieldPicture(CWnd* parent, long fieldId, XPtr<vlxpu::IPUPicture>* picture) {
  CZTModel* model = m_view ? m_view->GetModel() : nullptr;
  auto* entry = model ? FieldPictureOf(fieldId) : nullptr;
  if (!entry) return false;
  CImgCBData record;
  record.picture = entry->second;
  record.ownerKind = 1;
  record.fieldId = fieldId;
  if (!RunReplacePictureDialog(model, parent, record)) return false;
  if (picture) *picture = record.picture;
  m_picturesChanged = true;
  return true;
}

bool CBoxPropHelper::doReplacePicture(CWnd* parent, CImgCBData* data) {
  CZTModel* model = m_view ? m_view->GetModel() : nullptr;
  if (!model) return false;
  if (data) return RunReplacePictureDialog(model, parent, *data);
  CImgCBData record;
  record.picture = m_picture;
  record.ownerKind = m_pictureKind;
  record.fieldId = m_pictureFieldId;
  if (!RunReplacePictureDialog(model, parent, record)) return false;
  m_picture = record.picture;
  m_picturesChanged = true;
  return true;
}

void CBoxPropHelper::addFieldPicture(XPtr<vlxpu::IPUPicture> picture, long fieldId) {
  CZTSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  if (!selection) return;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* position = element->GetType() == eztBox ? dynamic_cast<XChPosition*>(element->GetXObj()) : nullptr;
    XPtr<XIterator> fields;
    if (position) position->EnumFields(&fields);
    XPtr<vlx::XObj> object;
    while (fields && fields->GetNext(&object)) {
      XPtr<XChField> field(object.get());
      if (field && field->GetId() == fieldId) AddPicture(1, field.get(), picture, fieldId);
    }
  }
}

void CBoxPropHelper::ApplyPictures() {
  if (!m_picturesChanged) return;
  // Owners of different pictures share no picture to give back.
  if (m_pictureOwner) Send(CZTCommand(PictureValue(m_picture.get()), m_pictureOwner.get(), 0, 6));
  for (const auto& [field, picture] : m_fieldPictures) {
    if (!picture) continue;
    const XPtr<XChFieldDef> definition = DefinitionOf(field.get());
    CFieldDefStyle linked(CFieldDefStyle::M_HYPERLINKED);
    const bool hyperlinked = definition && definition->GetFieldDefStyle(linked) &&
                             (linked.flags & CFieldDefStyle::F_HYPERLINKED);
    if (auto* source = dynamic_cast<XObject*>(picture.get()); source && !hyperlinked) {
      CString name = source->GetName();
      if (name.IsEmpty())
        if (auto* named = dynamic_cast<XObject*>(field.get())) name = named->GetName();
      XPtr<XProperty> text;
      XCreateProp(&text, XP_FIELD_VAL);
      dynamic_cast<CFieldValStyle&>(*text).value.SetString(name.GetString());
      text->SetMembers(CFieldValStyle::M_VALUE);
      Send(CZTCommand(text.get(), static_cast<vlx::XObj*>(field.get()), 0, 6));
    }
    Send(CZTCommand(PictureValue(picture.get()), static_cast<vlx::XObj*>(field.get()), 0, 6));
  }
  m_picturesChanged = false;
}
