// Registers the embedded pictures under ":/bilder". The resource data (rcc's
// binary format) is built from bilder.qrc at build time and included as is, so
// the megabytes of pictures never pass through the compiler.
#include <QResource>

#ifndef FM_BILDER_RCC
#error "FM_BILDER_RCC must name the generated bilder.rcc"
#endif

asm(".section .rodata\n"
    ".balign 16\n"
    ".global fm_bilder_rcc\n"
    ".hidden fm_bilder_rcc\n"
    ".type fm_bilder_rcc, @object\n"
    "fm_bilder_rcc:\n"
    ".incbin \"" FM_BILDER_RCC "\"\n"
    ".size fm_bilder_rcc, . - fm_bilder_rcc\n"
    ".previous\n");

extern "C" const unsigned char fm_bilder_rcc[];

namespace {
const bool registriert = QResource::registerResource(fm_bilder_rcc);
}  // namespace
