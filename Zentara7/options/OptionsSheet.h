#pragma once
// Tools > Options: the sheet of the program's options with its pages Preferences (start-up, the
// recent-file list and Office), New Projects (how a new project takes its look and its sub-chart
// arrows) and SMTP (the mail server, with a test mail). Each page reads the options when it first
// opens; OK stores the pages that were opened, Cancel stores nothing. Without an options object a
// page loads and stores nothing.
#include <memory>

#include "Widgetry/ColorPicker.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CZTOptions;
class XChartApp;

class COptionsMainPropPage : public CPropertyPage {
public:
  enum : UINT {
    IDD = 1076,
    IDC_OPEN_LAST = 1122,
    IDC_OPTIMIZE_LAYOUT = 1128,
    IDC_ADDIN_WORD = 1234,  // then Excel, PowerPoint, Visio
    IDC_MS_ORGCHART = 1285,
    IDC_FIXED_WIDTHS = 1283,
    IDC_NOTE = 1227,
    IDC_RECENT_COUNT = 1158,
  };
  explicit COptionsMainPropPage(CZTOptions* options);
  BOOL OnInitDialog() override;
  // The count a typed text stands for: 1 to 9.
  static int RecentCountOf(const CString& text);
  void Store();
  bool WasOpened() const { return m_opened; }

protected:
  void DoDataExchange(CDataExchange* dx) override;

public:
  // The typed count put right in the combo box, as the page is left.
  BOOL OnKillActive() override;

private:
  void NormaliseRecentCount();

  CZTOptions* m_options;
  bool m_opened = false;
  int m_openLast = 0, m_optimize = 0, m_orgChart = 0, m_fixedWidths = 0;
  int m_addins[4] = {};
  bool m_launchAnotherProcess = false;
  CString m_recentCount;
};

class COptionsNewChartPropPage : public CPropertyPage {
public:
  enum : UINT {
    IDD = 1077,
    IDC_DEFAULT = 1133,
    IDC_CURRENT = 1079,
    IDC_TEMPLATE = 1134,
    IDC_SELECT_LABEL = 1135,
    IDC_TEMPLATES = 1136,
    IDC_PREVIEW = 1138,
    IDC_ARROW_FIRST = 1269,  // to 1273
    IDC_USE_BOX_COLORS = 4689,
    IDC_FILL_COLOR = 4736,
    IDC_BORDER_COLOR = 4758,
    IDC_SHOW_LABEL = 4780,
    IDC_LABEL_TYPE = 4739,
    IDC_FONT = 4773,
    IDC_POS_LEFT = 4781,
    IDC_POS_RIGHT = 4782,
  };
  COptionsNewChartPropPage(CZTOptions* options, XChartApp* app);
  ~COptionsNewChartPropPage() override;
  BOOL OnInitDialog() override;
  void Store();
  // Puts back the label font the page found when it opened.
  void RestoreLabelStyle();
  bool WasOpened() const { return m_opened; }
  const CBitmap* GetPreview() const { return m_preview.get(); }
  CString GetTemplatePath() const;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdatePropertiesGroup();
  void UpdateLabelGroup();
  void UpdatePreview();
  void EditLabelFont();
  void EnablePickers(bool on);
  int ChosenProperties() const;

  CZTOptions* m_options;
  XChartApp* m_app;
  bool m_opened = false;
  CString m_folder;
  int m_arrowStyle = 0;
  int m_useBoxColors = 0, m_showLabel = 0, m_posRight = 0, m_labelType = -1;
  int m_properties = 0;
  CString m_templateName;
  COLORREF m_fillColor = 0xFFFFFF, m_borderColor = 0;
  CColorPicker m_fillPicker, m_borderPicker;
  std::unique_ptr<CBitmap> m_preview;
  XPtr<XProperty> m_labelBackup;
};

class COptionsSMTPPropPage : public CPropertyPage {
public:
  enum : UINT {
    IDD = 30736,
    IDC_NAME = 1287,
    IDC_ADDRESS = 1288,
    IDC_SERVER = 1289,
    IDC_PORT = 1290,
    IDC_RECIPIENTS = 1291,
    IDC_USER = 1025,
    IDC_PASSWORD = 1283,
    IDC_REMEMBER = 1294,
    IDC_TEST = 1295,
  };
  explicit COptionsSMTPPropPage(CZTOptions* options);
  BOOL OnInitDialog() override;
  // A port outside 1 to 65535 keeps the page open.
  BOOL OnKillActive() override;
  void Store();
  bool WasOpened() const { return m_opened; }
  // The test mail to the page's own address; the result of the hand-over.
  uint32_t SendTestMail();

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CZTOptions* m_options;
  bool m_opened = false;
  CString m_name, m_address, m_server, m_user, m_password, m_recipients;
  int m_port = 25, m_remember = 0;
};

class COptionsSheet : public CHelpPropertySheet {
public:
  static constexpr UINT IDS_CAPTION = 237;
  COptionsSheet(CZTOptions* options, XChartApp* app, CWnd* parent = nullptr);
  ~COptionsSheet() override;
  // After OK the opened pages have stored their values; the caller saves the options.
  INT_PTR DoModal() override;

  COptionsMainPropPage& MainPage() { return *m_main; }
  COptionsNewChartPropPage& NewChartPage() { return *m_newChart; }
  COptionsSMTPPropPage& SmtpPage() { return *m_smtp; }

private:
  std::unique_ptr<COptionsMainPropPage> m_main;
  std::unique_ptr<COptionsNewChartPropPage> m_newChart;
  std::unique_ptr<COptionsSMTPPropPage> m_smtp;
};
