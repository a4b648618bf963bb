#include "ZTDatabase/XZTDbMgr.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "dbmanager/DbStrings.h"
#include "platform/OleDate.h"

namespace {

IDbMessages* g_messages = nullptr;

CString SystemUserName() {
  std::vector<char> buffer(4096);
  passwd entry {}, *found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name || !*found->pw_name)
    return {};
  return FromUtf8(found->pw_name).Left(512);
}

}  // namespace

void XZTDbMgr::SetMessages(IDbMessages* messages) { g_messages = messages; }

void XZTDbMgr::ShowMessage(const CString& text) {
  if (g_messages) g_messages->ShowError(text);
  else std::fprintf(stderr, "%s\n", ToUtf8(text.str()).c_str());
}

bool XZTDbMgr::AskYesNo(const CString& text) { return g_messages && g_messages->AskYesNo(text); }

bool XZTDbMgr::Login() {
  if (m_strUser.IsEmpty()) m_strUser = SystemUserName();
  if (m_strUser.IsEmpty()) m_strUser = u"ZT_Guest";
  return true;
}

LONG XZTDbMgr::UserRegistry(bool) {
  UsersRecord user;
  if (GetFirstRecord(user, CDbCondition().Equal("Name", m_strUser), {}, false, false)) return user.m_ID;
  user = UsersRecord();
  user.m_Name = m_strUser;
  LONG id = -1;
  return AddRecord(user, &id, 0) ? id : -1;
}

bool XZTDbMgr::UpdateRecord(CZTRecord& record, const CDbCondition& where) {
  return GetFirstRecord(record, where.IsEmpty() ? record.GetUniqueID() : where, {}, true, false);
}

bool XZTDbMgr::UpdateOrAddRecord(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy) {
  return GetFirstRecord(record, where, orderBy, true, true);
}

CString XZTDbMgr::GetTemplateName(LONG id) {
  TemplateRecord record;
  return GetFirstRecord(record, CDbCondition().Equal("UserID", int64_t{m_lUserID}).Equal("ID", int64_t{id}), {}, false, false)
             ? record.m_Name
             : CString();
}

LONG XZTDbMgr::GetTemplateID(const CString& name) {
  TemplateRecord record;
  return GetFirstRecord(record, CDbCondition().Equal("Name", name), {}, false, false) ? record.m_ID : 0;
}

LONG XZTDbMgr::GetPreferTemplate(const WCHAR* inputSource, const WCHAR* adapter) {
  ImportDataRecord record;
  const CDbCondition where = CDbCondition().EqualIgnoringCase("InputSourceName", CString(inputSource)).Equal("Adapter", CString(adapter));
  return GetFirstRecord(record, where, CDbOrder("Date", true).Then("ID", true), false, false) ? record.m_TemplateID : 0;
}

bool XZTDbMgr::DeleteShortcut(ShortcutsRecord& record, bool ask, bool report) {
  if (ask && !AskYesNo(DbString(IDS_ASK_DELETE_SHORTCUT, record.m_Title))) return false;
  bool deleted = BeginTrans() >= 0;
  deleted = deleted && DeleteRecord(record) && (record.m_TemplateID < 1 || DeleteTemplate(record.m_TemplateID));
  if (deleted) deleted = CommitTrans() == S_OK;
  else RollbackTrans();
  if (!deleted && report) ShowMessage(DbString(IDS_CANNOT_DELETE_SHORTCUT));
  return deleted;
}

bool XZTDbMgr::AddImportData(ImportDataRecord& record) {
  record.m_UserID = m_lUserID;
  record.m_Date = CDbDate{CurrentOleDate()};
  record.m_DateValid = true;
  return AddRecord(record, nullptr, -1);
}

bool XZTDbMgr::AddShortcut(ShortcutsRecord& record) {
  record.m_UserID = m_lUserID;
  record.m_Date = CDbDate{CurrentOleDate()};
  record.m_DateValid = true;
  return AddRecord(record, &record.m_ID, 0);
}

bool XZTDbMgr::FindRefrehableProject(RefreshableProjectRecord& record) {
  return GetFirstRecord(record, CDbCondition().Equal("Name", record.m_Name), {}, false, false);
}

void XZTDbMgr::PrepareTabString(CString& text, bool decode) {
  CString out;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const WCHAR c = text[i];
    if (!decode) {
      switch (c) {
        case u'\t': out += u"\\t"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u' ': out += u"\\s"; break;
        case u'\\': out += u"\\\\"; break;
        default: out += c;
      }
      continue;
    }
    // An unknown escape, and a backslash at the end, stand for themselves.
    if (c != u'\\' || i + 1 == length) {
      out += c;
      continue;
    }
    switch (text[i + 1]) {
      case u't': out += u'\t'; ++i; break;
      case u'n': out += u'\n'; ++i; break;
      case u'r': out += u'\r'; ++i; break;
      case u's': out += u' '; ++i; break;
      case u'\\': out += u'\\'; ++i; break;
      default: out += c;
    }
  }
  text = out;
}

CString XZTDbMgr::GetWhereString(const CString& value) {
  CString quoted = value;
  quoted.Replace(u"'", u"''");
  return u"='" + quoted + u"'";
}
