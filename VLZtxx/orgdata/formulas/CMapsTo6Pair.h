#pragma once
// Walks the entries of a value map in the order of their key texts.
#include "VLZtxx/CMapsTo6.h"

class CMapsTo6Pair {
public:
  explicit CMapsTo6Pair(CMapsTo6* map);
  CMapsTo6Pair(const CMapsTo6Pair&) = default;
  CMapsTo6Pair& operator=(const CMapsTo6Pair&) = default;

  explicit operator bool() const { return m_map && m_pos != m_map->End(); }
  CMapsTo6Pair& operator++();
  const XVariant& Key() const { return m_key; }
  const std::u16string& KeyStr() const { return m_pos->first; }
  const XVariant& Val() const { return m_pos->second; }
  bool IsDefault() const { return m_map->IsDefaultKey(m_key); }

private:
  void parse();

  XPtr<CMapsTo6> m_map;
  CMapsTo6::const_iterator m_pos;
  XVariant m_key;
};
