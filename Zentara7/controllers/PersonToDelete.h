#pragma once
// The persons a delete meets: every person shown by a deleted position, and for a position that
// stands for another one, the pair of its person and the person of the position it refers to.
#include <map>
#include <vector>

#include "ZtCommon/ProjectFromSelection.h"
#include "vlx/XPtr.h"

class XChPerson;
class XProject;

class CPersonToDelete : public IPersonToDeleteList {
public:
  void Add(XChPosition* position) override;
  // The persons left without a position.
  std::vector<XChPerson*> GetUnassigned() const;
  // Each pair whose two persons are both left without a position: the one goes to the other.
  void HandPairsToEngine(XProject* project);

private:
  std::vector<XPtr<XChPerson>> m_persons;
  std::map<XChPerson*, XPtr<XChPerson>> m_pairs;
};
