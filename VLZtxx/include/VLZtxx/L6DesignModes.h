#pragma once
// The project-wide switch of the box-content layouts into and out of design mode, in which they
// can be edited from their templates (one per field definition present when switched on).
class XProject;

namespace vlxutils {

void SetL6DesignModes(XProject* project, bool on);

}  // namespace vlxutils
