#include "panels/reports/ReportRowClears.h"

namespace ReportControl {

void CRowClears::Clear(ROWCOL row) {
  if (m_rows.size() <= row) m_rows.resize(size_t(row) + 1);
  m_rows[row].emplace();
}

void CRowClears::Written(ROWCOL row, ROWCOL col) {
  if (row >= m_rows.size() || !m_rows[row]) return;
  std::vector<bool>& written = *m_rows[row];
  if (written.size() <= col) written.resize(size_t(col) + 1);
  written[col] = true;
}

}  // namespace ReportControl
