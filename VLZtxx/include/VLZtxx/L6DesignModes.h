#pragma once
// The project-wide switch of the box-content layouts into and out of design mode, in which they
// can be edited from their templates (one per field definition present when switched on).
class XProject;
namespace vlxl6 {
class ILSBoxLayout;
}

namespace vlxutils {

void SetL6DesignModes(XProject* project, bool on);
// One top layout only; a nested layout follows its top layout.
void SetL6DesignMode(vlxl6::ILSBoxLayout* layout, bool on);

}  // namespace vlxutils
