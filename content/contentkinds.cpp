/*
 * Binds each stored type name to a factory that builds the object for a document. "Clipart"
 * matches the Type that CClipArtObj::SaveProperties writes, and templates are registered as an
 * internal kind.
 */
#include "content/contentkinds.h"

#include <memory>

#include "app/objregistry.h"
#include "content/calendarobj.h"
#include "content/clipartobj.h"
#include "content/templateobj.h"
#include "content/textobj.h"

void RegisterContentKinds()
{
    RegisterObjectKind("Text", [](CKolajuDoc* doc) { return std::make_unique<CTextObj>(doc); });
    RegisterObjectKind("Clipart", [](CKolajuDoc* doc) { return std::make_unique<CClipArtObj>(doc); });
    RegisterObjectKind("Calendar", [](CKolajuDoc* doc) { return std::make_unique<CCalendarObj>(doc); });
    RegisterInternalKind(InternalKind::Template, [](CKolajuDoc* doc) { return std::make_unique<CTemplateObj>(doc); });
}
