// Stand-in for the empty panel while the picture module does not provide it; a weak symbol,
// so the real one wins wherever it is linked.
#include "app/obj.h"

__attribute__((weak)) void CObj::DrawBlank(CDC*, const CRect&, const CRect&, const CRect&) {}
