#include "controllers/BoxPropHelper.h"

#include <algorithm>

#include "VLZtxx/properties/XPropIds.h"
#include "Widgetry/XPropInfo.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/StyledObjList.h"
#include "document/ZTModel.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

// Members of the position layout that the sheet shows as not set whatever the selection holds.
constexpr LONG kUnsharedLayoutMembers = LONG(0xFFFFAACF);
// The kinds the chart's boxes supply when nothing is selected, in this order.
constexpr EXProperty kChartDefaultKinds[] = {XP_L6_POS, XP_POS_LAYOUT, XP_BOX, XP_BOX_SHADOW};
constexpr LONG kFieldValueMember = 0x2;

struct CDefaultsVisit {
  CStdPropList* list;
  EXProperty kind;
};

void AddDefaultOf(XChPosition* position, void* context) {
  auto* visit = static_cast<CDefaultsVisit*>(context);
  const LONG kind = position->GetKind();
  if (kind < 2 || kind > 4) return;
  XPtr<XProperty> property;
  if (XCreateProp(&property, visit->kind) && GetObjectProp(position, property.get())) visit->list->AddCopy(property.get());
}

}  // namespace

// ---- CBoxPropHelper::CFieldPropList ----

CBoxPropHelper::CFieldPropList::CFieldPropList(LONG schema) { m_count = XGetFieldPropIds(&m_kinds, schema); }

LONG CBoxPropHelper::CFieldPropList::getPropIds(const EXProperty*& ids) {
  ids = m_kinds;
  return m_count;
}

bool CBoxPropHelper::CFieldPropList::preAnalyze(XProperty* property) {
  if (!property || !hasPropId(property->GetPropId())) return false;
  // Of a field value only its text takes part.
  if (property->GetPropId() == XP_FIELD_VAL) {
    property->SetMembers(property->GetMembers() & kFieldValueMember);
    property->AllMembers &= kFieldValueMember;
  }
  AddCopy(property);
  return true;
}

void CBoxPropHelper::CFieldPropList::markAllChanged() {
  ForEach([this](XProperty* property) { changedKinds.insert(property->GetPropId()); });
}

// ---- CBoxPropHelper ----

CBoxPropHelper::CBoxPropHelper(CZentaraView* view, bool pictureMode)
    : m_view(view), m_pictureMode(pictureMode), m_propInfo(CXPropInfo::getGlobalPropInfo()) {
  if (m_propInfo) {
    std::unique_ptr<CStdPropList> common(m_propInfo->createStdPropList(nullptr, true, nullptr));
    if (common) common->ForEach([this](XProperty* property) { m_propList.Add(property); });
    m_savedAgent = m_propInfo->getPropAgent();
  }
  if (m_view) m_project = m_view->GetXProject();
  GatherSelection(true);
  TrimKinds();
  ChooseCaption();
  AddChartDefaults();
  if (XProperty* layout = m_propList.Find(XP_POS_LAYOUT))
    layout->SetMembers(layout->GetMembers() & kUnsharedLayoutMembers);
}

CBoxPropHelper::~CBoxPropHelper() { m_propList.ClearEvent(); }

void CBoxPropHelper::GatherSelection(bool withFields) {
  m_pictureCount = 0;
  m_pictureOwner.Release();
  m_picture.Release();
  m_pictureUseCount.clear();
  m_hasObjects = false;
  CZTSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  if (!selection) return;
  for (CZTElement* element : selection->GetSelectionList()) {
    switch (element->GetType()) {
      case eztBox:
        m_hasObjects = true;
        if (auto* box = dynamic_cast<CZTBox*>(element); box && withFields) {
          if (m_boxStep == EBoxStep::InitFieldLists) InitFieldLists(box);
          else AddBoxFields(box);
        } else if (box) {
          AddBoxPictures(box);
        }
        break;
      case eztField:
        if (auto* field = dynamic_cast<CZTField*>(element); field && withFields && field->IsPicture())
          AddFieldPicture(field->GetXField());
        break;
      case eztFreeObj:
        if (auto* freeBox = dynamic_cast<CZTFreeObjBox*>(element)) {
          m_hasObjects = m_hasFreeObjectBox = true;
          if (CZTModel::IsPictureDrawing(freeBox->GetXObj()))
            AddPicture(3, freeBox->GetXObj(), CZTModel::HeldPicture(freeBox->GetXObj()), -1);
        }
        break;
      case eztComment:
        m_hasObjects = true;
        break;
      default:
        break;
    }
  }
}

void CBoxPropHelper::InitFieldLists(CZTBox* box) {
  if (!box->GetXPosition() || !m_project) return;
  XPtr<XIterator> definitions;
  m_project->EnumFieldDefs(&definitions);
  XPtr<vlx::XObj> object;
  while (definitions && definitions->GetNext(&object)) {
    XPtr<XChFieldDef> definition(object.get());
    if (definition) m_fieldLists[definition->GetId()] = std::make_unique<CFieldPropList>(definition->GetSchema());
  }
  m_boxStep = EBoxStep::AddBoxFields;
  AddBoxFields(box);
}

void CBoxPropHelper::AddBoxFields(CZTBox* box) {
  XChPosition* position = box->GetXPosition();
  if (!position) return;
  for (auto& [id, list] : m_fieldLists) {
    XPtr<XChField> field;
    if (!position->GetField(id, &field) || !field) continue;
    const EXProperty* kinds = nullptr;
    for (LONG i = 0, count = list->getPropIds(kinds); i < count; ++i) {
      XPtr<XProperty> property;
      if (XCreateProp(&property, kinds[i]) && GetObjectProp(field.get(), property.get())) list->preAnalyze(property.get());
    }
  }
  AddBoxPictures(box);
}

void CBoxPropHelper::TrimKinds() {
  if (m_pictureMode) {
    m_propList.Remove(XP_TEXT);
    m_propList.Remove(XP_TEXT_SHADOW);
  } else if (!m_hasFreeObjectBox) {
    m_propList.Remove(XP_IMAGE);
    m_propList.Remove(XP_IMAGE_SHADOW);
  }
}

void CBoxPropHelper::ChooseCaption() {
  CZTSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  if (!m_hasObjects || !selection) return;
  const bool positions = selection->IsPositions(), legends = selection->IsLegend();
  const bool comments = selection->IsComments(), freeBoxes = selection->IsFreeBoxes();
  if (!positions && !legends)
    m_captionId = !comments ? IDS_FREE_OBJECT_PROPERTIES : !freeBoxes ? IDS_COMMENT_PROPERTIES : 0;
  else
    m_captionId = comments && !freeBoxes && !positions ? IDS_COMMENT_PROPERTIES : 0;
}

void CBoxPropHelper::AddChartDefaults() {
  XChart* chart = m_view ? m_view->GetXChart() : nullptr;
  if (m_hasObjects || m_pictureMode || !chart) return;
  for (EXProperty kind : kChartDefaultKinds) {
    if (m_propList.Find(kind)) continue;
    CDefaultsVisit visit{&m_propList, kind};
    chart->ForEachBox(&AddDefaultOf, &visit, BYTE(1), BYTE(0));
  }
}

CBoxPropHelper::CFieldPropList* CBoxPropHelper::FieldList(long fieldId) const {
  const auto found = m_fieldLists.find(fieldId);
  return found == m_fieldLists.end() ? nullptr : found->second.get();
}

void CBoxPropHelper::RunSheet(int page, UINT caption) {
  if (m_propInfo) m_propInfo->setPropAgent(nullptr);
  m_propList.SetEvent(this);
  DoXBoxPropSheetModal(&m_propList, m_view, page, caption, true, m_hasObjects, false, false);
  m_propList.ClearEvent();
  if (m_propInfo) m_propInfo->setPropAgent(m_savedAgent.get());
}

void CBoxPropHelper::RunBoxSheet(int page) { RunSheet(page, m_captionId); }

void CBoxPropHelper::RunPictureSheet() { RunSheet(0, IDS_PICTURE_PROPERTIES); }

// ---- the sheet's questions ----

int CBoxPropHelper::getPictureUseCount(long fieldId) {
  const auto found = m_pictureUseCount.find(fieldId);
  return found == m_pictureUseCount.end() ? 0 : found->second;
}

long CBoxPropHelper::getSelectedPicture(CImgCBData& data, bool& mixed) const {
  mixed = false;
  if (m_picture) {
    data.picture = m_picture;
    data.reserved = 0;
    data.ownerKind = m_pictureKind;
    data.fieldId = m_pictureFieldId;
    mixed = m_pictureKind == 3;
  }
  return m_mapFormulaPicture ? 2 : m_pictureCount;
}

bool CBoxPropHelper::getFieldProp(long fieldId, XProperty* property) {
  CFieldPropList* list = property ? FieldList(fieldId) : nullptr;
  XProperty* held = list ? list->Find(property->GetPropId()) : nullptr;
  return held && property->CopyFrom(*held);
}

void CBoxPropHelper::setFieldProp(long fieldId, XProperty* property) {
  CFieldPropList* list = property ? FieldList(fieldId) : nullptr;
  XProperty* held = list ? list->Find(property->GetPropId()) : nullptr;
  if (!held) return;
  // The members the field offers stay those the selection gave.
  const LONG offered = held->AllMembers;
  held->CopyFrom(*property);
  held->AllMembers = offered;
  held->SetMembers(property->GetMembers() & offered);
  list->changedKinds.insert(property->GetPropId());
}

bool CBoxPropHelper::enumFieldDefs(XIterator** out) {
  if (!out || !m_project) return false;
  m_project->EnumFieldDefs(out);
  return *out != nullptr;
}

int CBoxPropHelper::getSelectedBoxCount() {
  CZTSelection* selection = m_view ? m_view->GetSelection() : nullptr;
  if (!selection) return 0;
  const CZTElementList& elements = selection->GetSelectionList();
  return int(std::count_if(elements.begin(), elements.end(),
                           [](CZTElement* element) { return element->GetType() == eztBox; }));
}
