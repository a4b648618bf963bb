#include "controls/XPTheme.h"

bool CXPTheme::Open(HWND, const WCHAR*) {
  Close();
  return m_theme != nullptr;
}

// Without a theme library no handle is ever held; one attached is forgotten.
void CXPTheme::Close() { m_theme = nullptr; }

void CXPTheme::Attach(HTHEME theme) {
  Close();
  m_theme = theme;
}

HTHEME CXPTheme::Detach() {
  HTHEME theme = m_theme;
  m_theme = nullptr;
  return theme;
}
