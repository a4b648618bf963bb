#pragma once
// The save filter of one save: the project to be written, chosen from the save choice, and the
// byte sink the writer's bytes go to.
#include "VLZtxx/files/XSerializer.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace vlx {

class CSaveFilter final : public XSaveFilter, public CObj {
public:
  // Designates the project to write: the choice's project, its full copy (flag 0x10), or a new
  // project holding the chosen chart, sub-chart or selection; then strips it by the flags.
  CSaveFilter(XSaveChoice* choice, XSaveBytes* sink, bool forReaderOnly = false);

  bool EnumChoices(int classId, XIterator** choices) override;
  XObj* GetProject() override { return m_project.get(); }
  // From here on the save writes a full copy of the designated project, which it may change.
  bool UseCopy();
  int Write(const void* data, long count) override;
  bool ForReaderOnly() override { return m_forReaderOnly; }

private:
  XPtr<XObj> m_project;
  XSaveBytes* const m_sink;
  const bool m_forReaderOnly;
};

}  // namespace vlx
