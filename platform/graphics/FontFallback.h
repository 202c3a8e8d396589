// The face that draws the characters a chosen face cannot show (Chinese),
// in the chosen face's weight: a bold title stays bold in every script.
// The Chinese family ships one face; its bold stands outside the catalog,
// drawn emboldened, so that no name finds a bold face the family lacks.
#pragma once

#include "platform/graphics/FontCatalog.h"

namespace ct {

const FontFace* fallbackFaceFor(const FontFace& primary);

}  // namespace ct
