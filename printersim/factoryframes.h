// The ten frames a new printer carries in its slots: simple decorative borders drawn here,
// with a transparent middle.
#pragma once

#include <cstdint>
#include <vector>

#include "printersim/framedata.h"

namespace printersim {

FramePicture FactoryFrame(int n);
std::vector<std::uint8_t> FactoryFrameStream(int n);

}  // namespace printersim
