#include "ZTChart/host/ZTIFHolderFake.h"

#include <vector>

#include "ZTChart/boxlayout/ConvertLayout.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZTChart/text/OlderReports.h"
#include "platform/Sync.h"


namespace {

// What every holder of the process shares; the lock guards the count, the errors and the first
// start and the last shut-down.
struct SharedServices {
  CCriticalSection lock;
  int starts = 0;
  int errors = 0;  // 2: the rich-text service did not start; never cleared
};

constexpr int kRichTextFailed = 2;

SharedServices& Shared() {
  static SharedServices shared;
  return shared;
}

// The host's project entries that a stripped save leaves out: (id, index), -1 for no index.
const std::pair<int, int>* StrippedEntries(int& count) {
  static const auto entries = [] {
    std::vector<std::pair<int, int>> list;
    for (int index = 0; index < 12; ++index) list.emplace_back(1204, index);
    for (int id : {1156, 1175, 1217, 1017, 1016, 1135, 1230, 1242, 1222, 1215, 1146, 1211, 1153, 1218,
                   1162, 1158, 1167, 1225, 1226, 1227, 1228, 1192, 1159, 1231, 1154, 1171, 1213})
      list.emplace_back(id, -1);
    return list;
  }();
  count = static_cast<int>(entries.size());
  return entries.data();
}

}  // namespace

CZTIFHolderFake::CZTIFHolderFake(XIFHolder& host) : m_richText(GetHFTargetList()), m_host(host) {}

CZTIFHolderFake::CZTIFHolderFake(XIFHolder& host, XLocaleInfo& userLocale, XLocaleInfo& systemLocale)
    : m_richText(GetHFTargetList()), m_host(host), m_locale(userLocale, systemLocale) {}

// Qt's drawing needs no start of its own: the host's Qt application is the graphics library.
bool CZTIFHolderFake::Startup(void* module, bool flag) {
  SharedServices& shared = Shared();
  CSingleLock guard(shared.lock);
  if (shared.starts++ == 0 && !CRichTextImpl::Startup(module, flag)) shared.errors |= kRichTextFailed;
  return shared.errors == 0;
}

// An exit without its start is ignored, so that one extra call cannot end the services of others.
void CZTIFHolderFake::Shutdown() {
  CRichHelper::ReleaseRichEdit();
  SharedServices& shared = Shared();
  CSingleLock guard(shared.lock);
  if (shared.starts > 0 && --shared.starts == 0) CRichTextImpl::Shutdown();
}

COLORREF CZTIFHolderFake::GetURLLinkColor() { return m_locale.GetURLLinkColor(); }
COLORREF CZTIFHolderFake::GetURLLinkVisitedColor() { return m_locale.GetURLLinkVisitedColor(); }
bool CZTIFHolderFake::LocaleInfo(std::u16string& text, LCTYPE type) { return m_locale.LocaleInfo(text, type); }
void CZTIFHolderFake::FormatDate(std::u16string& text, double date, const WCHAR* format, XChDrawing* drawing) {
  m_locale.FormatDate(text, date, format, drawing);
}
void CZTIFHolderFake::FormatText(std::u16string& text, const WCHAR* value, int schema) {
  m_locale.FormatText(text, value, schema);
}
void CZTIFHolderFake::FormatName(std::u16string& text, const WCHAR* name, int code) {
  m_locale.FormatName(text, name, code);
}
void CZTIFHolderFake::FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) {
  m_locale.FormatMoney(text, value, style);
}
void CZTIFHolderFake::FormatAmount(std::u16string& text, double value, CAmountStyle* style) {
  m_locale.FormatAmount(text, value, style);
}
int CZTIFHolderFake::CompareNames(const WCHAR* a, const WCHAR* b) { return m_locale.CompareNames(a, b); }
EImgStgType CZTIFHolderFake::ParsePicture(const WCHAR* text, std::u16string& location) {
  return m_locale.ParsePicture(text, location);
}
bool CZTIFHolderFake::ParsePercent(const WCHAR* text, CY& value) { return m_locale.ParsePercent(text, value); }
bool CZTIFHolderFake::ParseAmount(const WCHAR* text, double& value, CAmountStyle* style) {
  return m_locale.ParseAmount(text, value, style);
}
bool CZTIFHolderFake::ParseMoney(const WCHAR* text, CY& value, CMoneyStyle* style) {
  return m_locale.ParseMoney(text, value, style);
}
bool CZTIFHolderFake::ParseDate(const WCHAR* text, double& date) { return m_locale.ParseDate(text, date); }
double CZTIFHolderFake::CurrentDate() { return m_locale.CurrentDate(); }
void CZTIFHolderFake::QueryLocaleText(std::u16string& text) { m_locale.QueryLocaleText(text); }

void CZTIFHolderFake::CurrentUser(CString& name, CString& mail) const {
  name.Empty();
  mail.Empty();
}

bool CZTIFHolderFake::UserChanged(const WCHAR*, const WCHAR*, const WCHAR*) { return true; }

bool CZTIFHolderFake::GetTemplatesPath(ETemplateType, CString& path, bool) {
  path.Empty();
  return false;
}

bool CZTIFHolderFake::IsReaderAborted() { return false; }

bool CZTIFHolderFake::ConvertBoxLayout(vlxls::ILSBoxLayout* old, vlxl6::ILSBoxLayout* root, bool toNew) {
  if (!old || !root) return false;
  if (toNew) ConvertLayout5to6(old, root);
  else ConvertLayout6to5(root, old);
  return true;
}

bool CZTIFHolderFake::ConvertReports(XProject* project, XVariant& block) {
  return ConvertOlderReports(project, block);
}

bool CZTIFHolderFake::ConvertReports(XProject* project, XVariant& block, expression::IFieldMap* map) {
  if (!project || !map) return false;
  WriteOlderReports(project, block, *map);
  return true;
}

int CZTIFHolderFake::GetKeyPairs(int kind, const std::pair<int, int>** pairs) {
  int count = 0;
  const std::pair<int, int>* list = kind == 1 ? StrippedEntries(count) : nullptr;
  if (pairs) *pairs = list;
  return count;
}

int CZTIFHolderFake::GetPreview(void* data, LONG& size, int& width, int& height, vlx::XObj* object) {
  return CZTChart::createPreview(data, size, width, height, object);
}

void CZTIFHolderFake::NotifySelectionChanged(ISelectionChange*, CZTView*) {}

CZTView* CZTIFHolderFake::GetActiveView() { return nullptr; }

void CZTIFHolderFake::NotifyWriting(bool) {}
