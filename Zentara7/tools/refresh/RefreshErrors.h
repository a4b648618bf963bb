#pragma once
// What stops a refresh: an unexpected state (kind 0) or refresh information that no longer fits
// the chart (kinds 1 to 3). Copyable, so that it can be thrown by value.
#include "platform/CString.h"

namespace Refresh {

class CRefreshException {
public:
  CRefreshException() : CRefreshException(0, u"Unexpected error.") {}
  virtual ~CRefreshException() = default;
  virtual void GetErrorText(CString& text) const { text = m_text; }
  virtual int GetKind() const { return m_kind; }

protected:
  CRefreshException(int kind, const char16_t* text) : m_kind(kind), m_text(text) {}

private:
  int m_kind;
  CString m_text;
};

class CBadRefreshInfo : public CRefreshException {
public:
  CBadRefreshInfo() : CRefreshException(1, u"The import refresh information for current project is not valid.") {}
};

class CMissedRefreshFieldSource : public CRefreshException {
public:
  CMissedRefreshFieldSource() : CRefreshException(2, u"A unique field no longer exists.") {}
};

class CMissedRefreshFieldDest : public CRefreshException {
public:
  CMissedRefreshFieldDest() : CRefreshException(3, u"A unique field no longer exists.") {}
};

}  // namespace Refresh
