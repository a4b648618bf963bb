#pragma once
// A link to a data source's XML response file: a left click opens it as any link does, a right
// click offers to open it in the browser or in the text editor.
#include "ZTViewCtrl/HyperLink.h"
#include "platform/ui/MsgMap.h"

class CXmlResponseLink : public CHyperLink {
public:
  static constexpr UINT kOpenInBrowser = 1, kOpenInTextEditor = 2;

  CXmlResponseLink();
  ~CXmlResponseLink() override;
  // What a chosen menu command does; anything else does nothing.
  void DoResponseCommand(UINT command);

protected:
  void OnRButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
