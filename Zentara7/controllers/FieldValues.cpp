#include "controllers/FieldValues.h"

#include <string>

#include "VLZtxx/records/CFieldValStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/CopyUtils.h"
#include "controllers/ZTController.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XLocaleInfo.h"

namespace {

bool ReadValue(vlx::XObj* object, XVariant& value) {
  auto* data = dynamic_cast<XObject*>(object);
  return data && data->GetValue(&value);
}

}  // namespace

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
  if (!model || !data || field->IsFormula()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_DELETE_FIELD));
  XVariant value;
  if (!ReadValue(data, value)) return false;
  if (!model->ChangeContents(XVariant(), data, 6, 0)) return false;
  if (!ReadProperty(data, XP_FIELD_VAL)) return true;
  CFieldValStyle emptied(CFieldValStyle::M_VALUE | CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
  emptied.value.SetString(u"");
  return model->DoCommandOnObject(data, MakeProperty(XP_FIELD_VAL, emptied).get(), 0, 0);
}
