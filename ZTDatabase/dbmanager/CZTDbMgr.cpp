#include "dbmanager/CZTDbMgr.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "dbbackend/DbSchema.h"
#include "params/ParamIdTable.h"

namespace {

// The Type column's code of a type letter.
LONG TypeCode(char letter) {
  switch (letter) {
    case 'L': return 1;
    case 'F': return 2;
    case 'C': return 3;
    case 'D': return 4;
    case 'I': return 5;
    default: return 0;
  }
}

bool ToNumber(const CDbValue& value, double& number) {
  if (auto* whole = std::get_if<int64_t>(&value)) number = static_cast<double>(*whole);
  else if (auto* real = std::get_if<double>(&value)) number = *real;
  else if (auto* text = std::get_if<CString>(&value)) {
    const std::string narrow = ToUtf8(text->str());
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), number);
    if (narrow.empty() || error != std::errc() || end != narrow.data() + narrow.size()) return false;
  } else return false;
  return std::isfinite(number);
}

}  // namespace

XZTDbMgr* CreateZTDbMgr() { return new CZTDbMgr; }

CZTDbMgr::CZTDbMgr() { m_bConnectionCreated = true; }

CZTDbMgr::~CZTDbMgr() {
  if (m_bRemoveUnusedData && m_backend && m_lUserID > 0) RemoveUnusedData();
}

void CZTDbMgr::DbErrorMsg(const CDbError& error) {
  ShowMessage(u"DatabaseError: src=" + error.source + u", descr=" + error.description);
}

bool CZTDbMgr::Fail() {
  DbErrorMsg(m_backend ? m_backend->lastError() : CDbError{u"ZTDatabase", u"the settings database is not open"});
  return false;
}

bool CZTDbMgr::FailAndRollback() {
  const CDbError error = m_backend->lastError();
  m_backend->rollback();
  DbErrorMsg(error);
  return false;
}

// Transactions -------------------------------------------------------------------------------

LONG CZTDbMgr::BeginTrans() {
  if (!m_backend) return Fail(), -1;
  const LONG level = m_backend->begin();
  if (level < 0) Fail();
  return level;
}

LONG CZTDbMgr::CommitTrans() {
  if (!m_backend || !m_backend->commit()) return Fail(), E_FAIL;
  return S_OK;
}

LONG CZTDbMgr::RollbackTrans() {
  if (!m_backend || !m_backend->rollback()) return Fail(), E_FAIL;
  return S_OK;
}

// Opening -------------------------------------------------------------------------------------

bool CZTDbMgr::Connect() {
  CDbError error;
  m_backend.reset();
  if (m_strProvider == kOdbcProvider) {
    m_backend = OpenOdbcBackend(m_strDataSource, m_strPassword, error);
    if (m_backend && !CheckSchema(*m_backend)) return Fail();
  } else if (m_strProvider == kSqliteProvider) {
    m_backend = OpenSqliteBackend(m_strDataSource, error);
    if (m_backend && !PrepareSqliteSchema(*m_backend)) return Fail();
  } else {
    error = {u"ZTDatabase", u"unknown provider \"" + m_strProvider + u"\""};
  }
  if (!m_backend) DbErrorMsg(error);
  return m_backend != nullptr;
}

bool CZTDbMgr::Open() {
  m_lUserID = 0;
  m_template = TemplateRecord();
  m_cache.Clear();
  m_attributes.clear();
  if (!Connect()) {
    m_backend.reset();
    return false;
  }
  // On a server the login decides whose rows these are.
  if (!m_backend->loginName().IsEmpty()) m_strUser = m_backend->loginName();
  if (!Login()) return false;
  m_lUserID = UserRegistry(false);
  if (m_lUserID < 0 || !LoadAttributes() || !CompleteAttributes()) {
    m_backend.reset();
    return false;
  }
  return true;
}

bool CZTDbMgr::LoadAttributes() {
  Cursor cursor = Select(u"Attributes", {}, {});
  if (!cursor) return Fail();
  while (cursor->Next()) {
    auto record = std::make_unique<AttrRecord>();
    record->Read(*cursor);
    m_attributes[static_cast<WORD>(record->m_ID)] = std::move(record);
  }
  return Finish(*cursor);
}

bool CZTDbMgr::CompleteAttributes() {
  bool missing = false;
  for (const CParamIdEntry& entry : ParamIdTable()) missing = missing || !m_attributes.count(static_cast<WORD>(entry.id));
  if (!missing) return true;
  if (BeginTrans() < 0) return false;
  for (const CParamIdEntry& entry : ParamIdTable()) {
    const WORD id = static_cast<WORD>(entry.id);
    if (m_attributes.count(id)) continue;
    auto record = std::make_unique<AttrRecord>();
    record->m_ID = entry.id;
    record->m_Name = FromUtf8(entry.name);
    record->m_Type = TypeCode(entry.type);
    if (!Insert(*record, nullptr)) return FailAndRollback();
    m_attributes[id] = std::move(record);
  }
  return CommitTrans() == S_OK;
}

// Rows ----------------------------------------------------------------------------------------

CDbCondition CZTDbMgr::Scoped(const CString& table, CDbCondition where) const {
  if (table == u"TemplatesAttr") return where.OwnedBy("TemplateID", "Templates", m_lUserID);
  if (table == u"DefaultSettingsAttr") return where.OwnedBy("DefaultSettingsID", "DefaultSettings", m_lUserID);
  if (table == u"Users" || table == u"Attributes") return where;
  return where.Equal("UserID", int64_t{m_lUserID});
}

CZTDbMgr::Cursor CZTDbMgr::Select(const CString& table, const CDbCondition& where, const CDbOrder& orderBy) {
  if (!m_backend) return nullptr;
  CDbParams params;
  const CString sql = u"SELECT * FROM " + m_backend->quoteIdent(table) + Scoped(table, where).Render(*m_backend, params) +
                      orderBy.Render(*m_backend);
  return m_backend->query(sql, params);
}

bool CZTDbMgr::Insert(const CZTRecord& record, LONG* newId) {
  if (!m_backend) return false;
  CDbFields fields;
  record.Update(fields);
  CString columns, marks;
  CDbParams params;
  for (auto& [column, value] : fields) {
    columns += (columns.IsEmpty() ? u"" : u", ") + m_backend->quoteIdent(FromUtf8(column));
    marks += marks.IsEmpty() ? u"?" : u", ?";
    params.push_back(value);
  }
  const CString sql = u"INSERT INTO " + m_backend->quoteIdent(record.GetTableName()) + u" (" + columns + u") VALUES (" + marks + u")";
  if (!newId) return m_backend->exec(sql, params);
  return m_backend->insertReturningId(sql, params, *newId);
}

bool CZTDbMgr::Rewrite(const CZTRecord& record, LONG id) {
  CDbFields fields;
  record.Update(fields);
  CString assignments;
  CDbParams params;
  for (auto& [column, value] : fields) {
    if (CString(FromUtf8(column)) == u"ID") continue;
    assignments += (assignments.IsEmpty() ? u"" : u", ") + m_backend->quoteIdent(FromUtf8(column)) + u" = ?";
    params.push_back(value);
  }
  const CString table = record.GetTableName();
  const CString where = Scoped(table, CDbCondition().Equal("ID", int64_t{id})).Render(*m_backend, params);
  return m_backend->exec(u"UPDATE " + m_backend->quoteIdent(table) + u" SET " + assignments + where, params);
}

bool CZTDbMgr::Delete(const CString& table, const CDbCondition& where) {
  CDbParams params;
  const CString condition = Scoped(table, where).Render(*m_backend, params);
  return m_backend->exec(u"DELETE FROM " + m_backend->quoteIdent(table) + condition, params);
}

bool CZTDbMgr::Finish(IDbCursor& cursor) {
  while (cursor.Next()) {
  }
  return !cursor.Failed() || Fail();
}

bool CZTDbMgr::AddRecord(CZTRecord& record, LONG* newId, short idColumn) {
  LONG id = 0;
  if (!Insert(record, idColumn >= 0 ? &id : nullptr)) return Fail();
  if (idColumn >= 0 && newId) *newId = id;
  return true;
}

bool CZTDbMgr::DeleteRecord(CZTRecord& record) {
  if (BeginTrans() < 0) return false;
  if (!Delete(record.GetTableName(), record.GetUniqueID())) return FailAndRollback();
  return CommitTrans() == S_OK;
}

bool CZTDbMgr::GetFirstRecord(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy, bool update,
                              bool addIfMissing) {
  Cursor cursor = Select(record.GetTableName(), where, orderBy);
  if (!cursor) return Fail();
  if (cursor->Next()) {
    const LONG id = GetLong(*cursor, "ID");
    if (!update) record.Read(*cursor);
    if (!Finish(*cursor)) return false;
    return !update || Rewrite(record, id) || Fail();
  }
  if (cursor->Failed()) return Fail();
  return addIfMissing && (Insert(record, nullptr) || Fail());
}

CString CZTDbMgr::GetUnionString(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy) {
  CString text;
  Cursor cursor = Select(record.GetTableName(), where, orderBy);
  if (!cursor) return Fail(), text;
  while (cursor->Next()) {
    record.Read(*cursor);
    text += record.GetStringValue();
  }
  if (cursor->Failed()) Fail();
  return text;
}

// Column getters ------------------------------------------------------------------------------

CString CZTDbMgr::GetString(const IDbRow& row, const char* column) {
  const CDbValue value = row.Get(column);
  if (auto* text = std::get_if<CString>(&value)) return *text;
  if (auto* whole = std::get_if<int64_t>(&value)) return FromUtf8(std::to_string(*whole));
  if (auto* date = std::get_if<CDbDate>(&value)) return FormatDbDate(date->value);
  return {};
}

LONG CZTDbMgr::GetLong(const IDbRow& row, const char* column) {
  double number = 0;
  if (!ToNumber(row.Get(column), number)) return 0;
  if (number < std::numeric_limits<LONG>::min() || number > std::numeric_limits<LONG>::max()) return 0;
  return static_cast<LONG>(number);
}

short CZTDbMgr::GetShort(const IDbRow& row, const char* column) {
  const LONG number = GetLong(row, column);
  return number < std::numeric_limits<short>::min() || number > std::numeric_limits<short>::max() ? 0 : static_cast<short>(number);
}

bool CZTDbMgr::GetBool(const IDbRow& row, const char* column) {
  double number = 0;
  return ToNumber(row.Get(column), number) && number != 0;
}

double CZTDbMgr::GetDouble(const IDbRow& row, const char* column) {
  double number = 0;
  return ToNumber(row.Get(column), number) ? number : 0.0;
}

CDbDate CZTDbMgr::GetDate(const IDbRow& row, const char* column, bool& valid) {
  const CDbValue value = row.Get(column);
  CDbDate date;
  valid = true;
  if (auto* stamp = std::get_if<CDbDate>(&value)) return *stamp;
  if (auto* text = std::get_if<CString>(&value); text && ParseDbDate(*text, date.value)) return date;
  valid = false;
  return {};
}
