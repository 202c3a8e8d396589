// Holiday photos for the demo disk and the photo picker, drawn rather than
// stored: a sky, a horizon and a few shapes per scene, soft gradients
// throughout, so that a grid of thumbnails looks like a camera roll and not
// like colour swatches.
#pragma once

#include <string>

namespace emulator {

enum class PhotoScene { Beach, Dunes, Meadow, Sunset, Mountains, Lake };

// Bytes of a width x height JPEG of the scene (each side 1..4096; empty
// when the picture cannot be made).
std::string samplePhotoJPEG(int width, int height, PhotoScene scene);

}  // namespace emulator
