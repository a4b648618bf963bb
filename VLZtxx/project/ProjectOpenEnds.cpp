// Operations that rest on classes this library does not hold yet (style records, pictures, the
// file readers and writers, the project identity, the copy strategies). They answer failure or
// nothing, and change nothing.
#include "project/CProject.h"

namespace vlx {

LONG CProject::CreateNamedScenario(XChScenario** out, const WCHAR*, bool) { return XNoInterface(out), -1; }
LONG CProject::CreateEasyDesign(XChEasyDesign** out, EXProperty, LONG) { return XNoInterface(out), -1; }
LONG CProject::CreateRefGroup(XChExpGroup** out) { return XNoInterface(out), -1; }
LONG CProject::CreateConstant(XChConstant** out, const WCHAR*, LONG) { return XNoInterface(out), -1; }
void CProject::GetInfo(CProjectFileInfo&, DWORD) {}
bool CProject::GetProjectDate(int, double*) { return false; }
void CProject::SetLastPrintedDate(double) {}
bool CProject::GetProjectStyle(CProjectStyle&) { return false; }
bool CProject::GetCategoryDefault(LONG, XProperty*) { return false; }
void CProject::SetCategoryDefault(LONG, XProperty*) {}
bool CProject::GetDrawingDefault(LONG, XProperty*) { return false; }
void CProject::SetDrawingDefault(LONG, XProperty*) {}
LONG CProject::CountBoxes(XChHierarchy*) { return 0; }
bool CProject::GetDefaultBoxLayout(vlxls::ILSBoxLayout** out) { return XNoInterface(out); }
bool CProject::CreateL6Layout(vlxl6::ILSBoxLayout** out) { return XNoInterface(out); }
bool CProject::GetPictureStore(vlxpu::IPUPicture** out) { return XNoInterface(out); }
bool CProject::CopyPicture(vlxpu::IPUPicture** out, vlxpu::IPUPicture*, LONG) { return XNoInterface(out); }
bool CProject::CreatePictureFromFile(vlxpu::IPUPicture** out, const WCHAR*, LONG) { return XNoInterface(out); }
bool CProject::CreatePictureFromData(vlxpu::IPUPicture** out, LONG, DWORD, const void*, LONG) {
  return XNoInterface(out);
}
bool CProject::CreatePictureFromDib(vlxpu::IPUPicture** out, DWORD, const void*, LONG) { return XNoInterface(out); }

// Reading and writing report "bad arguments": no reader or writer is registered with this library.
LONG CProject::ReadFromFile(const WCHAR*, LONG) { return -2; }
LONG CProject::Load(XReadBytes*, LONG, const WCHAR*) { return -2; }
LONG CProject::Save(XSaveBytes*, EFileType, int, const WCHAR*) { return -2; }
LONG CProject::SaveFile(const WCHAR*, EFileType) { return -2; }

}  // namespace vlx
