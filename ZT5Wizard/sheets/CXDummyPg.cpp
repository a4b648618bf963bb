#include "sheets/CXDummyPg.h"

#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGTEMPLATE kDummyTemplate = {CXDummyPg::IDD, u"Dummy", WS_CHILD | DS_CONTROL, 267, 140, u"MS Shell Dlg",
                                        8, nullptr, 0};

}  // namespace

CXDummyPg::CXDummyPg(EPgType type, UINT captionId) : CXBasePropPage(kDummyTemplate, captionId), m_type(type) {}

bool CXDummyPg::keeps(EPgType type, bool plainBoxPagesOnly) {
  switch (int(type)) {
    case 1: case 2: case 9: case 10: case 18:
      return false;
    case 4: case 5: case 6: case 7: case 8:
      return !plainBoxPagesOnly;
    default:
      return true;
  }
}
