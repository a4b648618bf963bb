#include "tools/merge/MergeRecords.h"

#include "platform/ResModule.h"

namespace MergeCharts {

namespace {
constexpr UINT kUnexpectedString = 49, kBadFieldsString = 87;
}

const char16_t* const kMergeInfoNames[kMergeInfoSlots] = {u"ZTPositionChangeCode", u"ZTPositionChangeInfo",
                                                          u"ZTContentChangeCode", u"ZTContentChangeInfo",
                                                          u"ZTChangeAuthor"};

bool IsMergeInfoName(const CString& name) {
  for (const char16_t* known : kMergeInfoNames)
    if (name.str() == known) return true;
  return false;
}

CMergeChartsException::CMergeChartsException() { AfxLoadString(kUnexpectedString, m_text); }

CBadMergeFieldsException::CBadMergeFieldsException() { AfxLoadString(kBadFieldsString, m_text); }

void ThrowMergeError(CMergeChartsException* error) { throw error ? error : new CMergeChartsException; }

}  // namespace MergeCharts
