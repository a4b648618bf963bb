#pragma once
#include "vlx/IPublishTargetInterfaces.h"

class CDataInterface;

class CWordPublishInterface final : public IWordPublishInterface {
public:
  explicit CWordPublishInterface(CDataInterface& owner) : m_owner(owner) {}
  int GetCountString(CDC* dc, const WCHAR* text, int width) override;
  void GetMaxHeightInfo(const void* record, double& first, double& second, double& third) override;

private:
  CDataInterface& m_owner;
};
