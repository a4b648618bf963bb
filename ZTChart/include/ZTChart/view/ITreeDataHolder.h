#pragma once
// Holds the open and closed state of the nodes of a panel's tree, by node id.
#include "ZTChart/ZTChartApi.h"
#include <map>

class ZTCHART_API ITreeDataHolder {
public:
  virtual void getTreeData(std::map<int, bool>*& data) = 0;

protected:
  ~ITreeDataHolder() = default;
};
