#include "ZT5Wizard/CImportColumnNames.h"

#include "platform/ResModule.h"

namespace {

struct Keyword {
  const WCHAR* keyword;
  UINT stringId;
};

constexpr Keyword kKeywords[] = {
    {u"name", 4033},       {u"title", 4404},     {u"isassistant", 4149}, {u"breakat", 4150},
    {u"collapseat", 4151}, {u"branchstyle", 4152}, {u"sub-chart", 4288},  {u"exclude", 4364},
    {u"sequence", 4258},   {u"format", 4420},    {u"auxreportsto", 4049},
};

CString Lower(const CString& text) {
  CString lower = text;
  return lower.MakeLower();
}

}  // namespace

CImportColumnNames::CImportColumnNames() {
  for (int entry = 0; entry < ectNone; ++entry) {
    AfxLoadString(kKeywords[entry].stringId, m_names[entry].localised);
    m_names[entry].localised.MakeLower();
    m_names[entry].keyword = kKeywords[entry].keyword;
  }
}

CImportColumnNames& CImportColumnNames::Instance() {
  static CImportColumnNames instance;
  return instance;
}

void CImportColumnNames::Reinit() { Instance() = CImportColumnNames(); }

bool CImportColumnNames::IsExact(const CString& lower, int entry) const {
  const NameStrings& names = m_names[entry];
  return lower == names.keyword || (!names.localised.IsEmpty() && lower == names.localised);
}

// A text missing from the string table matches nothing, rather than every name.
bool CImportColumnNames::CheckWords(const CString& lower, int entry) const {
  const NameStrings& names = m_names[entry];
  return lower.Find(names.keyword) >= 0 || (!names.localised.IsEmpty() && lower.Find(names.localised) >= 0);
}

bool CImportColumnNames::IsSpecialType(const CString& name) {
  const EColumnType type = GetType(name);
  return type >= ectIsAssistant && type <= ectAuxReportsTo;
}

CImportColumnNames::EColumnType CImportColumnNames::GetType(const CString& name) {
  const CString lower = Lower(name);
  const CImportColumnNames& names = Instance();
  for (int entry = ectIsAssistant; entry <= ectAuxReportsTo; ++entry)
    if (names.IsExact(lower, entry)) return static_cast<EColumnType>(entry);
  if (names.CheckWords(lower, ectName)) return ectName;
  if (names.CheckWords(lower, ectTitle)) return ectTitle;
  return ectNone;
}

bool CImportColumnNames::IsType(const CString& name, EColumnType type) {
  if (type < ectName || type >= ectNone) return GetType(name) == ectNone;
  const CString lower = Lower(name);
  return type <= ectTitle ? Instance().CheckWords(lower, type) : Instance().IsExact(lower, type);
}
