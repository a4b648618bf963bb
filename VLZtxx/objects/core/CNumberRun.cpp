#include "objects/core/CNumberRun.h"

#include "vlx/XCast.h"

namespace vlx {

CNumberRun::CNumberRun(XAction* visitor) : m_visitor(visitor), m_pass(XCast<XWriteOnlyPass>(visitor)) {}

void CNumberRun::Flush() {
  if (m_count == 0) return;
  if (m_pass) {
    m_pass->VisitValues(m_values, m_count);
  } else {
    for (size_t i = 0; i < m_count; ++i) m_visitor->VisitValue(m_values[i].key, &m_values[i].value, 0);
  }
  m_count = 0;
}

}  // namespace vlx
