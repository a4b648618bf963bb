#include "app/ZTOptions.h"

#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VLZtxx/files/SmtpSettingsText.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/view/CZTView.h"
#include "app/OfficeAddins.h"
#include "platform/ByteIO.h"
#include "platform/Registry.h"
#include "platform/Secret.h"
#include "platform/ui/InstanceBus.h"
#include "platform/ui/WinApp.h"

const UINT g_nOptionsChangedMsg = RegisterWindowMessage(CZTOptions::kOptionsChangedMessage);

namespace {

constexpr LONG kAllTextMembers = 0x3FF;
constexpr uint8_t kCentred = 30;

bool ReadFlag(const CWinApp& app, LPCWSTR entry, bool defaultValue) {
  return app.GetProfileInt(CZTOptions::kSection, entry, defaultValue ? 1 : 0) != 0;
}

int ReadInt(const CWinApp& app, LPCWSTR entry, int defaultValue) {
  return int(app.GetProfileInt(CZTOptions::kSection, entry, defaultValue));
}

// False when no value is stored.
bool ReadBinary(const CWinApp& app, LPCWSTR entry, std::vector<BYTE>& bytes) {
  BYTE* data = nullptr;
  UINT size = 0;
  if (!app.GetProfileBinary(CZTOptions::kSection, entry, &data, &size)) return false;
  const std::unique_ptr<BYTE[]> owned(data);
  bytes.assign(data, data + size);
  return true;
}

// The values of one save, written to the store in one change.
class COptionsWriter {
public:
  void Flag(LPCWSTR name, bool on) { Int(name, on ? 1 : 0); }
  void Int(LPCWSTR name, int value) {
    const DWORD number = DWORD(value);
    m_values.push_back({name, REG_DWORD, {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)}});
  }
  void Text(LPCWSTR name, const CString& text) {
    std::vector<BYTE> bytes;
    for (const WCHAR unit : text.str()) bytes.insert(bytes.end(), {BYTE(unit), BYTE(unit >> 8)});
    bytes.insert(bytes.end(), {0, 0});
    m_values.push_back({name, REG_SZ, std::move(bytes)});
  }
  void Binary(LPCWSTR name, const std::vector<BYTE>& bytes) { m_values.push_back({name, REG_BINARY, bytes}); }

  // Failed writes are not reported: the options stay in memory either way.
  void Commit(const CWinApp& app) const {
    const CString path = app.GetSectionPath(CZTOptions::kSection);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    RegSetValuesW(key, m_values);
    RegCloseKey(key);
  }

private:
  std::vector<CRegHive::Value> m_values;
};

std::vector<BYTE> LabelFontBytes(const CTextStyle& style) {
  CByteWriter out;
  out.U8(style.wordWrap);
  out.U32(style.color);
  out.I32(style.members);
  WriteLogFont(out, style.font);
  out.U32(style.align);
  out.I32(style.members);
  return out.Data();
}

// Field by field in stored order; the first field the data no longer holds ends the reading.
void ReadLabelFont(const std::vector<BYTE>& bytes, CTextStyle& style) {
  CByteReader in(bytes);
  uint32_t color = 0, align = 0;
  int32_t mask = 0;
  if (!in.U8(style.wordWrap) || !in.U32(color)) return;
  style.color = color;
  if (!in.I32(mask)) return;
  style.members = mask;
  if (!ReadLogFont(in, style.font) || !in.U32(align)) return;
  style.align = uint8_t(align);
  if (in.I32(mask)) style.members = mask;
}

void FillLabelDefaults(CTextStyle& style) {
  style.members = kAllTextMembers;
  style.SetFaceName(u"Verdana");
  style.font.lfHeight = -8;
  style.font.lfWidth = 0;
  style.font.lfWeight = 400;
  style.font.lfItalic = style.font.lfUnderline = style.font.lfStrikeOut = 0;
  style.font.lfCharSet = 1;
  style.color = 0;
  style.wordWrap = 0;
  style.align = kCentred;
}

}  // namespace

CZTOptions::CZTOptions() {
  m_smtp.m_port = 25;
  m_smtp.m_second = 100;
}

bool CZTOptions::Put(CString& field, const CString* text) {
  if (!text) return false;
  field = *text;
  return true;
}

bool CZTOptions::Get(const CString& field, CString* text) {
  if (!text) return false;
  *text = field;
  return true;
}

void CZTOptions::SetFlag(bool& field, bool on) {
  field = on;
  Save();
}

void CZTOptions::SetOptimizeLayoutMode(bool on) { SetFlag(m_bOptimizeLayoutMode, on); }
void CZTOptions::SetLocalResources(bool on) { SetFlag(m_bLocalResources, on); }

void CZTOptions::SetRecentListCount(int count) {
  m_nRecentListCount = count;
  Save();
  OnRecentListCountChanged();
}

void CZTOptions::SetCreatePersonsAutomatically(bool on, bool saveNow) {
  m_bCreatePersonsAutomatically = on;
  if (saveNow) Save();
}

void CZTOptions::SetOpenLastProject(bool on) { SetFlag(m_bPreventOpenDocument, !on); }
void CZTOptions::SetFieldDragDropInSelectMode(bool on) { SetFlag(m_bFieldDragDropInSelectMode, on); }
void CZTOptions::SetFieldDragDropInFieldsMode(bool on) { SetFlag(m_bFieldDragDropInFieldsMode, on); }
void CZTOptions::SetGoToSelectOnInsert(bool on) { SetFlag(m_bGoToSelectOnInsert, on); }
void CZTOptions::SetLaunchAnotherProcess(bool on) { SetFlag(m_bLaunchAnotherProcess, on); }

void CZTOptions::SetChartPropType(int type) {
  m_nChartPropType = type;
  Save();
}

void CZTOptions::SetTemplateName(LPCWSTR name) {
  if (!name || !*name) return;
  m_strTemplateName = name;
  Save();
}

void CZTOptions::SetArrowStyle(int style) {
  if (style == m_nArrowStyle) return;
  m_nArrowStyle = style;
  Save();
}

CTextStyle* CZTOptions::GetLabelStyle() const { return dynamic_cast<CTextStyle*>(m_pLabelFont.get()); }

void CZTOptions::ApplyOfficeIntegration() const { OfficeAddins::Apply(m_bAddin, m_bCntrlMSOrgChart); }

void CZTOptions::RefreshAddinSwitches() { m_bAddin = OfficeAddins::ReadSwitches(); }

void CZTOptions::Load() {
  const CWinApp* app = AfxGetApp();
  // After every start the switch is on, whatever was saved.
  m_bCreatePersonsAutomatically = true;
  if (!app) return;
  m_bPreventOpenDocument = ReadFlag(*app, u"PreventOpenDocument", true);
  m_bOptimizeLayoutMode = ReadFlag(*app, u"OptimizeLayoutMode", true);
  m_bPeersAndAbove = ReadFlag(*app, u"PeersAndAbove", false);
  m_bFieldDragDropInSelectMode = ReadFlag(*app, u"FieldDragDropInSelectMode", false);
  m_bFieldDragDropInFieldsMode = ReadFlag(*app, u"FieldDragDropInFieldsMode", true);
  m_nChartPropType = ReadInt(*app, u"ChartPropType", 0);
  m_strTemplateName = app->GetProfileString(kSection, u"TemplateName", u"");
  m_nRecentListCount = ReadInt(*app, u"RecentListCount", 4);
  if (m_nRecentListCount > kMaxRecentListCount) m_nRecentListCount = kMaxRecentListCount;
  m_bLocalResources = ReadFlag(*app, u"LocalResources", true);
  m_bGoToSelectOnInsert = ReadFlag(*app, u"GoToSelectOnInsert", true);
  m_bLaunchAnotherProcess = ReadFlag(*app, u"LaunchAnotherProcess", false);
  m_bZoomWheel = ReadFlag(*app, u"ZoomWheel", true);
  CZTView::SetZoomWheel(m_bZoomWheel);
  m_bSMTPLastState = ReadFlag(*app, u"SMTPLastState", false);
  LoadPeriod();
  OfficeAddins::ApplyFirstRunDefault(app, OfficeAddins::CurrentUserName());
  RefreshAddinSwitches();
  m_bCntrlMSOrgChart = ReadFlag(*app, u"CntrlMSOrgChart", true);
  m_bFixedWidths = ReadFlag(*app, u"FixedWidths", false);
  m_nArrowStyle = ReadInt(*app, u"ArrowStyle", 0);
  m_bUseBoxColor = ReadFlag(*app, u"UseBoxColor", true);
  m_clrArrowBorderColor = COLORREF(ReadInt(*app, u"ArrowBorderColor", int(kNoArrowColor)));
  m_clrArrowFillColor = COLORREF(ReadInt(*app, u"ArrowFillColor", int(kNoArrowColor)));
  LoadSmtpData();
  m_bAddLabel = ReadFlag(*app, u"AddLabel", false);
  m_bPosRight = ReadFlag(*app, u"PosRight", false);
  m_nLabelType = ReadInt(*app, u"LabelType", 0);
  LoadLabelFont();
}

void CZTOptions::LoadPeriod() {
  std::vector<BYTE> bytes;
  double days = 0.0;
  if (ReadBinary(*AfxGetApp(), u"RefreshObsolescensePeriod", bytes) && bytes.size() == 8) CByteReader(bytes).F64(days);
  m_dRefreshObsolescensePeriod = std::isfinite(days) && std::fabs(days) <= kMaxPeriodDays ? days : 0.0;
}

void CZTOptions::LoadSmtpData() {
  const CString text = AfxGetApp()->GetProfileString(kSection, u"SmtpData", u"");
  if (text.IsEmpty() || !nsPID::DecodeSmtpSettings(text, m_smtp)) return;
  // A password from an older store, kept readable there: written back sealed at once, but only
  // when it can be sealed, so that it is never lost.
  std::string sealed;
  if (m_smtp.HasPlainPassword() && m_smtp.m_rememberPassword && secret::Seal(ToUtf8(m_smtp.m_password.str()), sealed))
    WriteSmtpData();
}

void CZTOptions::LoadLabelFont() {
  m_pLabelFont.Release();
  if (!XCreateProp(&m_pLabelFont, XP_TEXT)) return;
  std::vector<BYTE> bytes;
  if (ReadBinary(*AfxGetApp(), u"LabelFont", bytes))
    ReadLabelFont(bytes, *GetLabelStyle());
  else
    FillLabelDefaults(*GetLabelStyle());
}

CString CZTOptions::EncodeSmtpData(const CSMTPSettingsStrings& settings) { return nsPID::EncodeSmtpSettings(settings); }

void CZTOptions::WriteSmtpData() const {
  COptionsWriter out;
  out.Text(u"SmtpData", EncodeSmtpData(m_smtp));
  out.Commit(*AfxGetApp());
}

void CZTOptions::Save() {
  const CWinApp* app = AfxGetApp();
  if (m_bBatch || !app) return;
  COptionsWriter out;
  out.Flag(u"PreventOpenDocument", m_bPreventOpenDocument);
  out.Flag(u"OptimizeLayoutMode", m_bOptimizeLayoutMode);
  out.Flag(u"CreatePersonsAutomatically", m_bCreatePersonsAutomatically);
  out.Flag(u"PeersAndAbove", m_bPeersAndAbove);
  out.Flag(u"FieldDragDropInSelectMode", m_bFieldDragDropInSelectMode);
  out.Flag(u"FieldDragDropInFieldsMode", m_bFieldDragDropInFieldsMode);
  out.Int(u"ChartPropType", m_nChartPropType);
  out.Text(u"TemplateName", m_strTemplateName);
  out.Int(u"RecentListCount", m_nRecentListCount);
  out.Flag(u"LocalResources", m_bLocalResources);
  out.Flag(u"GoToSelectOnInsert", m_bGoToSelectOnInsert);
  out.Flag(u"LaunchAnotherProcess", m_bLaunchAnotherProcess);
  CByteWriter period;
  period.F64(m_dRefreshObsolescensePeriod);
  out.Binary(u"RefreshObsolescensePeriod", period.Data());
  out.Flag(u"ZoomWheel", m_bZoomWheel);
  out.Flag(u"SMTPLastState", m_bSMTPLastState);
  out.Flag(u"CntrlMSOrgChart", m_bCntrlMSOrgChart);
  out.Flag(u"FixedWidths", m_bFixedWidths);
  out.Int(u"ArrowStyle", m_nArrowStyle);
  out.Flag(u"UseBoxColor", m_bUseBoxColor);
  out.Int(u"ArrowBorderColor", int(m_clrArrowBorderColor));
  out.Int(u"ArrowFillColor", int(m_clrArrowFillColor));
  out.Text(u"SmtpData", EncodeSmtpData(m_smtp));
  out.Flag(u"AddLabel", m_bAddLabel);
  out.Flag(u"PosRight", m_bPosRight);
  out.Int(u"LabelType", m_nLabelType);
  if (const CTextStyle* style = GetLabelStyle()) out.Binary(u"LabelFont", LabelFontBytes(*style));
  out.Commit(*app);
  NotifyOtherInstances();
}

void CZTOptions::NotifyOtherInstances() const {
  const DWORD self = DWORD(::getpid());
  for (const CBusWindow& window : CInstanceBus::FindWindows(kWindowProperty))
    if (window.processId != self) CInstanceBus::PostMessage(window, kOptionsChangedMessage);
}
