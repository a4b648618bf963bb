#pragma once
// Hands out the keys of an ordered map of objects to counts, each once. It holds a reference to
// every key, so the objects outlive the expression that listed them.
#include <map>

#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

class CStdMapIterator : public XIterator, public vlx::CObj {
public:
  void Add(vlx::XObj* object);

  bool GetNext(vlx::XObj** out) override;
  bool Restart() override;
  LONG GetSize() override { return static_cast<LONG>(m_map.size()); }

private:
  std::map<vlx::XObj*, LONG> m_map;
  std::map<vlx::XObj*, LONG>::iterator m_pos = m_map.end();
  std::map<vlx::XObj*, XPtr<vlx::XObj>> m_held;
};
