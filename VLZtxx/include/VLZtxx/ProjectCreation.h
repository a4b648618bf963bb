#pragma once
// Making a project: the one way a host, the open functions, the copies and the template builders
// get one.
#include "vlx/XProject.h"

class XIFHolder;

// Makes a project for the host, filled when asked with the defaults of a new chart or from a
// design, box or branch template.
int XCreateProject(XProject** out, XIFHolder* holder, bool fill, XProject* templateProject);
