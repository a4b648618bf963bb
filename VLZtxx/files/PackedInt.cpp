#include "files/PackedInt.h"

namespace GV5 {

ValueShape ShapeOf(LONG key) {
  switch (key & 15) {
    case 0: return {false, 1};
    case 1: case 11: return {true, 1};
    case 2: return {false, 2};
    case 3: return {true, 2};
    case 4: return {false, 4};
    case 5: return {true, 4};
    case 6: case 8: return {false, 8};
    case 7: case 9: return {true, 8};
    default: return {false, 0};  // 10 is a packed integer, 12 to 15 carry nothing
  }
}

}  // namespace GV5
