#include "import/connection/CSQLWizardData.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "DBAdapters/DefinitionFile.h"
#include "ZTDatabase/SQLServerConnect.h"
#include "platform/OleDb.h"
#include "platform/Secret.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

CString SealedLogon(const CString& password) {
  std::string sealed;
  return secret::Seal(ToUtf8(password.str()), sealed) ? FromUtf8(sealed) : CString();
}

}  // namespace

CSQLWizardData::CSQLWizardData() { InitFolders(u""); }

CSQLWizardData::~CSQLWizardData() { Disconnect(); }

CString CSQLWizardData::BuildDefaultQuery(const CString& table) {
  CString name = table;
  name.Replace(u"]", u"]]");
  return u"SELECT * FROM [" + name + u"]";
}

bool CSQLWizardData::LoadColumns() {
  m_arrColumns.clear();
  if (m_pServerConnection) m_pServerConnection->GetColumnNames(m_strTable, m_arrColumns);
  return true;
}

bool CSQLWizardData::FillPreview(CListCtrl& list, int limit) {
  list.DeleteAllItems();
  while (list.GetColumnCount() > 0) list.DeleteColumn(0);
  CTablePreview preview;
  if (!m_pServerConnection || !m_pServerConnection->FillTablePreview(&preview, m_strTable, m_strTableType, limit))
    return false;
  for (const CString& column : preview.columns) list.InsertColumn(list.GetColumnCount(), column.GetString());
  for (size_t row = 0; row < preview.rows.size(); ++row) {
    const std::vector<CString>& cells = preview.rows[row];
    list.InsertItem(int(row), cells.empty() ? u"" : cells[0].GetString());
    for (size_t cell = 1; cell < cells.size(); ++cell) list.SetItemText(int(row), int(cell), cells[cell].GetString());
  }
  for (int column = 0; column < list.GetColumnCount(); ++column) list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  return true;
}

bool CSQLWizardData::ConnectSqlServer(bool windowsAuthentication) {
  m_bOleDb = false;
  m_pServerConnection = g_fnCreateISQLServerConnect(m_strServer.GetString(), m_strUser.GetString(),
                                                    m_strPassword.GetString(), windowsAuthentication);
  return m_pServerConnection != nullptr;
}

bool CSQLWizardData::ConnectOleDb() {
  m_bOleDb = true;
  m_pServerConnection = g_fnCreateIOLEDBConnect(m_strServer.GetString(), m_strUser.GetString(), m_strPassword.GetString());
  return m_pServerConnection != nullptr;
}

void CSQLWizardData::Disconnect() {
  if (m_pServerConnection) m_pServerConnection->Release();
  m_pServerConnection = nullptr;
}

bool CSQLWizardData::SaveConnectionFile(CString& path, bool askOverwrite) {
  namespace fs = std::filesystem;
  for (;;) {
    if (StripFileName(path).IsEmpty()) {
      AfxMessageBox(u"Select correct folder please", MB_OK | MB_ICONERROR);
      if (!BrowseSaveFile(path)) return false;
      continue;
    }
    SetQueryFolder(StripFileName(path));
    dbadapter::CIniFile file;
    auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
    CString password = m_strPassword;
    if (m_bOleDb) {
      // The user's text as one line, split at its first "="; a password in it is kept only sealed
      // with the login, never in the text.
      CString typed;
      const CString text = OleDbWithoutPassword(m_strServer, typed);
      if (password.IsEmpty()) password = typed;
      const int equals = text.Find(u'=');
      if (!text.IsEmpty())
        connect->Append(equals < 0 ? dbadapter::CIniParameter{text, {}}
                                   : dbadapter::CIniParameter{text.Left(equals), text.Mid(equals + 1)});
      const CString database = m_pServerConnection ? m_pServerConnection->GetDatabase() : CString();
      if (!database.IsEmpty()) {
        auto info = std::make_unique<dbadapter::CIniSection>(u"SECTION_INFO");
        info->Append({u"Default Catalog", database});
        file.SetSection(std::move(info));
      }
    } else {
      connect->Append({u"Provider", u"SQLOLEDB"});
      if (!m_strServer.IsEmpty()) connect->Append({u"Data Source", m_strServer});
      const bool trusted = m_pServerConnection && m_pServerConnection->IsTrustedConnection();
      connect->Append({u"Trusted_Connection", trusted ? u"yes" : u"no"});
      if (!m_strCatalog.IsEmpty()) connect->Append({u"Initial Catalog", m_strCatalog});
    }
    if (!m_bAskLogin) {
      if (!m_strUser.IsEmpty()) connect->Append({u"User ID", m_strUser});
      if (!password.IsEmpty()) connect->Append({u"Password", SealedLogon(password)});
    }
    file.SetSection(std::move(connect));
    std::error_code error;
    if (askOverwrite && fs::exists(fs::path(ToUtf8(path.str())), error) &&
        AfxMessageBox((path + u"\r\nalready exists. Do you want to overwrite it?").GetString(), MB_YESNO) != IDYES) {
      if (!BrowseSaveFile(path)) return false;
      continue;
    }
    SetQueryFolder(StripFileName(path));
    CString name = path.Mid(StripFileName(path).GetLength());
    const CString extension = GetFileExtension();
    if (name.Right(extension.GetLength()).CompareNoCase(extension.GetString()) == 0)
      name = name.Left(name.GetLength() - extension.GetLength());
    m_strQueryFile[kDataQuery] = name + u".sql";
    // Makes the query folder when asked to, or ends the save when it may not be made.
    if (!WriteSchema(file)) return false;
    if (file.Save(path)) return true;
    AfxMessageBox((u"Failed to save file " + path).GetString(), MB_OK);
    return false;
  }
}
