#pragma once
#include "vlx/IPublishTargetInterfaces.h"

class CDataInterface;

class CPdfPublishInterface final : public IPdfPublishInterface {
public:
  explicit CPdfPublishInterface(CDataInterface& owner) : m_owner(owner) {}
  bool GetImageCompression() override;
  bool GetGrayScale() override;
  bool GetAscii() override;
  bool GetFontsEmbedding() override;
  bool GetIncludeDrillButtons() override;
  int GetSubchartLevel(const LONGLONG& id) override;
  bool GetMetafilePaths(int pageType, std::vector<CString>& paths, const LONGLONG* subChart) override;

private:
  bool IsSet(int pid);

  CDataInterface& m_owner;
};
