// Operations that rest on classes this library does not hold yet (style records, pictures, the
// file readers and writers, the project identity, the copy strategies). Those that would take data
// fail with kNotAvailable inside an update, so the update rolls back; those that only answer
// report that they have nothing.
#include "project/CProject.h"

namespace vlx {

LONG CProject::failNotAvailable() {
  if (m_cycle.Level() > 0) SetStatus(kNotAvailable, false);
  return kNotAvailable;
}

}  // namespace vlx
