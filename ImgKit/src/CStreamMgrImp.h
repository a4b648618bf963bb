#pragma once
// The stream manager over a storage in memory: streams are named by their id in lower-case
// hexadecimal, and the alternate name of id n is that of n + 0x100000000.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ImgKit/IZtStreamMgr.h"

class CStreamMgrImp final : public IZtStreamMgr {
public:
  struct Element {
    std::vector<BYTE> bytes;
    bool open = false;
  };

  IStream* createStream(int& id, bool alternate) override;
  IStream* openStream(unsigned id) override;
  HRESULT deleteStream(unsigned id, bool alternateToo) override;
  void release() override { delete this; }

  static std::string StreamName(unsigned id, bool alternate);

private:
  IStream* Open(const std::string& name);

  std::map<std::string, std::shared_ptr<Element>> m_storage;
  unsigned m_lastId = 0;
};
