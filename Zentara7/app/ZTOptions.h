#pragma once
// The main program's options: one object per process (a base of the application object), kept in
// the application's profile under "Options", one value per option. Setters store and save at once;
// a caller that changes several options sets m_bBatch, calls the setters, clears it and saves once.
//
// Save writes the whole set in one change of the store, so that another instance never reads half
// of it, and then tells the other running instances, which reload. The notice goes over the
// instance bus to the windows that carry the property "Zentara7", as the registered message
// "ZT_OPTIONSCHANGED" (g_nOptionsChangedMsg); the main frame answers it with Load.
//
// The label style's stored form carries the property's member mask and the style's set-field mask
// apart; here both are the one mask of the property, written twice and read in order.
#include <array>

#include "VLZtsm/SMTPSettingsStrings.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CTextStyle;

// "ZT_OPTIONSCHANGED", registered when the program loads.
extern const UINT g_nOptionsChangedMsg;

class CZTOptions {
public:
  static constexpr const WCHAR* kSection = u"Options";
  static constexpr const WCHAR* kWindowProperty = u"Zentara7";
  static constexpr const WCHAR* kOptionsChangedMessage = u"ZT_OPTIONSCHANGED";
  static constexpr COLORREF kNoArrowColor = 0xFF000000;
  static constexpr int kMaxRecentListCount = 9;
  // The widest time span a date-time span holds, in days.
  static constexpr double kMaxPeriodDays = 3615897.0;
  static constexpr size_t kLabelFontBytes = 109;
  enum EOfficeApp { Word = 0, Excel = 1, PowerPoint = 2, Visio = 3, OfficeAppCount = 4 };

  CZTOptions();
  virtual ~CZTOptions() = default;
  CZTOptions(const CZTOptions&) = delete;
  CZTOptions& operator=(const CZTOptions&) = delete;

  virtual void SetOptimizeLayoutMode(bool on);
  virtual void SetLocalResources(bool on);
  // Saves, then lets the application recreate its recent-file list.
  virtual void SetRecentListCount(int count);
  virtual void OnRecentListCountChanged() {}

  void Load();
  // Nothing while the batch flag is set.
  void Save();

  void SetCreatePersonsAutomatically(bool on, bool saveNow);
  void SetOpenLastProject(bool on);
  void SetFieldDragDropInSelectMode(bool on);
  void SetFieldDragDropInFieldsMode(bool on);
  void SetGoToSelectOnInsert(bool on);
  void SetLaunchAnotherProcess(bool on);
  void SetChartPropType(int type);
  // A null or empty name is ignored.
  void SetTemplateName(LPCWSTR name);
  void SetArrowStyle(int style);
  // Field drag and drop stays off for the chart view's controllers, whatever is stored.
  bool IsFieldDragDropInSelectMode() const { return false; }
  bool IsFieldDragDropInFieldsMode() const { return false; }

  // False, changing nothing, without a text object.
  bool SetSmtpSenderName(const CString* text) { return Put(m_smtp.m_senderName, text); }
  bool SetSmtpSenderAddress(const CString* text) { return Put(m_smtp.m_senderAddress, text); }
  bool SetSmtpServer(const CString* text) { return Put(m_smtp.m_server, text); }
  bool SetSmtpUserName(const CString* text) { return Put(m_smtp.m_userName, text); }
  bool SetSmtpPassword(const CString* text) { return Put(m_smtp.m_password, text); }
  bool GetSmtpSenderName(CString* text) const { return Get(m_smtp.m_senderName, text); }
  bool GetSmtpSenderAddress(CString* text) const { return Get(m_smtp.m_senderAddress, text); }
  bool GetSmtpServer(CString* text) const { return Get(m_smtp.m_server, text); }
  bool GetSmtpUserName(CString* text) const { return Get(m_smtp.m_userName, text); }
  bool GetSmtpPassword(CString* text) const { return Get(m_smtp.m_password, text); }
  int GetSmtpPort() const { return m_smtp.m_port; }
  // The most recipients one SMTP mail may carry; -1 unset.
  int GetSmtpRecipientLimit() const { return m_smtp.m_second; }
  // The text form of "SmtpData", which the publisher program reads too.
  static CString EncodeSmtpData(const CSMTPSettingsStrings& settings);

  // Writes the add-in switches and "CntrlMSOrgChart" to the store, and reads the switches back.
  void ApplyOfficeIntegration() const;
  void RefreshAddinSwitches();

  // The label's text style; null until a load made it.
  CTextStyle* GetLabelStyle() const;

  bool m_bCreatePersonsAutomatically = true;
  bool m_bPeersAndAbove = false;
  bool m_bPreventOpenDocument = true;
  bool m_bFieldDragDropInSelectMode = false;
  bool m_bFieldDragDropInFieldsMode = true;
  bool m_bOptimizeLayoutMode = true;
  bool m_bLocalResources = true;
  bool m_bGoToSelectOnInsert = true;
  bool m_bLaunchAnotherProcess = false;
  int m_nRecentListCount = 4;
  bool m_bZoomWheel = true;
  bool m_bSMTPLastState = false;
  double m_dRefreshObsolescensePeriod = 0.0;
  bool m_bCntrlMSOrgChart = true;
  bool m_bFixedWidths = false;
  int m_nChartPropType = 0;
  CString m_strTemplateName;
  int m_nArrowStyle = 0;
  bool m_bUseBoxColor = true;
  COLORREF m_clrArrowFillColor = kNoArrowColor;
  COLORREF m_clrArrowBorderColor = kNoArrowColor;
  bool m_bAddLabel = false;
  bool m_bPosRight = false;
  int m_nLabelType = 0;
  std::array<bool, OfficeAppCount> m_bAddin{true, true, true, true};
  CSMTPSettingsStrings m_smtp;
  XPtr<XProperty> m_pLabelFont;
  bool m_bBatch = false;

private:
  static bool Put(CString& field, const CString* text);
  static bool Get(const CString& field, CString* text);
  void SetFlag(bool& field, bool on);
  void LoadPeriod();
  void LoadSmtpData();
  void LoadLabelFont();
  void WriteSmtpData() const;
  void NotifyOtherInstances() const;
};
