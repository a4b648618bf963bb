#pragma once
// The filter interface is shared with the engine, which makes filters over a project's pictures.
#include "vlx/IZtImgFilter.h"
