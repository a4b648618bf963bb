#include "framework/AdapterDmShell.h"

bool CAdapterDmShell::OpenAdapter(const CString& source, IGenericAdapter& adapter) {
  const bool result = adapter.IsClientAvailable() && adapter.OpenDefinition(u"file://" + source);
  m_pending = result;
  m_lastResult = false;
  return result;
}

bool CAdapterDmShell::RunAdapter(bool import, IGenericAdapter& adapter) {
  if (IsRunForced()) m_pending = true;
  if (!import) return m_pending;
  if (!m_pending) return true;
  m_lastResult = adapter.Import();
  m_pending = false;
  return m_lastResult;
}
