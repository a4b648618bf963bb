#pragma once
// What the panel's Add and Move buttons do to the chart around the selected box, and the panel's
// own texts and pictures.
#include <QImage>

#include "platform/CString.h"
#include "platform/Types.h"

class CZTModel;
class CZTBox;
class XChPosition;

namespace UIQCPanel {

// The panel's texts by string id; empty for an unknown id.
CString QuickChartString(UINT id);
// The panel's pictures are the program's bitmaps; a null image for an unknown id.
QImage QuickChartPicture(UINT id);

// Insertion codes: 13 manager, 14 assistant, 15 subordinate, 16 left and 17 right co-worker.
// The undo step's string id of an insertion code.
UINT InsertStepString(int code);
// One undo step named after the code; a failed insertion leaves none.
bool InsertBox(CZTModel* model, XChPosition* hot, int code);

// Move messages.
enum : UINT {
  QCM_MOVE_UPLEFT = 1069,
  QCM_MOVE_DOWNLEFT = 1070,
  QCM_MOVE_LEFT = 1071,
  QCM_MOVE_UPRIGHT = 1072,
  QCM_MOVE_DOWNRIGHT = 1073,
  QCM_MOVE_RIGHT = 1074,
};

// Where a move puts the box: under the target (1), left of it (2) or right of it (3).
struct CMoveTarget {
  CZTBox* target = nullptr;
  int placement = 0;
};
// False when the move has nowhere to go, or the box may not move (state flag 4).
bool FindMoveTarget(CZTBox* box, UINT message, CMoveTarget& out);
// The model makes its own step of the move.
bool MoveBox(CZTModel* model, CZTBox* box, UINT message);

}  // namespace UIQCPanel
