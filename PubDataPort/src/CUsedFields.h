#pragma once
// The field definitions a published project still needs: those its groups, rules, profiles,
// directories, reports, box layouts and formulas refer to, and those marked to be kept. Any
// expression that may test every field keeps all of them.
#include <set>

#include "platform/Types.h"

class CExpression;
class XChClamping;
class CPubDocStructure;
class XIterator;
class XProject;
namespace vlx {
class XObj;
}

class CUsedFields {
public:
  CUsedFields(XProject* project, CPubDocStructure& job) : m_project(project), m_job(job) {}

  // removeHidden: the job's wish to leave out fields nothing shows.
  std::set<int32_t> Collect(bool removeHidden);

private:
  void AddAll();
  void AddExpression(const CExpression* expression);
  void AddFieldList(XIterator* fields);
  void AddLayout(vlx::XObj* layout);
  // A rule's formats count only where they can hold box layouts.
  void AddClamping(XChClamping* clamping, bool withFormats);
  void AddGroups();
  void AddScenarios();
  void AddListsAndReports();
  void AddBoxes();
  void AddFieldDefinitions();
  bool Excluded(vlx::XObj* object);

  XProject* m_project;
  CPubDocStructure& m_job;
  std::set<int32_t> m_fields;
  bool m_anyField = false;
};
