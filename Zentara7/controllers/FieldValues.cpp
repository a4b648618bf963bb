#include "controllers/FieldValues.h"

#include <string>

#include "VLZtxx/records/CFieldValStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZtCommon/CopyUtils.h"
#include "controllers/ChartOleDropSource.h"
#include "controllers/ZTController.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XLocaleInfo.h"

namespace {

bool ReadValue(vlx::XObj* object, XVariant& value) {
  auto* data = dynamic_cast<XObject*>(object);
  return data && data->GetValue(&value);
}

// The value's text as shown, when the type has one to offer: an amount only for a number, money
// only for money; empty otherwise.
std::u16string OfferedText(XChField* data, const XVariant& value) {
  const EFieldType type = data->GetType();
  if ((type == eftAmount && value.Tag() != XVariant::kNumber) || (type == eftMoney && value.Tag() != XVariant::kMoney))
    return {};
  if (type == eftName && value.Tag() == XVariant::kText) return value.GetText();
  XPtr<XChFieldVal> held;
  XVariant text;
  if (!data->GetFieldVal(&held) || !GetFieldValDisplayValue(held.get(), text, false) || text.Tag() != XVariant::kText)
    return {};
  return text.GetText();
}

// Cursors of a dragged text and a dragged picture: refused, moved, copied.
constexpr UINT kTextRefused = 1045, kTextMoved = 1046, kTextCopied = 1047;
constexpr UINT kPictureRefused = 1042, kPictureMoved = 1043, kPictureCopied = 1044;

}  // namespace

bool IsReadOnlyField(const CZTField* field) { return !field || !field->GetXField() || field->IsFormula(); }

bool FieldToDataSource(COleDataSource* source, CZTField* field) {
  XChField* data = field ? field->GetXField() : nullptr;
  if (!source || !data) return false;
  const EFieldType type = data->GetType();
  if (type == eftPicture) {
    vlxpu::IPUPicture* picture = field->GetPicture();
    return picture && CopyUtils::CopyPicture(source, picture);
  }
  if (type < eftText || type > eftDate) return false;
  XVariant value;
  ReadValue(data, value);
  if (type == eftDate) {
    if (value.Tag() == XVariant::kDate) DateToDataSource(source, value.GetDouble());
    if (const std::u16string text = OfferedText(data, value); !text.empty()) CopyUtils::CopyText(source, text.c_str(), false);
    return true;
  }
  const std::u16string text = OfferedText(data, value);
  if (text.empty() || !CopyUtils::CopyText(source, text.c_str(), false)) return false;
  CTextStyle style;
  field->GetTextStyle(style);
  CString rich(text.c_str());
  CRichHelper::ConvertTextToRTF(rich, style);
  return CopyUtils::CopyText(source, rich.GetString(), true);
}

std::unique_ptr<COleDataSource> NewFieldDataSource(CZTField* field) {
  auto source = std::make_unique<COleDataSource>();
  if (!FieldToDataSource(source.get(), field)) source.reset();
  return source;
}

DROPEFFECT DragField(CZTField* field) {
  if (!field || IsFieldEmpty(field)) return DROPEFFECT_NONE;
  const std::unique_ptr<COleDataSource> source = NewFieldDataSource(field);
  if (!source) return DROPEFFECT_NONE;
  CFieldsOleDropSource feedback(field->GetFieldType());
  return source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &feedback);
}

bool DeleteMovedField(CZTController* controller, CZTField* field) {
  CZentaraView* view = controller ? controller->GetView() : nullptr;
  CPoint at;
  if (!view || !field || CChartOleDropSource::ChartViewUnderCursor() != view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  return controller->GetFieldAt(at) != field && DeleteFieldValue(controller, field);
}

UINT CFieldsOleDropSource::CursorOf(DROPEFFECT effect) const {
  const bool picture = m_fieldType == eftPicture;
  const bool text = m_fieldType >= eftText && m_fieldType <= eftDate && !picture;
  if (!picture && !text) return 0;
  switch (effect & ~DROPEFFECT_SCROLL) {
    case DROPEFFECT_NONE: return picture ? kPictureRefused : kTextRefused;
    case DROPEFFECT_COPY: return picture ? kPictureCopied : kTextCopied;
    case DROPEFFECT_MOVE: return picture ? kPictureMoved : kTextMoved;
    default: return 0;
  }
}

void CFieldsOleDropSource::GiveFeedback(DROPEFFECT effect) {
  if (const UINT cursor = CursorOf(effect)) CZTController::ShowToolCursor(cursor);
}

bool DateToDataSource(COleDataSource* source, double date) {
  if (!source) return false;
  XChartApp* app = AfxGetChartApp();
  if (XLocaleInfo* locale = app ? app->getLocaleInfo() : nullptr) {
    std::u16string text;
    locale->FormatDate(text, date, nullptr, nullptr);
    if (!text.empty()) CopyUtils::CopyText(source, text.c_str(), false);
  }
  if (!CChartAppImpl::m_cfDate) return false;
  source->CacheGlobalData(CChartAppImpl::m_cfDate, ChartPayload::WriteDate(date));
  return true;
}

bool IsFieldEmpty(CZTField* field) {
  XChField* data = field ? field->GetXField() : nullptr;
  if (!data) return true;
  if (field->IsPicture()) {
    vlxpu::IPUPicture* picture = field->GetPicture();
    return !picture || !picture->GetImage();
  }
  XPtr<XChFieldVal> value;
  XVariant text;
  return !data->GetFieldVal(&value) || !GetFieldValDisplayValue(value.get(), text, false) ||
         text.Tag() != XVariant::kText || std::u16string_view(text.GetText()).empty();
}

bool DeleteFieldValue(CZTController* controller, CZTField* field) {
  CZTModel* model = controller ? controller->GetModel() : nullptr;
  XChField* data = field ? field->GetXField() : nullptr;
  if (!model || IsReadOnlyField(field)) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_DELETE_FIELD));
  XVariant value;
  if (!ReadValue(data, value)) return false;
  if (!model->ChangeContents(XVariant(), data, 6, 0)) return false;
  if (!ReadProperty(data, XP_FIELD_VAL)) return true;
  CFieldValStyle emptied(CFieldValStyle::M_VALUE | CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
  emptied.value.SetString(u"");
  return model->DoCommandOnObject(data, MakeProperty(XP_FIELD_VAL, emptied).get(), 0, 0);
}
