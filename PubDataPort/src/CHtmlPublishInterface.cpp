#include "CHtmlPublishInterface.h"

#include "CDataInterface.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "vlx/XChart.h"

using namespace pubkit;

XProject* CHtmlPublishInterface::GetProject() { return m_owner.GetProject(); }

bool CHtmlPublishInterface::FindSubchart(LONGLONG id, XChSubChart** subChart) {
  if (!subChart) return false;
  XObjCopyRef(FindById<XChSubChart>(m_owner.GetProject(), id), subChart);
  return *subChart != nullptr;
}

bool CHtmlPublishInterface::GetCountFont(CTextStyle& style) { return m_owner.LoadFont(pubparam::CountFont, style); }
int CHtmlPublishInterface::GetEncoding() { return m_owner.GetStore().GetParamLong(pubparam::Encoding, -1); }
bool CHtmlPublishInterface::IsContextMenuDisabled() {
  return m_owner.GetStore().GetParamBool(pubparam::DisableContextMenu, -1);
}
bool CHtmlPublishInterface::GetAutoActivation() {
  return m_owner.GetStore().GetParamBool(pubparam::AutoActivationHtml, -1);
}
