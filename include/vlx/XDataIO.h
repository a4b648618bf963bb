#pragma once
// The readers and writers of project files that the serializer registry hands out, and the file
// kinds and protection types they deal in. Result codes 0 to 9 are successes.
#include <cstdint>

#include "platform/Types.h"
#include "vlx/XObj.h"

class XIterator;
class XProject;
class XAccessFilter;
class CProjectFileInfo;

// File kinds, four per product version. A project's file-type word holds the kind in its low
// 16 bits and, for a template kind, the ETemplateType in its high 16 bits.
enum EFileType : int {
  eflAny = -1,         // the registry decides
  eflByExtension = 0,  // the extension decides
  eflProject4 = 1,     // .ztx of 4QX and earlier
  eflTemplate4 = 2,    // .zts, read only
  eflViewer4 = 3,      // .gv, no reader or writer
  eflMarkup = 4,       // .ztml of the markup library
  eflProject5 = 5,
  eflTemplate5 = 6,  // .ztxt
  eflViewer5 = 7,    // .glx
  eflZt5 = 8,        // .zt5, listed without reader or writer
  eflProject6 = 9,
  eflTemplate6 = 10,
  eflViewer6 = 11,
  eflFourth6 = 12,
  eflProject7 = 13,
  eflTemplate7 = 14,
  eflViewer7 = 15,
  eflFourth7 = 16,
  // Pictures of a chart
  eflJpeg = 260,
  eflBmp = 261,
  eflGif = 262,
  eflTiff = 263,
  eflPng = 264,
  eflWmf = 265,
  eflEmf = 266,
  eflHtml = 267,  // a page with the chart's picture, written by the document base
};

enum ETemplateType : int {
  ettNone = -1,  // not a template, or no check
  ettDesign = 0,
  ettBox = 1,
  ettBranch = 2,
};

enum EFileProtectType : int {
  efpNone = 0,
  efpPassword = 0x10,        // a document password
  efpUserList = 0x20,        // a user list held in the document password property
  efpStoredUserList = 0x30,  // a user list carried in the file
};

class XDataReader : public virtual vlx::XObj {
public:
  // Takes the project's access filter before a read; any answer but 0 stops the read and is its result.
  virtual int Begin(XAccessFilter* filter) = 0;
  // Reads the whole file into the target, which must be a project.
  virtual int Read(vlx::XObj* target) = 0;
  // Fills the information from the file's head without creating objects; 1 from readers that have none.
  virtual int ReadInfo(CProjectFileInfo* /*info*/) { return 1; }
};

class XDataWriter : public virtual vlx::XObj {
public:
  // True with an error list when the project holds what the target version cannot store.
  virtual bool GetErrors(XProject* project, XIterator** errors) = 0;
  // Given the project's access filter; any answer but 0 stops the save and is its result.
  virtual int Begin(XAccessFilter* filter) = 0;
  virtual int Write(XProject* project) = 0;
  virtual DWORD GetResult() = 0;  // the file version the writer produces
};
