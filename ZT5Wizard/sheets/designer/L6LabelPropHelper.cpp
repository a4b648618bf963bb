#include "sheets/designer/L6LabelPropHelper.h"

#include <memory>

#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "platform/ResModule.h"
#include "sheets/designer/LayoutItemSelection.h"
#include "vlx/XChFieldDef.h"

namespace {

constexpr UINT IDS_FIELD_NAME = 4511;

LONG fieldIdOf(vlxl6::ILSItem* item) {
  XPtr<XChFieldDef> field;
  if (item && item->GetItemType() == designer::kFieldItem) item->GetFieldDef(&field);
  return field ? field->GetId() : -1;
}

XPtr<vlxpu::IPUPicture> ownPicture(vlxl6::ILSItem* item) {
  CL6ItemStyle style(CL6ItemStyle::M_ITEM_REF);
  if (!item || !item->GetStyle(&style)) return {};
  return XPtr<vlxpu::IPUPicture>(style.itemRef.get());
}

bool holdsImage(vlxpu::IPUPicture* picture) { return picture && picture->GetImage(); }

}  // namespace

CL6LabelPropHelper::CL6LabelPropHelper(ILabelPropPage* page, IXBoxPropHelper* outer, IXOptionsCreator* options)
    : m_page(page), m_outer(outer), m_options(options) {}

CXBasePropPage* CL6LabelPropHelper::createLabelPage() { return m_options ? m_options->createOptionsPage() : nullptr; }

int CL6LabelPropHelper::getPictureUseCount(long) { return 0; }

long CL6LabelPropHelper::getSelectedPicture(CImgCBData& data, bool& mixed) const {
  if (m_pictureItem) {
    data.picture = m_picture;
    data.reserved = 0;
    data.ownerKind = 4;
    data.fieldId = -1;
  }
  mixed = false;
  return m_pictureState;
}

bool CL6LabelPropHelper::doReplacePicture(CWnd* parent, CImgCBData* data) {
  if (data) return m_outer && m_outer->doReplacePicture(parent, data);
  if (!m_pictureItem || !m_outer) return false;
  const LONG field = fieldIdOf(m_pictureItem.get());
  if (field >= 0 && m_outer->getPictureUseCount(field) != 0) {
    XPtr<vlxpu::IPUPicture> picked;
    if (!m_outer->doReplaceFieldPicture(parent, field, std::addressof(picked))) return false;
    if (picked) m_picture = picked;
    return m_pictureChanged = true;
  }
  CImgCBData record;
  record.picture = m_picture;
  if (!m_outer->doReplacePicture(parent, &record)) return false;
  m_picture = record.picture;
  return m_pictureChanged = true;
}

bool CL6LabelPropHelper::getFieldProp(long fieldId, XProperty* property) {
  return m_outer && m_outer->getFieldProp(fieldId, property);
}

void CL6LabelPropHelper::setFieldProp(long fieldId, XProperty* property) {
  if (m_outer) m_outer->setFieldProp(fieldId, property);
}

bool CL6LabelPropHelper::enumFieldDefs(XIterator** out) { return m_outer && m_outer->enumFieldDefs(out); }

void CL6LabelPropHelper::SetEdgeBorder(int edge, const CBoxStyle* border, bool merge) {
  if (!border) return;
  const auto found = m_edges.find(edge);
  if (found == m_edges.end()) m_edges.emplace(edge, *border);
  else if (merge) found->second.Intersect(*border);
  else found->second = *border;
}

bool CL6LabelPropHelper::GetEdgeBorder(int edge, CBoxStyle* out) {
  const auto found = m_edges.find(edge);
  if (found == m_edges.end() || !out) return false;
  *out = found->second;
  return true;
}

void CL6LabelPropHelper::SetLabelText(const CString* text, bool replace) {
  if (!text) return;
  if (m_text.IsEmpty() || replace) m_text = *text;
  else AfxLoadString(IDS_FIELD_NAME, m_text);
}

bool CL6LabelPropHelper::GetLabelText(CString* out) {
  if (!out) return false;
  *out = m_text;
  return true;
}

void CL6LabelPropHelper::CollectPictureState(vlxl6::ILSItem* item) {
  if (!item) return;
  const LONG field = fieldIdOf(item);
  const int source = field >= 0 && m_outer ? m_outer->getPictureUseCount(field) : 0;
  if (source == 1 || field < 0) ++m_pictureState;
  else m_pictureState = source == 0 ? 1 : source;
  XPtr<XChFieldDef> definition;
  if (field >= 0) item->GetFieldDef(&definition);
  if (definition && definition->GetKind() == designer::kFormulaFieldKind) m_pictureState = 2;
  const auto pictureOf = [&]() {
    if (source != 0 && m_pictureState == 1 && m_outer) {
      CZtImageStyle unused;
      if (XPtr<vlxpu::IPUPicture> fromField = m_outer->getFieldPicture(field, unused)) return fromField;
    }
    return ownPicture(item);
  };
  if (!m_pictureItem) {
    m_pictureItem = XPtr<vlxl6::ILSItem>(item);
    m_picture = pictureOf();
    return;
  }
  XPtr<vlxpu::IPUPicture> later = pictureOf();
  if (!holdsImage(m_picture.get()) && holdsImage(later.get())) {
    m_pictureItem = XPtr<vlxl6::ILSItem>(item);
    m_picture = later;
  }
}

bool CL6LabelPropHelper::onApply(CStdPropList* list, EApplyMode mode) {
  m_applied = true;
  vlxl6::ILSItem* item = m_pictureItem.get();
  if (m_pictureChanged && item && designer::IsPictureField(item)) {
    const LONG field = fieldIdOf(item);
    if (m_outer) {
      if (m_outer->getPictureUseCount(field) == 0) m_outer->addFieldPicture(m_picture, field);
      m_outer->setFieldPicture(field, m_picture);
    }
    if (m_page) {
      m_page->applyFormat(list, EApplyMode(0));
      m_page->repaintCanvas();
    }
    return true;
  }
  if (m_pictureChanged && item && designer::IsStaticPicture(item)) {
    CL6ItemStyle picture(CL6ItemStyle::M_ITEM_REF);
    picture.itemRef = XPtr<vlx::XObj>(m_picture.get());
    item->SetStyle(&picture);
  }
  if (m_page) m_page->applyFormat(list, mode);
  return true;
}
