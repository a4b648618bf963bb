#include "orgdata/formulas/CMapsTo6Pair.h"

CMapsTo6Pair::CMapsTo6Pair(CMapsTo6* map) : m_map(map) {
  if (m_map) m_pos = m_map->Begin();
  parse();
}

CMapsTo6Pair& CMapsTo6Pair::operator++() {
  if (*this) ++m_pos;
  parse();
  return *this;
}

void CMapsTo6Pair::parse() {
  if (*this) m_map->Key(m_pos->first.c_str(), m_key);
  else m_key.Reset();
}
