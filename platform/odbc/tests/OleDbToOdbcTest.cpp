// OLE DB connection texts turned into ODBC strings: the SQL Server providers through the SQL
// Server driver, MSDASQL through its source, a bare ODBC string as it stands, and the providers
// without an ODBC form refused by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/OleDb.h"

namespace {

TEST(OleDbToOdbcTest, EachProviderHasItsOdbcFormOrIsRefusedByName) {
  const struct {
    const char* oleDb;
    const char* driver;
    const char* odbc;   // empty: refused
    const char* error;  // a part of the reason
  } cases[] = {
      {"Provider=SQLOLEDB;Data Source=db1\\sales;Initial Catalog=Staff;User ID=ann;Password=pw", "FreeTDS",
       "DRIVER=FreeTDS;SERVER=db1\\sales;DATABASE=Staff;UID=ann;PWD=pw", ""},
      {"provider = SQLNCLI11 ; data source = db1 ; Trusted_Connection=yes;Persist Security Info=False",
       "ODBC Driver 18 for SQL Server", "DRIVER=ODBC Driver 18 for SQL Server;SERVER=db1;Trusted_Connection=yes", ""},
      {"Provider=MSOLEDBSQL;Server=db1;Integrated Security=SSPI", "FreeTDS",
       "DRIVER=FreeTDS;SERVER=db1;Trusted_Connection=yes", ""},
      // A quoted value keeps its ";" and its quote, and cannot add attributes.
      {"Provider=SQLOLEDB;Data Source=db1;User ID=\"a;PWD=x\";Password='it''s}'", "FreeTDS",
       "DRIVER=FreeTDS;SERVER=db1;UID={a;PWD=x};PWD={it's}}}", ""},
      {"Provider=SQLOLEDB.1;Data Source=db1", "", "", "no SQL Server driver is installed for the OLE DB provider \"SQLOLEDB.1\""},
      {"Provider=MSDASQL;DSN=Staff;User ID=reader", "", "DSN=Staff;UID=reader", ""},
      {"Provider=MSDASQL.1;Extended Properties=\"DRIVER={SQLite3};Database=/tmp/a b.db;\"", "",
       "DRIVER={SQLite3};Database=/tmp/a b.db", ""},
      {"Provider=MSDASQL;Data Source=Staff", "", "DSN=Staff", ""},
      // Without a provider the text is an ODBC string already, braces and all.
      {"DRIVER={SQLite3};Database=/tmp/a.db;PWD={a;b}", "", "DRIVER={SQLite3};Database=/tmp/a.db;PWD={a;b}", ""},
      {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=staff.accdb", "FreeTDS", "",
       "the OLE DB provider \"Microsoft.ACE.OLEDB.12.0\" has no ODBC form here"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=staff.mdb", "", "", "\"Microsoft.Jet.OLEDB.4.0\" has no ODBC form"},
      {"Provider=OraOLEDB.Oracle;Data Source=orcl", "", "", "through an Oracle (.ora) definition"},
      {"Provider=SQLOLEDB;Data Source=\"db1", "FreeTDS", "", "not quoted properly"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oleDb);
    CString odbc, error;
    const bool translated = OleDbToOdbc(FromUtf8(c.oleDb), FromUtf8(c.driver), odbc, error);
    EXPECT_EQ(translated, *c.odbc != '\0') << ToUtf8(error.str());
    EXPECT_EQ(ToUtf8(odbc.str()), c.odbc);
    EXPECT_NE(ToUtf8(error.str()).find(c.error), std::string::npos) << ToUtf8(error.str());
  }
}

// A password typed into the text leaves it; the rest stays as it was written.
TEST(OleDbToOdbcTest, APasswordIsTakenOutOfTheText) {
  const struct {
    const char* text;
    const char* rest;
    const char* password;
  } cases[] = {
      {"Provider=SQLOLEDB;Password=pw;Data Source = db1", "Provider=SQLOLEDB;Data Source = db1", "pw"},
      {"Provider=SQLOLEDB;Data Source=db1;PWD=\"a;b\";", "Provider=SQLOLEDB;Data Source=db1", "a;b"},
      {"DRIVER={SQLite3};PWD={x;y}}};Database=/tmp/a.db", "DRIVER={SQLite3};Database=/tmp/a.db", "x;y}"},
      {"Provider=MSDASQL;DSN=Staff", "Provider=MSDASQL;DSN=Staff", ""},
  };
  for (const auto& c : cases) {
    CString password;
    EXPECT_EQ(ToUtf8(OleDbWithoutPassword(FromUtf8(c.text), password).str()), c.rest) << c.text;
    EXPECT_EQ(ToUtf8(password.str()), c.password) << c.text;
  }
}

}  // namespace
