#include "dbbackend/DbSchema.h"

#include <initializer_list>

namespace {

constexpr int kSchemaVersion = 1;

struct Table {
  const char* name;
  std::initializer_list<const char*> columns;
};

// Column order as the rows are described; statements name the columns.
const Table kTables[] = {
    {"Users", {"ID", "Name", "FullName", "Description"}},
    {"Attributes", {"ID", "Name", "Type", "Comment"}},
    {"Templates", {"ID", "Name", "Description", "UserID", "Adapter"}},
    {"TemplatesAttr", {"ID", "TemplateID", "AttrID", "sAttrValue", "lAttrValue", "dAttrValue", "Order"}},
    {"DefaultSettings", {"ID", "UserID", "Adapter", "Description"}},
    {"DefaultSettingsAttr", {"ID", "DefaultSettingsID", "AttrID", "sAttrValue", "lAttrValue", "dAttrValue", "Order"}},
    {"ImportList", {"ID", "UserID", "TemplateID", "InputSourceName", "OutputSourceName", "Adapter", "Date", "Comment", "Style", "Title", "Target"}},
    {"Shortcuts", {"ID", "UserID", "TemplateID", "InputSourceName", "OutputSourceName", "Adapter", "Date", "Comment", "Style", "Title", "Target"}},
    {"Organization", {"ID", "Name", "Description", "Comment", "UserID"}},
};

// IDs are never reused, so a loose reference to a deleted template never finds a newer one.
const char16_t* const kSqliteSchema[] = {
    uR"(CREATE TABLE "Users" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Name" TEXT, "FullName" TEXT, "Description" TEXT))",
    uR"(CREATE TABLE "Attributes" ("ID" INTEGER PRIMARY KEY, "Name" TEXT, "Type" INTEGER, "Comment" TEXT))",
    uR"(CREATE TABLE "Templates" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Name" TEXT, "Description" TEXT, "UserID" INTEGER, "Adapter" TEXT))",
    uR"(CREATE TABLE "TemplatesAttr" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT,
         "TemplateID" INTEGER NOT NULL REFERENCES "Templates" ("ID") ON DELETE CASCADE, "AttrID" INTEGER,
         "sAttrValue" TEXT, "lAttrValue" INTEGER, "dAttrValue" REAL, "Order" INTEGER))",
    uR"(CREATE INDEX "TemplatesAttrByTemplate" ON "TemplatesAttr" ("TemplateID", "AttrID"))",
    uR"(CREATE TABLE "DefaultSettings" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "UserID" INTEGER, "Adapter" TEXT, "Description" TEXT))",
    uR"(CREATE TABLE "DefaultSettingsAttr" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT,
         "DefaultSettingsID" INTEGER NOT NULL REFERENCES "DefaultSettings" ("ID") ON DELETE CASCADE, "AttrID" INTEGER,
         "sAttrValue" TEXT, "lAttrValue" INTEGER, "dAttrValue" REAL, "Order" INTEGER))",
    uR"(CREATE INDEX "DefaultSettingsAttrByOwner" ON "DefaultSettingsAttr" ("DefaultSettingsID", "AttrID"))",
    uR"(CREATE TABLE "ImportList" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "UserID" INTEGER, "TemplateID" INTEGER,
         "InputSourceName" TEXT, "OutputSourceName" TEXT, "Adapter" TEXT, "Date" TEXT, "Comment" TEXT, "Style" TEXT,
         "Title" TEXT, "Target" INTEGER))",
    uR"(CREATE TABLE "Shortcuts" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "UserID" INTEGER, "TemplateID" INTEGER,
         "InputSourceName" TEXT, "OutputSourceName" TEXT, "Adapter" TEXT, "Date" TEXT, "Comment" TEXT, "Style" TEXT,
         "Title" TEXT, "Target" INTEGER))",
    uR"(CREATE TABLE "Organization" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Name" TEXT, "Description" TEXT, "Comment" TEXT, "UserID" INTEGER))",
};

bool SchemaVersion(IDbBackend& backend, int64_t& version) {
  auto cursor = backend.query(u"PRAGMA user_version", {});
  if (!cursor || !cursor->Next()) return false;
  const CDbValue value = cursor->Get("user_version");
  version = std::holds_alternative<int64_t>(value) ? std::get<int64_t>(value) : 0;
  while (cursor->Next()) {
  }
  return true;
}

}  // namespace

bool PrepareSqliteSchema(IDbBackend& backend) {
  if (backend.begin() != 1) return false;
  int64_t version = 0;
  bool ok = SchemaVersion(backend, version);
  if (ok && version == 0) {
    for (const char16_t* statement : kSqliteSchema) ok = ok && backend.exec(statement, {});
    ok = ok && backend.exec(FromUtf8("PRAGMA user_version = " + std::to_string(kSchemaVersion)), {});
  } else if (ok && version > kSchemaVersion) {
    backend.rollback();
    return CheckSchema(backend);
  }
  if (!ok) {
    backend.rollback();
    return false;
  }
  return backend.commit() && CheckSchema(backend);
}

bool CheckSchema(IDbBackend& backend) {
  for (const Table& table : kTables) {
    auto cursor = backend.query(u"SELECT * FROM " + backend.quoteIdent(FromUtf8(table.name)) + u" WHERE 1 = 0", {});
    if (!cursor) return false;
    const std::vector<CString> present = cursor->Columns();
    for (const char* column : table.columns) {
      bool found = false;
      for (const CString& name : present) found = found || name.CompareNoCase(FromUtf8(column)) == 0;
      if (!found) {
        backend.exec(u"SELECT " + backend.quoteIdent(FromUtf8(column)) + u" FROM " + backend.quoteIdent(FromUtf8(table.name)), {});
        return false;
      }
    }
  }
  return true;
}
