#pragma once
#include "vlx/IPublishTargetInterfaces.h"

class CDataInterface;

class CHtmlPublishInterface final : public IHtmlPublishInterface {
public:
  explicit CHtmlPublishInterface(CDataInterface& owner) : m_owner(owner) {}
  XProject* GetProject() override;
  bool FindSubchart(LONGLONG id, XChSubChart** subChart) override;
  bool GetCountFont(CTextStyle& style) override;
  int GetEncoding() override;
  bool IsContextMenuDisabled() override;
  bool GetAutoActivation() override;

private:
  CDataInterface& m_owner;
};
