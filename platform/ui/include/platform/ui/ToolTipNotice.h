#pragma once
// A toolbar asks its owner for a button's tip (WM_NOTIFY, hdr.idFrom: the command) before the
// tip shows; the owner may replace the text, which is not cut to any length.
#include "platform/CString.h"
#include "platform/ui/Messages.h"

constexpr UINT TTN_NEEDTEXTW = 0u - 530u;

struct TOOLTIPTEXTW {
  NMHDR hdr;
  CString lpszText;
};
