#include "copy/CBoxDsnTemplateBuilder.h"

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/copies/CPropCopier.h"
#include "project/CProject.h"
#include "project/TemplateBuilding.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"

namespace vlx {

using namespace templates;

namespace {

constexpr LONG kBoxTemplate = 1;
constexpr LONG kNoSourceBox = -5;
constexpr LONG kAssistant = 3;
constexpr DWORD kHiddenBoxFlag = 0x20;
constexpr DWORD kClearedSchemaBit = 0x10000;
constexpr LONG kTemplateOwner = 1;
constexpr LONG kWholeBox = -1;

}  // namespace

CBoxDsnTemplateBuilder::CBoxDsnTemplateBuilder(XIFHolder* holder) {
  XCreateProject(&m_template, holder, false, nullptr);
  if (auto* made = dynamic_cast<CProject*>(m_template.get())) made->SetOrigin(kTemplateFileType, kBoxTemplate);
}

LONG CBoxDsnTemplateBuilder::Build(XProject** out, XChPosition* source) {
  if (out) *out = nullptr;
  auto* made = dynamic_cast<CProject*>(m_template.get());
  if (!out || !made || !source) return kNoOut;
  m_source = source;
  m_level = -1;
  if (!IsOrdinaryBox(source->GetKind())) {
    if (XPtr<XChSubChart> subChart = SubChartOf(source); subChart) subChart->ForEachBox(&PickTopBox, this, true, true);
    if (m_level == -1) return kNoSourceBox;
  }
  made->BeginBulkUpdate();
  copyFieldDefs();
  copyBoxDesign();
  made->EndBulkUpdate();
  *out = m_template.get();
  (*out)->AddRef();
  m_template = XPtr<XProject>();
  return 0;
}

// The highest visible box, a non-assistant before an assistant of its level, else the first met.
void CBoxDsnTemplateBuilder::PickTopBox(XChPosition* box, void* builder) {
  auto& self = *static_cast<CBoxDsnTemplateBuilder*>(builder);
  if (!box || (box->GetFlags(0) & kHiddenBoxFlag)) return;
  const LONG level = vlxutils::GetPositionLevel(box);
  if (self.m_level == -1 || self.m_level > level) {
    self.m_source = box;
    self.m_level = level;
  } else if (self.m_level == level && self.m_source->GetKind() == kAssistant && box->GetKind() != kAssistant) {
    self.m_source = box;
  }
}

// The definitions the box's first content layout shows, under their own ids.
void CBoxDsnTemplateBuilder::copyFieldDefs() {
  XPtr<vlxl6::ILSBoxLayout> layout;
  if (!m_source->GetL6BoxLayout(&layout, 0) || !layout) return;
  XPtr<XIterator> shown;
  layout->EnumShownFieldDefs(&shown);
  XIterForEach(shown.get(), [this](XObj* item) {
    XChFieldDef* const source = item->QueryFieldDef();
    if (!source || m_template->CreateFieldDef(&m_fieldDef, source->GetId()) > kFailureAbove || !m_fieldDef) return;
    CPropCopier(this, this).fullcpy(m_fieldDef.get(), source);
    m_fieldDef = XPtr<XChFieldDef>();
  });
}

void CBoxDsnTemplateBuilder::copyBoxDesign() {
  XPtr<XChBoxDesign> design;
  m_template->CreateBoxDesign(&design, 0);
  XPtr<XIterator> lists;
  if (design) design->EnumDesignLists(&lists);
  XIterForEach(lists.get(), [this](XObj* item) {
    m_designList = XPtr<XChDesignList>(item);
    if (!m_designList) return;
    XPtr<XChField> field;
    const LONG id = m_designList->GetId();
    XObj* const source = id == kWholeBox ? static_cast<XObj*>(m_source.get())
                         : m_source->GetField(id, &field) ? static_cast<XObj*>(field.get()) : nullptr;
    if (source) CPropCopier(this, this).propcpy(m_designList.get(), source);
    m_designList = XPtr<XChDesignList>();
  });
}

bool CBoxDsnTemplateBuilder::hasPropId(EXProperty kind) { return kind != XP_FORMULA && kind != XP_FORMULA6; }

bool CBoxDsnTemplateBuilder::preAnalyze(XProperty* property) {
  if (!property) return false;
  if (m_fieldDef) writeFieldDef(property);
  else if (m_designList) writeDesignItem(property);
  return false;
}

void CBoxDsnTemplateBuilder::setOn(XObj* target, XProperty* property) {
  if (target) m_template->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property), target));
}

// A copied definition becomes the template's own: schema bit 16 cleared, owned as a template field.
void CBoxDsnTemplateBuilder::writeFieldDef(XProperty* property) {
  if (property->GetPropId() != XP_FIELD_DEF) return setOn(m_fieldDef.get(), property);
  XPtr<XProperty> own;
  if (!property->Duplicate(&own) || !own) return;
  auto& style = dynamic_cast<CFieldDefStyle&>(*own);
  style.schema = static_cast<EFieldSchema>(static_cast<DWORD>(style.schema) & ~kClearedSchemaBit);
  style.owner = static_cast<EFieldOwner>(kTemplateOwner);
  style.members |= CFieldDefStyle::M_OWNER;
  setOn(m_fieldDef.get(), own.get());
}

// Only the first content layout goes, copied into a layout of the template with the same field ids.
void CBoxDsnTemplateBuilder::writeDesignItem(XProperty* property) {
  XPtr<XProperty> written(property);
  if (property->GetPropId() == XP_L6_POS) {
    auto* layouts = dynamic_cast<CL6PosStyle*>(property);
    auto* first = layouts && (layouts->members & CL6PosStyle::M_LAYOUT) && layouts->layout
                      ? dynamic_cast<vlxl6::ILSBoxLayout*>(layouts->layout->QueryLayoutItem()) : nullptr;
    XPtr<vlxl6::ILSBoxLayout> copy;
    if (!first || !m_template->CreateL6Layout(&copy) || !copy || !first->CopyTo(copy.get(), this)) return;
    XPtr<XProperty> own;
    XCreateProp(&own, XP_L6_POS);
    auto& style = dynamic_cast<CL6PosStyle&>(*own);
    style.members = CL6PosStyle::M_LAYOUT;
    style.layout = XPtr<XObj>(static_cast<XObj*>(copy.get()));
    written = own;
  }
  XPtr<XChDesignItem> item;
  if (m_designList->GetOrCreateItem(&item, written->GetPropId(), written->GetMembers()) && item)
    setOn(item.get(), written.get());
}

}  // namespace vlx
