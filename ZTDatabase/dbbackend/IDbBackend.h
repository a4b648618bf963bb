#pragma once
// One connection to the settings database. Statements take their values as bound parameters;
// results are read through a forward cursor of their own, so two managers never disturb each
// other. Transactions nest: the first level is the database's transaction, inner levels are
// what the back end offers (savepoints, or one rollback-only transaction).
#include <memory>
#include <vector>

#include "ZTDatabase/DbQuery.h"
#include "platform/CString.h"

struct CDbError {
  CString source;
  CString description;
};

class IDbRow {
public:
  // Null when the row has no such column; names compare without case.
  virtual CDbValue Get(const char* column) const = 0;

protected:
  ~IDbRow() = default;
};

class IDbCursor : public IDbRow {
public:
  virtual ~IDbCursor() = default;
  // False at the end and on an error (Failed tells which).
  virtual bool Next() = 0;
  virtual bool Failed() const = 0;
  virtual std::vector<CString> Columns() const = 0;
};

class IDbBackend {
public:
  virtual ~IDbBackend() = default;

  virtual bool exec(const CString& sql, const CDbParams& params) = 0;
  // Null on an error.
  virtual std::unique_ptr<IDbCursor> query(const CString& sql, const CDbParams& params) = 0;
  // Runs an insert and gives the new row's ID.
  virtual bool insertReturningId(const CString& sql, const CDbParams& params, LONG& id) = 0;
  virtual CString quoteIdent(const CString& name) const = 0;
  // The database login on a server; empty for a file of this user's own.
  virtual CString loginName() const { return {}; }
  virtual bool isServer() const = 0;

  // The server's catalogue, where the back end has one (null or false without): the databases
  // (column "TABLE_CAT"), the tables of one type ("TABLE_NAME", "TABLE_TYPE"), the columns of a
  // table ("TABLE_NAME", "COLUMN_NAME"), and the database statements name by default.
  virtual std::unique_ptr<IDbCursor> catalogs() { return nullptr; }
  virtual std::unique_ptr<IDbCursor> tables(const CString& /*type*/) { return nullptr; }
  virtual std::unique_ptr<IDbCursor> columns(const CString& /*table*/) { return nullptr; }
  virtual bool useDatabase(const CString& /*name*/) { return false; }

  // The new level, or -1 when the transaction could not begin.
  LONG begin();
  // Ending the first level commits, unless an inner level was rolled back where the back end
  // cannot undo part of a transaction: then the whole is rolled back and the commit fails.
  bool commit();
  bool rollback();
  LONG level() const { return m_level; }

  const CDbError& lastError() const { return m_error; }

protected:
  virtual bool beginOuter() = 0;
  virtual bool endOuter(bool commit) = 0;
  virtual bool beginInner(LONG level) = 0;
  // False when the back end cannot end an inner level as asked.
  virtual bool endInner(LONG level, bool commit) = 0;

  void setError(const CString& source, const CString& description) { m_error = {source, description}; }

private:
  LONG m_level = 0;
  bool m_rollbackOnly = false;
  CDbError m_error;
};

std::unique_ptr<IDbBackend> OpenSqliteBackend(const CString& path, CDbError& error);
std::unique_ptr<IDbBackend> OpenOdbcBackend(const CString& connection, const CString& password, CDbError& error);
// The names of the ODBC drivers installed.
std::vector<CString> ListOdbcDrivers();
// A connection-string value in braces, "}" doubled, so that no character of it can end it.
CString BraceOdbcValue(const CString& value);
// The value as it stands where nothing in it could end it or be trimmed (some drivers take
// braces only around a few attributes), else braced.
CString QuoteOdbcValue(const CString& value);

// The text form of dates: "YYYY-MM-DD HH:MM:SS.mmm", which sorts as the dates do.
CString FormatDbDate(double oleDate);
bool ParseDbDate(const CString& text, double& oleDate);
