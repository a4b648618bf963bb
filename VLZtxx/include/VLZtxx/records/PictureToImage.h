#pragma once
// The picture settings of a first-generation placement as the image settings that stand for them.
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"

// Size (in percent of the picture's own or in inches), aspect and alignment, each set only when
// the placement sets it.
CZtImageStyle ImageStyleFromPicture(const CPictureStyle& picture);
