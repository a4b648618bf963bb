#include "CWordPublishInterface.h"

#include "CDataInterface.h"
#include "ZTChart/text/GdiText.h"

int CWordPublishInterface::GetCountString(CDC* dc, const WCHAR* text, int width) {
  return ::GetCountString(dc, CString(text ? text : u""), width, TRUNCATE_AT_SPACES);
}

void CWordPublishInterface::GetMaxHeightInfo(const void*, double& first, double& second, double& third) {
  second = third = 0;
  m_owner.GetMaxHeights(first, second, third);
}
