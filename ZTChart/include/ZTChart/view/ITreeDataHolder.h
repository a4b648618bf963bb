#pragma once
// Holds the open and closed state of the nodes of a panel's tree, by node id.
#include <map>

class ITreeDataHolder {
public:
  virtual void getTreeData(std::map<int, bool>*& data) = 0;

protected:
  ~ITreeDataHolder() = default;
};
