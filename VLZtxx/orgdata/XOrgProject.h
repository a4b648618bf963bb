#pragma once
// What the organisation data keep in their project or ask of it beyond XProject: the current
// hierarchy with its view range, the choice of the name and title fields, and the factory
// defaults of property kinds, which the designs above them hold. The project implements it.
#include "vlx/CHierarchyRange.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace vlx {

class XOrgProject {
public:
  // The current hierarchy by its 64-bit key (kNoKey64: none) and its view range, which the
  // hierarchies set and GetInfo hands out.
  virtual LONGLONG GetCurrentHierarchy() const = 0;
  virtual void SetCurrentHierarchy(LONGLONG key) = 0;
  virtual CHierarchyRange& GetCurrentRange() = 0;
  // The name and title field definitions chosen from the roles and field types.
  virtual void UpdateKeyFieldDefs() = 0;
  // Fills a fresh property of any kind with its defaults; a kind without defaults stays as it is.
  virtual void FillDesignDefaults(XProperty* property) = 0;

protected:
  ~XOrgProject() = default;
};

// The factory's project as the organisation data reach it, or null.
inline XOrgProject* OrgProjectOf(XDataFactory* factory) {
  return dynamic_cast<XOrgProject*>(factory ? factory->GetProject() : nullptr);
}

}  // namespace vlx
