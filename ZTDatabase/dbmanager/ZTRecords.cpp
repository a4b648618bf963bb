#include "ZTDatabase/ZTRecords.h"

#include "dbmanager/CZTDbMgr.h"

namespace {

// Tables that keep short texts cut them to this length.
CString Cut(const CString& text) { return text.Left(255); }
CDbValue Long(LONG value) { return int64_t{value}; }

}  // namespace

void UsersRecord::Update(CDbFields& fields) const {
  fields = {{"Name", Cut(m_Name)}, {"FullName", Cut(m_FullName)}, {"Description", Cut(m_Description)}};
}

void UsersRecord::Read(const IDbRow& row) {
  m_ID = CZTDbMgr::GetLong(row, "ID");
  m_Name = CZTDbMgr::GetString(row, "Name");
  m_FullName = CZTDbMgr::GetString(row, "FullName");
  m_Description = CZTDbMgr::GetString(row, "Description");
}

void AttrRecord::Update(CDbFields& fields) const {
  fields = {{"ID", Long(m_ID)}, {"Name", m_Name}, {"Type", Long(m_Type)}, {"Comment", m_Comment}};
}

void AttrRecord::Read(const IDbRow& row) {
  m_ID = CZTDbMgr::GetLong(row, "ID");
  m_Name = CZTDbMgr::GetString(row, "Name");
  m_Type = CZTDbMgr::GetLong(row, "Type");
  m_Comment = CZTDbMgr::GetString(row, "Comment");
}

void TemplateRecord::Update(CDbFields& fields) const {
  fields = {{"Name", Cut(m_Name)}, {"Description", Cut(m_Description)}, {"UserID", Long(m_UserID)}, {"Adapter", Cut(m_Adapter)}};
}

void TemplateRecord::Read(const IDbRow& row) {
  m_ID = CZTDbMgr::GetLong(row, "ID");
  m_Name = CZTDbMgr::GetString(row, "Name");
  m_Description = CZTDbMgr::GetString(row, "Description");
  m_UserID = CZTDbMgr::GetLong(row, "UserID");
  m_Adapter = CZTDbMgr::GetString(row, "Adapter");
}

void TemplatesAttrRecord::Update(CDbFields& fields) const {
  fields = {{OwnerColumn(), Long(m_TemplateID)}, {"AttrID", Long(m_AttrID)}, {"sAttrValue", m_Value},
            {"lAttrValue", Long(m_lAttrValue)}, {"dAttrValue", m_dAttrValue}, {"Order", Long(m_Order)}};
}

void TemplatesAttrRecord::Read(const IDbRow& row) {
  m_ID = CZTDbMgr::GetLong(row, "ID");
  m_TemplateID = CZTDbMgr::GetLong(row, OwnerColumn());
  m_AttrID = CZTDbMgr::GetLong(row, "AttrID");
  m_Value = CZTDbMgr::GetString(row, "sAttrValue");
  m_lAttrValue = CZTDbMgr::GetLong(row, "lAttrValue");
  m_dAttrValue = CZTDbMgr::GetDouble(row, "dAttrValue");
  m_Order = CZTDbMgr::GetShort(row, "Order");
}

void DefSettingsRecord::Update(CDbFields& fields) const {
  fields = {{"UserID", Long(m_UserID)}, {"Adapter", m_Adapter}, {"Description", m_Description}};
}

void DefSettingsRecord::Read(const IDbRow& row) {
  m_ID = CZTDbMgr::GetLong(row, "ID");
  m_UserID = CZTDbMgr::GetLong(row, "UserID");
  m_Adapter = CZTDbMgr::GetString(row, "Adapter");
  m_Description = CZTDbMgr::GetString(row, "Description");
}

void ImportDataRecord::Update(CDbFields& fields) const {
  fields = {{"UserID", Long(m_UserID)},
            {"TemplateID", Long(m_TemplateID)},
            {"InputSourceName", Cut(m_InputSourceName)},
            {"OutputSourceName", Cut(m_OutputSourceName)},
            {"Adapter", Cut(m_Adapter)},
            {"Date", m_DateValid ? CDbValue(m_Date) : CDbValue()},
            {"Comment", Cut(m_Comment)},
            {"Style", Cut(m_Style)},
            {"Title", Cut(m_Title)},
            {"Target", Long(m_Target)}};
}

void ImportDataRecord::Read(const IDbRow& row) {
  m_ID = CZTDbMgr::GetLong(row, "ID");
  m_UserID = CZTDbMgr::GetLong(row, "UserID");
  m_TemplateID = CZTDbMgr::GetLong(row, "TemplateID");
  m_InputSourceName = CZTDbMgr::GetString(row, "InputSourceName");
  m_OutputSourceName = CZTDbMgr::GetString(row, "OutputSourceName");
  m_Adapter = CZTDbMgr::GetString(row, "Adapter");
  m_Date = CZTDbMgr::GetDate(row, "Date", m_DateValid);
  m_Comment = CZTDbMgr::GetString(row, "Comment");
  m_Style = CZTDbMgr::GetString(row, "Style");
  m_Title = CZTDbMgr::GetString(row, "Title");
  m_Target = CZTDbMgr::GetShort(row, "Target");
}

void RefreshableProjectRecord::Update(CDbFields& fields) const {
  fields = {{"Name", m_Name}, {"Description", m_Description}, {"Comment", m_Comment}, {"UserID", Long(m_UserID)}};
}

void RefreshableProjectRecord::Read(const IDbRow& row) {
  m_ID = CZTDbMgr::GetLong(row, "ID");
  m_Name = CZTDbMgr::GetString(row, "Name");
  m_Description = CZTDbMgr::GetString(row, "Description");
  m_Comment = CZTDbMgr::GetString(row, "Comment");
  m_UserID = CZTDbMgr::GetLong(row, "UserID");
}
