#include "controllers/PersonToDelete.h"

#include <algorithm>

#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

// A position that stands for another one.
constexpr DWORD kRefersToOther = 0x10;

XPtr<XChPerson> PersonOf(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (position && position->GetOffice(&office) && office) office->GetPerson(&person);
  return person;
}

bool IsUnassigned(XChPerson* person) { return person && person->IsUnassigned(nullptr); }

}  // namespace

void CPersonToDelete::Add(XChPosition* position) {
  XPtr<XChPosition> target(position);
  if (position && (position->GetFlags(0) & kRefersToOther)) {
    XPtr<XChPosition> original;
    if (position->GetOriginal(&original) && original) target = original;
  }
  XPtr<XChPerson> person = PersonOf(target.get());
  if (!person) return;
  XPtr<XChPerson> referred;
  if (person->GetReference(&referred) && referred) m_pairs[person.get()] = referred;
  m_persons.push_back(person);
}

std::vector<XChPerson*> CPersonToDelete::GetUnassigned() const {
  std::vector<XChPerson*> left;
  for (const XPtr<XChPerson>& person : m_persons)
    if (IsUnassigned(person.get()) && std::find(left.begin(), left.end(), person.get()) == left.end())
      left.push_back(person.get());
  return left;
}

void CPersonToDelete::HandPairsToEngine(XProject* project) {
  if (project)
    for (const auto& [person, referred] : m_pairs)
      if (IsUnassigned(person) && IsUnassigned(referred.get()))
        project->ExecuteCommand(XCommand(kAttachCode, person, referred.get()));
  m_pairs.clear();
}
