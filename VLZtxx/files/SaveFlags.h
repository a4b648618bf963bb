#pragma once
// What the save flags strip from the project to be written. They run on that project only,
// which is the source itself only when the source is what gets written.
#include "vlx/XProject.h"

namespace vlx::files {

constexpr int kHostEntriesFlag = 0x01;
constexpr int kResetFormulasFlag = 0x02;
constexpr int kUnusedFieldDefsFlag = 0x04;
constexpr int kEmbedPicturesFlag = 0x08;
constexpr int kFullCopyFlag = 0x10;

// The source tells whether the written project keeps recalculation switched off afterwards.
void ApplySaveFlags(XProject* written, XProject* source, int flags);
// Formula field definitions lose their formulas, each by its own command: all of them, or with
// a version only those that a file of that version cannot hold.
void ResetFormulas(XProject* project, DWORD version = 0);

}  // namespace vlx::files
