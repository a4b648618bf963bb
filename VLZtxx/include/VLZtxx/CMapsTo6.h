#pragma once
// The value map of a "map" formula: key values of one field type, kept under their display texts,
// mapped to values of the formula's type, with an optional default entry. Texts compare by
// Unicode case folding unless the map matches case. The entry table and the key objects belong
// to one map: copies come only from CopyEx.
#include <map>
#include <set>
#include <string>

#include "VLZtxx/RefTranslator.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XValueMap.h"
#include "vlx/XVariant.h"

class XProject;
class XProperty;
class XLocaleInfo;
class CMapsTo6Pair;

class CMapsTo6 : public XValueMap, public vlx::CObj {
public:
  using Entries = std::map<std::u16string, XVariant>;
  using const_iterator = Entries::const_iterator;

  explicit CMapsTo6(XProject* project);
  ~CMapsTo6() override;
  CMapsTo6(const CMapsTo6&) = delete;
  CMapsTo6& operator=(const CMapsTo6&) = delete;

  // False for a type the map cannot hold (the map stays as it was).
  bool SetKeyType(EFieldSchema schema, XProperty* format);
  bool SetValType(EFieldSchema schema, XProperty* from, XProperty* to);
  EFieldSchema GetKeySchema() const { return static_cast<EFieldSchema>(m_keySchema); }
  EFieldSchema GetValSchema() const { return static_cast<EFieldSchema>(m_valSchema); }
  // Only while the map has no entries.
  bool SetMatchCase(bool matchCase);
  bool IsMatchCase() const { return m_matchCase; }
  bool SetAt(const XVariant& key, const XVariant& value, bool isDefault);
  bool GetAt(const XVariant& key, XVariant& value, bool useDefault) const;
  // The key value of a key text; false with an empty key when it does not parse.
  bool Key(const WCHAR* text, XVariant& key) const;
  bool IsDefaultKey(const XVariant& key) const;
  XPtr<XValueMap> CopyEx(bool withEntries) const override;
  XPtr<CMapsTo6> Copy(bool withEntries) const;
  // A copy for another project: each object in a key or value becomes the translator's answer for
  // it; an entry whose object has none is left out.
  XPtr<CMapsTo6> TranslatedFor(XProject* project, RefTranslator& translator) const;
  int Count() const { return static_cast<int>(m_entries.size()); }
  bool Empty() const { return m_entries.empty(); }
  const_iterator Begin() const { return m_entries.begin(); }
  const_iterator End() const { return m_entries.end(); }

protected:
  // Converts a value in place: from and to are the formats of money and amounts; a text value is
  // formatted by the category of the schema it had.
  using Converter = bool (CMapsTo6::*)(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const;

  bool toText(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const;
  bool toMoney(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const;
  bool toAmount(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const;
  bool toPicture(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const;
  bool toDateTime(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const;
  bool toKey(const XVariant& key, std::u16string& text, vlx::XObj** object) const;
  void clear();

private:
  static Converter converterOf(DWORD type);
  XLocaleInfo& locale() const;
  bool sameText(const std::u16string& a, const std::u16string& b) const;
  // Key texts and values under a given key type and format.
  bool keyText(const XVariant& key, DWORD schema, XProperty* format, std::u16string& text) const;
  bool parseKey(const WCHAR* text, DWORD schema, XProperty* format, XVariant& key) const;
  bool belongs(vlx::XObj* object) const;

  XProject* m_project;
  XPtr<XProperty> m_keyFormat;
  DWORD m_keySchema = 0x101;
  DWORD m_valSchema = 0x101;
  std::u16string m_defaultKey;
  Entries m_entries;
  std::map<uintptr_t, XPtr<vlx::XObj>> m_objects;  // key objects by identity, each held
  bool m_matchCase = false;
};
