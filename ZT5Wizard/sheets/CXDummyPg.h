#pragma once
// An empty page that holds the place where a page of its type may later stand.
#include "sheets/CXNewPropSheet.h"

class ZT5WIZARD_API CXDummyPg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4562;

  CXDummyPg(EPgType type, UINT captionId);

  // Whether a sheet keeps a placeholder of the type: never for the box, line, font, alignment
  // and text pages, and not for the sizing to picture pages in a sheet of plain box pages.
  static bool keeps(EPgType type, bool plainBoxPagesOnly);

  EPgType getPgType() override { return m_type; }
  EXProperty getXPropId() override { return EXProperty(-1); }
  XProperty* getXProperty() override { return nullptr; }
  bool doApply() override { return true; }
  void drawSample(CDC*, const CRect&) override {}

private:
  EPgType m_type;
};
