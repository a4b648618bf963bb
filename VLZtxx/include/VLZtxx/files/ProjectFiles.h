#pragma once
// The exported file functions: open, save and inspect project files. Results: 0 to 9 success;
// -2 no save choice or no project, -3 a choice of no project, -5 nothing to write, 11 declined or
// aborted, 100 no path, 104 missing or unreadable, 105 not written or not finished, 106 no reader
// or writer (or a template of another kind), 135 too short, 136 damaged records, 180 damaged
// object stream, 200 protected file not deciphered.
#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/XBytes.h"
#include "vlx/XDataIO.h"
#include "vlx/XProject.h"

class XIFHolder;
class XBacking;

int XOpenProject(XProject** out, XIFHolder* holder, XReadBytes* source, EFileType type, const WCHAR* extension);
int XOpenProjectFile(XProject** out, XIFHolder* holder, const WCHAR* path, EFileType type, ETemplateType expected);
// A save mode bit: the file goes to a program that reads only the project in it (a publish's
// copy), so a writer may leave out its preview and compress quickly. What it reads is the same.
constexpr int kSaveForReaderOnly = 4;
int XSaveProject(XSaveChoice* choice, XSaveBytes* sink, bool asSave, EFileType type, int mode, const WCHAR* extension);
int XSaveProjectFile(XSaveChoice* choice, const WCHAR* path, EFileType type, bool asSave, bool forReaderOnly = false);
// A project made in memory hands out the serial numbers that reading it back from its file would
// have used up (each object keyed by a serial takes one as it is read, before its stored key
// comes), so that it goes on and saves as the project read back does.
void XTakeSerialsAsRead(XProject* project);
void XSetFileType(XProject* project, EFileType type, ETemplateType templateType);
// The project's file type and template type (-1 when it is none).
EFileType XGetFileType(XProject* project, ETemplateType* templateType);
int XGetProjectFileInfo(CProjectFileInfo* info, const WCHAR* path, int mask);
int XGetProjectInfo(CProjectFileInfo* info, XReadBytes* source, int mask);
// 2 for a file directly in the host's branch-template folder, 1 in its box-template folder, else
// 0; -1 without backing or path. Paths are compared canonically and case-sensitively.
ETemplateType XGetTemplateType(XBacking* backing, const WCHAR* path);
// Turns the box into a template of the kind its path asks for (XGetTemplateType) and writes it
// there; a path without file name and extension writes nothing. The template carries the source
// project's settings of mask 0xF80 and is handed out through out when the result is at most 9.
// -2 without an object or for an object that is not a box. The open project is left as it was.
int XSaveProjectAsTemplate(vlx::XObj* object, const WCHAR* path, XProject** out);
