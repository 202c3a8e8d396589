#include "platform/graphics/FontFallback.h"

namespace ct {

namespace {

// From this weight on a face counts as bold.
constexpr int kBoldWeight = 600;

}  // namespace

const FontFace* fallbackFaceFor(const FontFace& primary) {
    const FontCatalog& catalog = FontCatalog::shared();
    const FontFace* regular = catalog.fallbackFace();
    if (!regular || primary.weight < kBoldWeight) return regular;
    // Numbered after the catalog's faces: the number keys the metrics cache.
    static const FontFace bold{regular->postScriptName + "-Bold", regular->familyName, regular->bundledFamily,
                               700, false, regular->traits | FontBoldTrait, catalog.faces().size()};
    return &bold;
}

}  // namespace ct
