#pragma once
// What the save flags strip from the project to be written. They run on that project only,
// which is the source itself only when the source is what gets written.
#include "vlx/XProject.h"

namespace vlx::files {

constexpr int kFullCopyFlag = 0x10;
constexpr int kResetFormulasFlag = 0x02;

void ApplySaveFlags(XProject* written, int flags);
// Formula field definitions lose their formulas, each by its own command.
void ResetFormulas(XProject* project);

}  // namespace vlx::files
