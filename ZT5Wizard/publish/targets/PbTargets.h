#pragma once
// The publish targets, one per kind of output.
#include <memory>
#include <vector>

#include "publish/targets/CTableTarget.h"

class CPdfTarget : public CTableTarget {
public:
  CPdfTarget();
  // Built on first use: the font-embedding group only for an English-speaking user.
  const PublishOption* GetOptions() override;

private:
  std::vector<PublishOption> m_built;
};

class CHtmlTarget : public CTableTarget {
public:
  CHtmlTarget();
};

// The viewer plug-in's file.
class CGvTarget : public CTableTarget {
public:
  CGvTarget();
};

class CPowerPointTarget : public CTableTarget {
public:
  CPowerPointTarget();
};

class CWordTarget : public CTableTarget {
public:
  CWordTarget();
};

class CPrntTarget : public CTableTarget {
public:
  CPrntTarget();
};

// The target of a kind; null for a kind no target serves.
std::unique_ptr<IPbTarget> CreatePbTarget(int32_t kind);
