#include "sheets/designer/CellFormatPasses.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/boxlayout/AdjacentEdges.h"
#include "sheets/PropHelpers.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace designer {

namespace {

using Item = vlxl6::ILSItem;

constexpr LONG kBorderMembers = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;
// The label helper's option bits: the borders and the margin mode cannot be edited.
constexpr DWORD kRestrictedOptions = 0x1 | 0x2;

LONG fieldIdOfItem(Item* item) {
  XPtr<XChFieldDef> field;
  if (item) item->GetFieldDef(&field);
  return field ? field->GetId() : -1;
}

// The item's property of the kind, read through the item itself.
XPtr<XProperty> readOwn(Item* item, EXProperty kind) {
  XPtr<XProperty> property;
  auto* proped = dynamic_cast<XProped*>(item);
  if (!proped || !XCreateProp(&property, kind) || !proped->GetProp(0, property.get())) return {};
  return property;
}

// The field's stored property of the kind, from the sheet's field helper.
XPtr<XProperty> readField(IXFldPropHelper* fields, LONG fieldId, EXProperty kind) {
  XPtr<XProperty> property;
  if (!fields || fieldId < 0 || !XCreateProp(&property, kind) || !fields->getFieldProp(fieldId, property.get())) return {};
  return property;
}

void collectCommon(Item* item, CStdPropList& list, IXLabelPropHelper* labels, bool subBoxLayout) {
  XPtr<XProperty> box = readOwn(item, XP_BOX);
  if (labels && CellOf(item)) {
    CCellPos pos;
    const bool restricted = (PositionOf(item, pos) && pos.column < 0) || subBoxLayout;
    // Borders live on the edges: the box records keep them only for a single item.
    if (auto* held = dynamic_cast<CBoxStyle*>(list.Find(XP_BOX))) held->members &= ~kBorderMembers;
    auto* own = dynamic_cast<CBoxStyle*>(box.get());
    if (own && (restricted || list.Find(XP_BOX))) own->members &= ~kBorderMembers;
    labels->SetBorderMode((ItemFlags(item) & kOwnBordersFlag) ? 2 : 1, true);
    if (restricted) labels->SetOptionBits(kRestrictedOptions, true);
    const CString text = CaptionOf(item);
    labels->SetLabelText(&text, false);
    for (int edge = EDGE_LEFT; edge <= EDGE_BOTTOM; ++edge) {
      // An edge without a border reads as the one record the border control clears edges to.
      CBoxStyle border(kBorderMembers);
      if (!item->GetEdgeStyle(edge, border) || ((border.members & CBoxStyle::M_STYLE) && border.style == BORDER_NONE)) {
        border = CBoxStyle(CBoxStyle::M_STYLE);
        border.style = BORDER_NONE;
      }
      labels->SetEdgeBorder(edge, &border, true);
    }
  }
  if (box) list.Add(box.get());
}

void addAll(CStdPropList& list, std::initializer_list<XPtr<XProperty>> properties) {
  for (const XPtr<XProperty>& property : properties)
    if (property) list.Add(property.get());
}

// A picture's look, or a text's, to the item or its field.
void writeLook(Item* item, CStdPropList& list, IXFldPropHelper* fields, bool picture) {
  const EXProperty look = picture ? XP_IMAGE : XP_TEXT, shadow = picture ? XP_IMAGE_SHADOW : XP_TEXT_SHADOW;
  if (item->GetItemType() == kFieldItem) {
    for (EXProperty kind : {look, shadow})
      if (XProperty* property = list.Find(kind); property && fields) fields->setFieldProp(fieldIdOfItem(item), property);
    return;
  }
  if (auto* image = dynamic_cast<CZtImageStyle*>(list.Find(XP_IMAGE)); image && picture) item->SetImageStyle(*image);
  if (auto* shade = dynamic_cast<CShadowStyle*>(list.Find(XP_IMAGE_SHADOW)); shade && picture) item->SetPictureShadow(*shade);
  if (auto* text = dynamic_cast<CTextStyle*>(list.Find(XP_TEXT)); text && !picture) item->SetStyle(text);
  if (auto* shade = dynamic_cast<CShadowStyle*>(list.Find(XP_TEXT_SHADOW)); shade && !picture) item->SetStyle(shade);
}

void writeCommon(Item* item, CStdPropList& list, IXLabelPropHelper* labels) {
  auto* box = dynamic_cast<CBoxStyle*>(list.Find(XP_BOX));
  if (box && (box->members & CBoxStyle::M_BACKGROUND)) item->SetBackground(*box);
  if (!labels) return;
  const DWORD mode = labels->GetBorderMode();
  if (mode == 1 || mode == 2) {
    CL6ItemStyle own(CL6ItemStyle::M_FLAG16);
    own.itemFlags = mode == 2 ? kOwnBordersFlag : 0;
    item->SetStyle(&own);
  }
  for (int edge = EDGE_LEFT; edge <= EDGE_BOTTOM; ++edge) {
    CBoxStyle border;
    if (!labels->GetEdgeBorder(edge, &border)) border = CBoxStyle();
    item->SetEdgeStyle(edge, border);
    setAdjacentEdge(item, EBoxEdge(edge));
  }
}

}  // namespace

void CollectCellFormat(const std::vector<XPtr<Item>>& items, CStdPropList& list, bool subBoxLayout,
                       const PictureCollector& pictures) {
  auto* labels = dynamic_cast<IXLabelPropHelper*>(list.GetEvent());
  auto* fields = dynamic_cast<IXFldPropHelper*>(list.GetEvent());
  for (const XPtr<Item>& held : items) {
    Item* item = held.get();
    if (!item || IsPlaceholder(item)) continue;
    const LONG kind = item->GetItemType();
    if (kind != kStaticItem && kind != kFieldItem) continue;
    collectCommon(item, list, labels, subBoxLayout);
    const bool picture = kind == kStaticItem ? IsStaticPicture(item) : IsPictureField(item);
    const EXProperty look = picture ? XP_IMAGE : XP_TEXT, shadow = picture ? XP_IMAGE_SHADOW : XP_TEXT_SHADOW;
    if (kind == kStaticItem) addAll(list, {readOwn(item, look), readOwn(item, shadow)});
    else addAll(list, {readField(fields, fieldIdOfItem(item), look), readField(fields, fieldIdOfItem(item), shadow)});
    if (picture && pictures) pictures(item);
  }
}

void WriteCellFormat(const std::vector<XPtr<Item>>& items, CStdPropList& list) {
  auto* labels = dynamic_cast<IXLabelPropHelper*>(list.GetEvent());
  auto* fields = dynamic_cast<IXFldPropHelper*>(list.GetEvent());
  for (const XPtr<Item>& held : items) {
    Item* item = held.get();
    if (!item || IsPlaceholder(item)) continue;
    const LONG kind = item->GetItemType();
    if (kind != kStaticItem && kind != kFieldItem) continue;
    writeLook(item, list, fields, kind == kStaticItem ? IsStaticPicture(item) : IsPictureField(item));
    writeCommon(item, list, labels);
  }
}

}  // namespace designer
