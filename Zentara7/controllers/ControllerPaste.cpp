// Text and pictures that other programs put on the clipboard become free objects of the chart.
#include "ImgKit/EImgType.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/CopyUtils.h"
#include "controllers/ZTController.h"
#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/CodePage.h"
#include "platform/gdi/MetafileHandles.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/WmfPlayer.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/IPUPicture.h"
#include "vlx/XData.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace {

constexpr int kTextKind = 3, kTextBoxKind = 4, kPictureKind = 6;
// Pictures kept as a link: to a file, to an address.
constexpr LONG kPictureFile = 1, kPictureAddress = 2;
constexpr double kTextBoxSide = 0.5, kTextBoxAtCursor = 1.0, kPictureCorner = 0.5, kPictureAtCursor = 0.1;
// The largest text or picture taken from the clipboard.
constexpr size_t kMaxPasted = size_t(64) << 20;

// Rich text as it is, else the Unicode text; empty when the data holds no text.
CString TextOf(const COleDataObject& data) {
  std::vector<BYTE> bytes;
  if (CChartAppImpl::m_cfRTF && data.GetData(CLIPFORMAT(CChartAppImpl::m_cfRTF), bytes, kMaxPasted) && !bytes.empty()) {
    CString rich;
    MultiByteToWide(std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), BYTE(0))), CP_ACP, rich);
    if (!rich.IsEmpty()) return rich;
  }
  if (!data.GetData(CF_UNICODETEXT, bytes, kMaxPasted)) return {};
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size() && (bytes[i] || bytes[i + 1]); i += 2) text += char16_t(bytes[i] | bytes[i + 1] << 8);
  return CString(text.c_str());
}

// A Windows metafile as the enhanced metafile its records make; false when any record is damaged,
// so that nothing of a cut-off metafile is kept.
bool EmfOfWmf(std::vector<BYTE>& bits) {
  Gdiplus::MetafileHeader header;
  std::vector<uint8_t> emf;
  if (!CMetafileInfo::Read(bits.data(), bits.size(), header) || !header.IsWmf() || !CWmfPlayer::ToEmf(bits, header, emf))
    return false;
  bits = std::move(emf);
  return true;
}

// The picture of the data: a bitmap (as PNG), else an enhanced metafile whose header holds, else
// a whole Windows metafile made an enhanced one; unknown without any.
EImgType PictureOf(const COleDataObject& data, std::vector<BYTE>& bits) {
  if (data.GetData(CF_DIB, bits, kMaxPasted) && !bits.empty()) return IMG_PNG;
  if (!data.GetData(CF_ENHMETAFILE, bits, kMaxPasted))
    return data.GetData(CF_METAFILEPICT, bits, kMaxPasted) && EmfOfWmf(bits) ? IMG_EMF : IMG_UNKNOWN;
  HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(bits.size()), bits.data());
  if (!metafile) return IMG_UNKNOWN;
  DeleteEnhMetaFile(metafile);
  return IMG_EMF;
}

// The drawing kind of a free object; -1 when it has none.
int DrawingKindOf(vlx::XObj* drawing) {
  const XPtr<XProperty> style = ReadProperty(drawing, XP_DRAWING);
  return style ? dynamic_cast<CDrawingStyle&>(*style).drawingType : -1;
}

// Free texts, text boxes, titles and headers take dropped text as their value.
bool TakesDroppedText(const CZTElement* element) {
  if (!element) return false;
  if (element->GetType() == eztTitle || element->GetType() == eztHeader) return true;
  const int kind = element->GetType() == eztFreeObj ? DrawingKindOf(element->GetXObj()) : -1;
  return kind == kTextKind || kind == kTextBoxKind;
}

// The value that holds a picture field's picture; null for any other field.
XPtr<XChFieldVal> PictureValueOf(CZTField* field) {
  XPtr<XChFieldVal> value;
  if (!field || !field->IsPicture() || !field->GetXField() || !field->GetXField()->GetFieldVal(&value)) value.Release();
  return value;
}

// A field the user's text may be written into: one with a value of its own, shown as text.
bool IsWritableField(XChFieldDef* definition) {
  const EFieldType type = definition->GetType();
  return definition->GetKind() != efoComputed && type >= eftText && type <= eftDate && type != eftPicture;
}

XPtr<XProperty> DrawingPlace(int kind, const CDRect& rect) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_DRAWING)) return property;
  auto* style = dynamic_cast<CDrawingStyle*>(property.get());
  style->drawingType = kind;
  style->rect = {rect.left, rect.top, rect.right, rect.bottom};
  property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP |
                       CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  return property;
}

// A new free object's properties: its kind and place, without shadow or border.
class CPastedObjectProps {
public:
  CPastedObjectProps(int kind, const CDRect& rect)
      : m_place(DrawingPlace(kind, rect)),
        m_shadow(MakeProperty(XP_BOX_SHADOW, CShadowStyle(CShadowStyle::M_STYLE))),
        m_border(MakeProperty(XP_BOX, CBoxStyle(CBoxStyle::M_STYLE))) {
    for (XProperty* property : {m_place.get(), m_shadow.get(), m_border.get()}) m_list.Add(property);
  }
  CXPropList* List() { return &m_list; }

private:
  XPtr<XProperty> m_place, m_shadow, m_border;
  CXPropList m_list;
};

}  // namespace

void CZTController::CenterRectInView(CDRect& rect) const {
  CZentaraView* view = GetView();
  if (!view) return;
  const CRect client = view->GetClientRect();
  CDPoint centre(client.CenterPoint().x, client.CenterPoint().y);
  view->DPtoABS(centre);
  rect.OffsetRect(centre.x - (rect.left + rect.right) / 2, centre.y - (rect.top + rect.bottom) / 2);
  rect.OffsetRect(rect.left < 0 ? -rect.left : 0, rect.top < 0 ? -rect.top : 0);
}

bool CZTController::PasteTextAsTextBox(const COleDataObject& data, bool atCursor) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  const CString text = TextOf(data);
  if (!m_model || !chart || !subChart || text.IsEmpty()) return false;
  CDRect place(0, 0, kTextBoxSide, kTextBoxSide);
  CPoint cursor;
  if (atCursor && GetCursorPos(&cursor)) {
    view->ScreenToClient(&cursor);
    CDPoint at(cursor.x, cursor.y);
    view->DPtoABS(at);
    place = CDRect(at.x, at.y, at.x + kTextBoxAtCursor, at.y + kTextBoxAtCursor);
  } else {
    CenterRectInView(place);
  }
  CZTViewUpdator update(view);
  view->ClearSelection(false, false);
  CZTTransaction step(m_model, ViewString(IDS_STEP_PASTE_TEXT_OBJECT));
  CPastedObjectProps properties(kTextBoxKind, place);
  vlx::XObj* drawing = m_model->InsertFloatingObject(properties.List(), subChart, 0, 0) ? m_model->GetLastInsertedObject() : nullptr;
  XVariant contents;
  contents.SetString(text.GetString());
  if (!drawing || !m_model->ChangeContents(contents, drawing, 3, 0) || !m_model->RefreshDrawing(drawing, chart)) {
    step.Rollback();
    return false;
  }
  step.End();
  SelectNewDrawing(false);
  return true;
}

bool CZTController::PastePictureAsObject(const COleDataObject& data, bool atCursor) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  const XPtr<vlxpu::IPUPicture> picture = PictureFromData(data);
  double width = 0, height = 0;
  if (!m_model || !chart || !subChart || !picture || !picture->GetNaturalSize(width, height) || width <= 0 || height <= 0)
    return false;
  CDPoint corner(kPictureCorner, kPictureCorner);
  CPoint cursor;
  if (atCursor && GetCursorPos(&cursor)) {
    view->ScreenToClient(&cursor);
    corner = CDPoint(cursor.x, cursor.y);
    view->DPtoABS(corner);
  }
  const double side = atCursor ? kPictureAtCursor : 1.0;
  CZTViewUpdator update(view);
  view->ClearSelection(false, false);
  CZTTransaction step(m_model, ViewString(IDS_STEP_PASTE_PICTURE));
  CPastedObjectProps properties(kPictureKind, CDRect(corner.x, corner.y, corner.x + side, corner.y + side));
  vlx::XObj* drawing = m_model->InsertFloatingObject(properties.List(), subChart, 0, 0) ? m_model->GetLastInsertedObject() : nullptr;
  XVariant contents;
  contents.SetObject(static_cast<vlx::XObj*>(picture.get()));
  CDRect size(corner.x, corner.y, corner.x + width, corner.y + height);
  if (IsSnapToGrid()) SnapRectToGrid(chart, size, view->GetGridNode(), true);
  if (!drawing || !m_model->ChangeContents(contents, drawing, 3, 0) ||
      !m_model->DoCommandOnObject(drawing, DrawingPlace(kPictureKind, size).get(), 6, 0) ||
      !m_model->RefreshDrawing(drawing, chart)) {
    step.Rollback();
    return false;
  }
  step.End();
  SelectNewDrawing(false);
  return true;
}

XPtr<vlxpu::IPUPicture> CZTController::PictureFromData(const COleDataObject& data) const {
  XProject* project = GetXProject();
  std::vector<BYTE> bits;
  const EImgType kind = PictureOf(data, bits);
  XPtr<vlxpu::IPUPicture> picture;
  if (!project || kind == IMG_UNKNOWN || !project->CreatePictureFromData(&picture, kind, DWORD(bits.size()), bits.data(), 0))
    picture.Release();
  return picture;
}

bool CZTController::DropPicture(const COleDataObject& data) {
  CZentaraView* view = GetView();
  CPoint at;
  CHitTestInfo hit;
  if (!view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CZTElement* element = HitTest(at, hit) ? hit.GetHitElement() : nullptr;
  CZTField* field = element && element->GetType() == eztBox && !IsMasterPageMode() ? GetFieldAt(at) : nullptr;
  const bool picture = element && element->GetType() == eztFreeObj && DrawingKindOf(element->GetXObj()) == kPictureKind;
  if (!picture && !field) return PastePictureAsObject(data, true);
  if ((field ? field : element) == GetDragState()) return false;
  // A picture field's linked picture dragged within the chart stays a link to the same file.
  CString path;
  LONG kind = 0;
  const bool linked = GetFieldPictureLink(dynamic_cast<CZTField*>(GetDragState()), path, kind);
  if (picture) return linked ? SetPictureFromLink(element->GetXObj(), path, kind) : SetPictureFromData(element->GetXObj(), data);
  if (!linked) return SetFieldPictureFromData(field, data);
  const XPtr<XChFieldVal> value = PictureValueOf(field);
  return value && SetPictureFromLink(value.get(), path, kind);
}

bool CZTController::SetPictureFromLink(vlx::XObj* holder, const CString& path, LONG kind) {
  XProject* project = GetXProject();
  XPtr<vlxpu::IPUPicture> picture;
  if (!m_model || !holder || !project || (kind != kPictureFile && kind != kPictureAddress) || path.IsEmpty() ||
      !project->CreatePictureFromFile(&picture, path, kind) || !picture)
    return false;
  XVariant contents;
  contents.SetObject(static_cast<vlx::XObj*>(picture.get()));
  return m_model->ChangeContents(contents, holder, 6, 0);
}

bool CZTController::GetFieldPictureLink(CZTField* field, CString& path, LONG& kind) {
  vlxpu::IPUPicture* picture = field && field->GetFieldType() == eftPicture ? field->GetPicture() : nullptr;
  auto* named = dynamic_cast<XObject*>(picture);
  if (!named || (picture->GetKind() != kPictureFile && picture->GetKind() != kPictureAddress)) return false;
  const CString source = named->GetName();
  if (source.IsEmpty()) return false;
  path = source;
  kind = picture->GetKind();
  return true;
}

bool CZTController::SetPictureFromData(vlx::XObj* holder, const COleDataObject& data) {
  const XPtr<vlxpu::IPUPicture> picture = PictureFromData(data);
  if (!m_model || !holder || !picture) return false;
  XVariant contents;
  contents.SetObject(static_cast<vlx::XObj*>(picture.get()));
  return m_model->ChangeContents(contents, holder, 6, 0);
}

bool CZTController::SetFieldPictureFromData(CZTField* field, const COleDataObject& data) {
  const XPtr<XChFieldVal> value = PictureValueOf(field);
  return value && SetPictureFromData(value.get(), data);
}

bool CZTController::DropText(const COleDataObject& data) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CZTField* field = HitBox(at) && !IsMasterPageMode() ? GetFieldAt(at) : nullptr;
  CHitTestInfo hit;
  CZTElement* element = field ? field : HitTest(at, hit) ? hit.GetHitElement() : nullptr;
  if (!field && !TakesDroppedText(element)) return PasteTextAsTextBox(data, true);
  CString text = TextOf(data);
  if (element == GetDragState() || text.IsEmpty()) return false;
  if (field) return SetFieldText(field, text);
  CopyUtils::ConvertFromRTF(text);
  XVariant value;
  value.SetString(text.GetString());
  return m_model && m_model->ChangeContents(value, element->GetXObj(), 6, 0);
}

bool CZTController::SetFieldText(CZTField* field, CString text) {
  XPtr<XChField> data(field ? field->GetXField() : nullptr);
  XPtr<XChFieldDef> definition;
  if (!m_model || IsMasterPageMode() || !data || field->IsFormula() || !data->GetFieldDef(&definition) || !definition ||
      !IsWritableField(definition.get()))
    return false;
  CopyUtils::ConvertFromRTF(text);
  XVariant value;
  value.SetString(text.GetString());
  return m_model->ChangeContents(value, data.get(), 6, 0);
}

