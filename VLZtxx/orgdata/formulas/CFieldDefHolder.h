#pragma once
// Resolves the field definitions and named constants of a stored expression among a project's.
#include "VLZtsm/IFieldDefHolder.h"

class XProject;

namespace vlxutils {

class CFieldDefHolder : public expression::IFieldDefHolder {
public:
  explicit CFieldDefHolder(XProject* project) : m_project(project) {}

  bool ResolveFieldDef(LONG id, vlx::XObj** field) override;
  bool ResolveConstant(LONG id, vlx::XObj** constant) override;

private:
  XProject* m_project;
};

}  // namespace vlxutils
