#pragma once
// What the Comments panel asks of the host to change comments: each change is an undo step of the
// active chart view's document. The panel's own names for them, in this order, are AddComment,
// CanAddComment, DeleteComments, ModifyComment and RunFontProperties.
#include "platform/Types.h"

class CStdPropList;
class CXObjList;
class XChDrawing;
class XProperty;

class ICommentsEdit {
public:
  virtual ~ICommentsEdit() = default;
  // A comment on the active view's selected box, handed out with a reference for the caller;
  // false when hasComment says no.
  virtual bool insertComment(XChDrawing** comment) = 0;
  // Whether a comment may be inserted now: a box is selected and has none yet.
  virtual bool hasComment() = 0;
  // The listed comments go, in one step.
  virtual void deleteComment(CXObjList& comments) = 0;
  // The comment's text replaced, the text style (none: kept) applied first; true when done.
  virtual bool changeCommentText(XChDrawing* comment, const WCHAR* text, XProperty* style) = 0;
  // The font sheet over the properties; true when the user confirmed it.
  virtual bool editCommentFont(CStdPropList* properties) = 0;
};
