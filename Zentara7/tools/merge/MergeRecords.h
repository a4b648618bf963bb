#pragma once
// What a merge of two charts works from and what it finds: the choices of one merge, one entry of
// its change lists with the six position change codes, and the merge's failures. A failure is a
// heap object thrown by pointer; whoever catches it shows its text and deletes it.
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace vlx {
class XObj;
}

namespace MergeCharts {

// The choices of one merge, filled by the merge dialog.
struct TMergeSettings {
  enum EFlags : DWORD {
    CurrentProject1 = 0x1,  // project 1 is the current document's project
    CurrentProject2 = 0x2,
    OrphanDeleted = 0x4,  // boxes that project 2 dropped become persons without a box
    CreateNew = 0x8,      // the result opens as a new document
    ConflictsOnly = 0x10,  // records outside the compared trees get neutral values
  };
  DWORD flags = CurrentProject1 | OrphanDeleted | CreateNew;
  XPtr<XProject> project1;  // the project merged into; its copy once the run is prepared
  XPtr<XProject> project2;
  CString author1, author2;
  LONGLONG chart1Id = -1, chart2Id = -1;
  LONG uniqueField1 = -1, uniqueField2 = -1;
  LONG topPosition1 = -1, topPosition2 = -1;  // hierarchy record ids
};

enum EMergeChangeCode : int32_t {
  mcManagerMatch = 0,
  mcOnlyInProject1 = 1,
  mcOnlyInProject2 = 2,
  mcOrphanedInProject1 = 3,
  mcOrphanedInProject2 = 4,
  mcManagerMismatch = 5,
};

// One entry of a change list: what the merge found about a box or a person of the result.
struct TMergeRecord {
  vlx::XObj* target = nullptr;  // a box (position list) or a person (person list); borrowed
  int32_t code = mcManagerMatch;
  CString contentChanges;  // "name=value;" pairs; empty when nothing changed
  CString positionInfo;    // the manager description
  bool fromProject1 = true;  // author 1 when set, else author 2
  bool reported = false;     // inside the compared trees
};

// The names of the five MergeInfo fields, in slot order.
constexpr int kMergeInfoSlots = 5;
extern const char16_t* const kMergeInfoNames[kMergeInfoSlots];
bool IsMergeInfoName(const CString& name);

class CMergeChartsException {
public:
  // "Failed to merge charts. Unexpected error."
  CMergeChartsException();
  virtual ~CMergeChartsException() = default;
  void GetErrorText(CString& text) const { text = m_text; }

protected:
  CString m_text;
};

// A field named like a MergeInfo field that is no text field.
class CBadMergeFieldsException : public CMergeChartsException {
public:
  CBadMergeFieldsException();
};

// Thrown by a walk's callback to skip the children of the box.
struct CBreakEachPos {};
// Thrown when the user asked the progress dialog to stop.
struct CAbortException {};

// Throws the error, or the generic one when none is given.
[[noreturn]] void ThrowMergeError(CMergeChartsException* error = nullptr);

}  // namespace MergeCharts
