// Stored parameter values: templates through the one-template cache, per-adapter defaults
// directly. A value is cut into pieces of at most 255 characters, numbered by Order from 0.
#include "dbmanager/CZTDbMgr.h"

namespace {

// Ids from here on live in the cache only.
constexpr int kFirstCacheOnlyId = 10001;

int PieceCount(const CString& value) { return value.IsEmpty() ? 1 : (value.GetLength() - 1) / kPieceLength + 1; }

// The rows of one value in the cache's order: by id, then index, then Order.
bool Before(const TemplatesAttrRecord& row, int attrId, LONG attrIndex) {
  return row.m_AttrID < attrId || (row.m_AttrID == attrId && row.m_lAttrValue <= attrIndex);
}

// Piece k of the value, for the owner row (a template or a per-adapter default row).
template <class Row>
Row Piece(LONG owner, int attrId, LONG attrIndex, const CString& value, int k) {
  Row row;
  row.m_TemplateID = owner;
  row.m_AttrID = attrId;
  row.m_lAttrValue = attrIndex;
  row.m_Order = static_cast<short>(k);
  row.m_Value = value.Mid(k * kPieceLength, kPieceLength);
  return row;
}

}  // namespace

CDbCondition CZTDbMgr::ValueCondition(const char* ownerColumn, LONG owner, int attrId, LONG attrIndex, int fromOrder) const {
  CDbCondition where;
  where.Equal(ownerColumn, int64_t{owner}).Equal("AttrID", int64_t{attrId});
  if (attrIndex != -1) where.Equal("lAttrValue", int64_t{attrIndex});
  if (fromOrder >= 0) where.AtLeast("Order", int64_t{fromOrder});
  return where;
}

CString CZTDbMgr::JoinPieces(const CString& table, const CDbCondition& where) {
  TemplatesAttrRecord templatePiece;
  DefSettingsAttrRecord defaultPiece;
  CZTRecord& piece = table == u"TemplatesAttr" ? static_cast<CZTRecord&>(templatePiece) : defaultPiece;
  return GetUnionString(piece, where, CDbOrder("lAttrValue").Then("Order"));
}

bool CZTDbMgr::OwnsTemplate(LONG templateId) {
  TemplateRecord record;
  return GetFirstRecord(record, CDbCondition().Equal("ID", int64_t{templateId}), {}, false, false);
}

bool CZTDbMgr::ReadTemplate(LONG templateId) {
  m_cache.Clear();
  if (!GetFirstRecord(m_template, CDbCondition().Equal("UserID", int64_t{m_lUserID}).Equal("ID", int64_t{templateId}), {}, false, false)) {
    m_template = TemplateRecord();
    return false;
  }
  Cursor cursor = Select(u"TemplatesAttr", CDbCondition().Equal("TemplateID", int64_t{templateId}),
                         CDbOrder("AttrID").Then("lAttrValue").Then("Order"));
  if (!cursor) return Fail();
  while (cursor->Next()) {
    TemplatesAttrRecord row;
    row.Read(*cursor);
    m_cache.AddTail(row);
  }
  if (cursor->Failed()) {
    m_cache.Clear();
    m_template = TemplateRecord();
    return Fail();
  }
  return true;
}

void CZTDbMgr::ForgetTemplate(LONG templateId) {
  if (templateId != m_template.m_ID) return;
  m_cache.Clear();
  m_template = TemplateRecord();
}

bool CZTDbMgr::CacheTemplate(LONG templateId) {
  if (templateId != m_template.m_ID) ReadTemplate(templateId);
  return m_template.m_ID == templateId;
}

void CZTDbMgr::UpdateCache(int attrId, const CString& value, LONG attrIndex) {
  const int pieces = PieceCount(value);
  int k = 0;
  auto at = m_cache.begin();
  for (; at != m_cache.end(); ++at) {
    TemplatesAttrRecord& row = **at;
    if (!Before(row, attrId, attrIndex)) break;
    if (row.m_AttrID != attrId || row.m_lAttrValue != attrIndex) continue;
    if (k >= pieces) {
      row.m_bDeleted = true;
      continue;
    }
    const CString piece = value.Mid(k * kPieceLength, kPieceLength);
    if (row.m_bDeleted || row.m_Value != piece || row.m_Order != k) {
      row.m_Value = piece;
      row.m_Order = static_cast<short>(k);
      row.m_bDeleted = false;
      row.m_bModified = true;
    }
    ++k;
  }
  for (; k < pieces; ++k) {
    TemplatesAttrRecord row = Piece<TemplatesAttrRecord>(m_template.m_ID, attrId, attrIndex, value, k);
    row.m_bNew = true;
    m_cache.Insert(at, row);
  }
}

bool CZTDbMgr::WriteTemplate() {
  if (!m_backend) return Fail();
  for (auto at = m_cache.begin(); at != m_cache.end();) {
    TemplatesAttrRecord& row = **at;
    if (row.m_AttrID >= kFirstCacheOnlyId) {
      ++at;
      continue;
    }
    row.m_TemplateID = m_template.m_ID;
    if (row.m_bDeleted) {
      if (!row.m_bNew && row.m_ID && !Delete(u"TemplatesAttr", row.GetUniqueID())) return Fail();
      at = m_cache.Erase(at);
      continue;
    }
    if (row.m_bNew && m_template.m_ID > 0) {
      if (!Insert(row, &row.m_ID)) return Fail();
      row.m_bNew = row.m_bModified = false;
    } else if (!row.m_bNew && row.m_bModified) {
      if (!Rewrite(row, row.m_ID)) return Fail();
      row.m_bModified = false;
    }
    ++at;
  }
  return true;
}

bool CZTDbMgr::FindDefaults(const WCHAR* adapter, DefSettingsRecord& owner) {
  return GetFirstRecord(owner, CDbCondition().Equal("UserID", int64_t{m_lUserID}).Equal("Adapter", CString(adapter)), {}, false, false);
}

bool CZTDbMgr::GetParamValueW(const WCHAR* adapter, int attrId, CString& value, LONG templateId, LONG attrIndex) {
  value.Empty();
  if (templateId != 0) {
    if (!CacheTemplate(templateId)) return false;
    bool found = false;
    for (const auto& row : m_cache) {
      if (row->m_AttrID > attrId) break;
      if (row->m_AttrID != attrId || row->m_bDeleted || (attrIndex != -1 && row->m_lAttrValue != attrIndex)) continue;
      value += row->m_Value;
      found = true;
    }
    return found;
  }
  DefSettingsRecord owner;
  if (!FindDefaults(adapter, owner)) return false;
  value = JoinPieces(u"DefaultSettingsAttr", ValueCondition("DefaultSettingsID", owner.m_ID, attrId, attrIndex, -1));
  return true;
}

bool CZTDbMgr::PutParamValueW(const WCHAR* adapter, int attrId, const CString& value, LONG templateId, LONG attrIndex) {
  if (templateId != 0) {
    if (!CacheTemplate(templateId)) return false;
    UpdateCache(attrId, value, attrIndex);
    return true;
  }
  const int pieces = PieceCount(value);
  if (BeginTrans() < 0) return false;
  DefSettingsRecord owner;
  if (!FindDefaults(adapter, owner)) {
    owner = DefSettingsRecord();
    owner.m_UserID = m_lUserID;
    owner.m_Adapter = adapter;
    if (!Insert(owner, &owner.m_ID)) return FailAndRollback();
  }
  for (int k = 0; k < pieces; ++k) {
    const DefSettingsAttrRecord row = Piece<DefSettingsAttrRecord>(owner.m_ID, attrId, attrIndex, value, k);
    CDbCondition where = ValueCondition("DefaultSettingsID", owner.m_ID, attrId, attrIndex, -1);
    where.Equal("Order", int64_t{k});
    Cursor existing = Select(u"DefaultSettingsAttr", where, {});
    if (!existing) return FailAndRollback();
    const bool found = existing->Next();
    const LONG id = found ? GetLong(*existing, "ID") : 0;
    if (existing->Failed()) return FailAndRollback();
    existing.reset();
    if (!(found ? Rewrite(row, id) : Insert(row, nullptr))) return FailAndRollback();
  }
  if (!Delete(u"DefaultSettingsAttr", ValueCondition("DefaultSettingsID", owner.m_ID, attrId, attrIndex, pieces)))
    return FailAndRollback();
  return CommitTrans() == S_OK;
}

bool CZTDbMgr::DeleteParamValue(const WCHAR* adapter, int attrId, LONG templateId, LONG attrIndex, int fromOrder) {
  if (BeginTrans() < 0) return false;
  if (templateId != 0) {
    if (!Delete(u"TemplatesAttr", ValueCondition("TemplateID", templateId, attrId, attrIndex, fromOrder))) return FailAndRollback();
    if (templateId == m_template.m_ID) {
      for (auto at = m_cache.begin(); at != m_cache.end();) {
        const bool match = (*at)->m_AttrID == attrId && (attrIndex == -1 || (*at)->m_lAttrValue == attrIndex);
        at = match ? m_cache.Erase(at) : std::next(at);
      }
    }
  } else {
    DefSettingsRecord owner;
    if (FindDefaults(adapter, owner) &&
        !Delete(u"DefaultSettingsAttr", ValueCondition("DefaultSettingsID", owner.m_ID, attrId, attrIndex, fromOrder)))
      return FailAndRollback();
  }
  return CommitTrans() == S_OK;
}

bool CZTDbMgr::WriteParamValue(const CString& value, LONG templateId, int attrId, LONG attrIndex) {
  if (!OwnsTemplate(templateId)) return false;
  if (BeginTrans() < 0) return false;
  if (!Delete(u"TemplatesAttr", ValueCondition("TemplateID", templateId, attrId, attrIndex, -1))) return FailAndRollback();
  for (int k = 0; k * kPieceLength < value.GetLength(); ++k) {
    if (!Insert(Piece<TemplatesAttrRecord>(templateId, attrId, attrIndex, value, k), nullptr)) return FailAndRollback();
  }
  ForgetTemplate(templateId);
  return CommitTrans() == S_OK;
}

CString CZTDbMgr::GetParamValueW(LONG templateId, int attrId, LONG attrIndex) {
  if (templateId < 1) return {};
  return JoinPieces(u"TemplatesAttr", ValueCondition("TemplateID", templateId, attrId, attrIndex, -1));
}

bool CZTDbMgr::DeleteTemplate(LONG templateId) {
  if (BeginTrans() < 0) return false;
  if (!Delete(u"TemplatesAttr", CDbCondition().Equal("TemplateID", int64_t{templateId})) ||
      !Delete(u"Templates", CDbCondition().Equal("ID", int64_t{templateId})))
    return FailAndRollback();
  ForgetTemplate(templateId);
  return CommitTrans() == S_OK;
}
