#pragma once
// Copies persons of one scenario into a new project: the scenario and its chart cache come
// along without their content, and the first person is placed in a new box of a new chart.
#include "copy/CCopyStorage.h"

class XChPerson;
class XChScenario;

namespace vlx {

class CCopyPersons : public CCopyStorage {
public:
  explicit CCopyPersons(XProject* source);
  ~CCopyPersons() override;

  // A person of another scenario than the first refuses the copy.
  void AddPerson(XChPerson* person);

  bool BeginObject(LONG classId, LONG id, bool write) override;
  void PutValue(LONG id, const void* data, LONG extra) override;
  void EndObject(LONG classId, LONG id, bool write) override;

private:
  void makeFirstBox();

  LONG m_openScenarios = 0;
  XPtr<XChScenario> m_scenario;
  XPtr<CDataUnknown> m_box;  // receives the first person
};

}  // namespace vlx
