#include "charts/designs/CPositionDesign.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/DesignDefaults.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kRefused = -4;
constexpr LONG kDesignKinds = 10;
constexpr LONG kLinkMembers = CTextStyle::M_ITALIC | CTextStyle::M_UNDERLINE | CTextStyle::M_COLOR;
constexpr COLORREF kLinkColour = 0xFF0000;
constexpr COLORREF kShadowGrey = 0x7F7F7F;
constexpr double kShadowOffset = 1.0 / 36.0;

// The top level of a chart starts as a white, framed box with a grey drop shadow.
void freshTopLook(XProperty& value) {
  if (auto* box = dynamic_cast<CBoxStyle*>(&value)) {
    box->shape = SHAPE_RECTANGLE;
    box->background.SetStyle(CBackground::STYLE_SIMPLE);
    box->background.color = CBackground::kWhite;
    box->style = BORDER_SINGLE;
    box->lineColor = 0;
    box->lineStyle = LINE_SOLID;
  } else if (auto* shadow = dynamic_cast<CShadowStyle*>(&value)) {
    shadow->style = SHADOW_DROP;
    shadow->offsetHorizontal = shadow->offsetVertical = kShadowOffset;
    shadow->direction = SHADOW_RIGHT_DOWN;
    shadow->shadowColor = kShadowGrey;
    shadow->hiliteColor = CBackground::kWhite;
  }
}

void setLinkLook(CTextStyle& text, bool linked) {
  text.font.lfItalic = linked ? 1 : 0;
  text.font.lfUnderline = linked ? 1 : 0;
  text.color = linked ? kLinkColour : 0;
}

CDesignItem* itemOf(CDesignList* list, LONG kind) {
  return list ? dynamic_cast<CDesignItem*>(list->Items().Find(kind)) : nullptr;
}

XPtr<XProperty> copyOf(CDesignItem* item) {
  XPtr<XProperty> copy;
  if (item && item->Held()) item->Held()->Duplicate(&copy);
  return copy;
}

XPtr<XProperty> defaultsOf(LONG kind, XProject* project) {
  XPtr<XProperty> value;
  if (XCreateProp(&value, EXProperty(kind))) FillDesignDefaults(value.get(), project);
  return value;
}

}  // namespace

bool CPositionDesign::GetValue(XVariant& value) {
  value.Reset();
  return false;
}

void CPositionDesign::SetValue(const XVariant&) {
  if (m_pFactory) m_pFactory->SetStatus(kRefused, false);
}

CDesignMap* CPositionDesign::sourceDesign() const {
  if (!m_pOwner) return nullptr;
  XPtr<XDataUnknown> found;
  if (m_key >= 0) m_pOwner->GetSubObject(kBoxDesignClass, SourceLevel(m_key), &found);
  else m_pOwner->GetSubObject(kDefaultsClass, kSubChartClass, &found);
  return dynamic_cast<CDesignMap*>(found.get());  // the chart keeps it alive
}

void CPositionDesign::Seed() {
  CBoxDesign::Seed();
  CDesignMap* source = sourceDesign();
  seedBoxList(source ? dynamic_cast<CDesignList*>(source->Lists().Find(-1)) : nullptr);
  if (m_key >= 0) {
    if (source) copyFieldLists(*source);
    return;
  }
  XPtr<XIterator> defs;
  if (XProject* project = Project()) project->EnumFieldDefs(&defs);
  XPtr<XObj> element;
  while (defs && defs->GetNext(&element))
    if (XPtr<XChFieldDef> def(element.get()); def) FillFieldList(def->GetId(), def->GetSchema());
}

XPtr<XProperty> CPositionDesign::boxValue(CDesignList* source, LONG kind) {
  CDesignItem* item = itemOf(source, kind);
  const bool topLook = m_key < 0 && (kind == XP_BOX || kind == XP_BOX_SHADOW);
  if (item && item->Held() && !topLook) return copyOf(item);
  XPtr<XProperty> value = defaultsOf(kind, Project());
  if (value && item && topLook) freshTopLook(*value);
  return value;
}

void CPositionDesign::seedBoxList(CDesignList* source) {
  CDesignList* own = ListOf(-1);
  const EXProperty* kinds = nullptr;
  const LONG count = XGetPositionPropIds(&kinds, kDesignKinds);
  for (LONG i = count - 1; own && i >= 0; --i) own->AddItem(kinds[i], boxValue(source, kinds[i]).get());
}

void CPositionDesign::copyFieldLists(CDesignMap& source) {
  for (const auto& [key, object] : source.Lists().Items()) {
    CDesignList* own = key == -1 ? nullptr : ListOf(key);
    auto* from = dynamic_cast<CDesignList*>(object);
    if (!own || !from) continue;
    for (const auto& [kind, item] : from->Items().Items())
      own->AddItem(kind, copyOf(dynamic_cast<CDesignItem*>(item)).get());
  }
}

namespace {

bool isLinked(XProject* project, LONG fieldId) {
  XPtr<XChFieldDef> def;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return project && project->GetFieldDef(fieldId, &def) && def->GetFieldDefStyle(style) &&
         (style.flags & CFieldDefStyle::F_HYPERLINKED) != 0;
}

CDesignList* categoryList(XDataFactory* factory, LONG category) {
  auto* project = factory ? dynamic_cast<CDataUnknown*>(factory->GetProjectObject()) : nullptr;
  XPtr<XDataUnknown> store;
  if (!project || !project->GetSubObject(kDefaultsClass, kProjectClass, &store)) return nullptr;
  auto* map = dynamic_cast<CDesignMap*>(store.get());
  return map ? dynamic_cast<CDesignList*>(map->Lists().Find(category)) : nullptr;
}

}  // namespace

void CPositionDesign::FillFieldList(LONG fieldId, LONG typeWord) {
  CDesignList* list = ListOf(fieldId);
  if (!list) return;
  CDesignList* category = categoryList(m_pFactory, (typeWord >> 8) & 0xFF);
  const EXProperty* kinds = nullptr;
  const LONG count = XGetFieldPropIds(&kinds, typeWord);
  for (LONG i = count - 1; i >= 0; --i) {
    if (list->Items().Find(kinds[i])) continue;
    XPtr<XProperty> value = copyOf(itemOf(category, kinds[i]));
    if (!value) value = defaultsOf(kinds[i], Project());
    if (auto* text = value ? dynamic_cast<CTextStyle*>(value.get()) : nullptr)
      setLinkLook(*text, isLinked(Project(), fieldId));
    list->AddItem(kinds[i], value.get());
  }
}

void CPositionDesign::FieldListAdded(XDataUnknown* made, CDesignList*) {
  XPtr<XChFieldDef> def(static_cast<XObj*>(made));
  if (def) FillFieldList(def->GetId(), def->GetSchema());
}

void CPositionDesign::OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) {
  XPtr<XChFieldDef> def(static_cast<XObj*>(fieldDef));
  if (def) FillFieldList(def->GetId(), newWord);
}

// The flag is about to flip: the text takes the look of the state it flips to.
void CPositionDesign::OnFieldOptionChanging(XDataUnknown* fieldDef) {
  XPtr<XChFieldDef> def(static_cast<XObj*>(fieldDef));
  CDesignItem* text = def ? itemOf(ListOf(def->GetId()), XP_TEXT) : nullptr;
  XPtr<XProperty> look;
  if (!text || !XCreateProp(&look, XP_TEXT)) return;
  auto& style = dynamic_cast<CTextStyle&>(*look);
  setLinkLook(style, !isLinked(Project(), def->GetId()));
  style.members = kLinkMembers;
  text->CallWriteProp(look.get());
}

}  // namespace vlx
