#pragma once
// The library's own host services for programs without the application (command-line runs,
// publishers, previews): the locale service, user, backing and notice defaults. The
// application's holder builds on it. Start-up and shut-down of the library's shared services are
// counted per process: each initInstance is balanced by one exitInstance.
#include <string>

#include "ZTChart/ZTChartApi.h"
#include "VLZtxx/CLocaleService.h"
#include "ZTChart/richtext/RichTextImpl.h"
#include "vlx/XBacking.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XNotify.h"
#include "vlx/XUserInfo.h"

class ZTCHART_API CZTIFHolderFake : public XLocaleInfo, public XUserInfo, public XBacking, public XNotify {
public:
  // The locale service is configured with the user's and the system's locale (the fixed en-US
  // service when none is given); they must outlive the holder.
  explicit CZTIFHolderFake(XIFHolder& host);
  CZTIFHolderFake(XIFHolder& host, XLocaleInfo& userLocale, XLocaleInfo& systemLocale);

  // True when every shared service started, also for later calls after a failed first start.
  static bool Startup(void* module, bool flag);
  static void Shutdown();
  bool initInstance(void* module, bool flag) { return Startup(module, flag); }
  void exitInstance() { Shutdown(); }

  XIFHolder& GetHost() const { return m_host; }
  XRichText* GetRichText() { return &m_richText; }

  // Locale services: those of the configured locale service.
  COLORREF GetURLLinkColor() override;
  COLORREF GetURLLinkVisitedColor() override;
  bool LocaleInfo(std::u16string& text, LCTYPE type) override;
  void FormatDate(std::u16string& text, double date, const WCHAR* format, XChDrawing* drawing) override;
  void FormatText(std::u16string& text, const WCHAR* value, int schema) override;
  void FormatName(std::u16string& text, const WCHAR* name, int code) override;
  void FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) override;
  void FormatAmount(std::u16string& text, double value, CAmountStyle* style) override;
  int CompareNames(const WCHAR* a, const WCHAR* b) override;
  EImgStgType ParsePicture(const WCHAR* text, std::u16string& location) override;
  bool ParsePercent(const WCHAR* text, CY& value) override;
  bool ParseAmount(const WCHAR* text, double& value, CAmountStyle* style) override;
  bool ParseMoney(const WCHAR* text, CY& value, CMoneyStyle* style) override;
  bool ParseDate(const WCHAR* text, double& date) override;
  double CurrentDate() override;
  void QueryLocaleText(std::u16string& text) override;

  // User services: no user is known, and every author change is welcome.
  void CurrentUser(CString& name, CString& mail) const override;
  bool UserChanged(const WCHAR* previous, const WCHAR* name, const WCHAR* mail) override;

  // Backing services: a stand-alone holder (mode 2), no template folders (their samples stand on
  // white), loads run to their end, layouts convert with the library's converter, and the stripped
  // save leaves out the host's own project entries.
  int GetAppKind() override { return 2; }
  bool GetTemplatesPath(ETemplateType type, CString& path, bool create) override;
  bool IsAutoCreatePerson() const override { return true; }
  bool IsReaderAborted() override;
  bool ConvertBoxLayout(vlxls::ILSBoxLayout* old, vlxl6::ILSBoxLayout* root, bool toNew) override;
  int GetKeyPairs(int kind, const std::pair<int, int>** pairs) override;
  // Reports of older files, read from and written to their one block by the chart library.
  bool ConvertReports(XProject* project, XVariant& block) override;
  bool ConvertReports(XProject* project, XVariant& block, expression::IFieldMap* map) override;
  // Previews are drawn by the chart library.
  int GetPreview(void* data, LONG& size, int& width, int& height, vlx::XObj* object) override;

  // Notices go nowhere; there is no active view.
  void NotifySelectionChanged(ISelectionChange* change, CZTView* view) override;
  CZTView* GetActiveView() override;
  void NotifyWriting(bool done) override;

private:
  CRichTextImpl m_richText;
  XIFHolder& m_host;
  CLocaleService m_locale;
};
