#pragma once
// The Windows code page that can represent a text, from our table of Unicode blocks: the one code
// page every character's block allows, else the code page of the first character that is not
// ASCII. ASCII alone is 1252; a block no code page covers answers 1200 (UTF-16).
#include <string>

#include "platform/Types.h"

class CXCodePg {
public:
  // The flag asks the object to set up the thread's component services, which the table needs
  // none of; it is kept for copies.
  explicit CXCodePg(bool initCom) : m_bInitCom(initCom) {}
  CXCodePg(const CXCodePg&) = default;
  CXCodePg& operator=(const CXCodePg&) = default;
  virtual ~CXCodePg() = default;

  UINT getCodePage(const std::u16string& text) const;

private:
  [[maybe_unused]] bool m_bInitCom;
  [[maybe_unused]] bool m_bComInitialised = false;
};

UINT g_fnGetCodePage(const WCHAR* text, bool initCom);
