/*
 * Keeps an object of an unlinked kind whole across load and save. Loading hands the section to the
 * object base and stores every other key in m_keys. Saving writes Type first, then the base's
 * keys, then the stored keys in their read order.
 */
#include "app/rawobj.h"

#include "app/objregistry.h"
#include "app/paths.h"

namespace {
bool IsBaseKey(std::string_view key)
{
    for (const char* k : {"Type", "Link", "Caption", "CaptionColor", "BlankColor"})
        if (EqualsNoCase(key, k)) return true;
    return false;
}
}  // namespace

bool CRawObj::LoadProperties(CProperties& props)
{
    CObj::LoadProperties(props);
    // Emptied first so a second load does not keep keys from the first; IsBaseKey matches without
    // regard to case and leaves those keys to the object base.
    m_keys = CProperties();
    for (const auto& [k, v] : props.Pairs())
        if (!IsBaseKey(k)) m_keys.AddString(k, v);
    return true;
}

bool CRawObj::SaveProperties(CProperties& props)
{
    props.AddString("Type", m_type);
    CObj::SaveProperties(props);
    for (const auto& [k, v] : m_keys.Pairs()) props.AddString(k, v);
    return true;
}

void RegisterRawKinds()
{
    for (const char* type : {"Image", "Text", "Clipart", "Calendar"}) {
        if (IsObjectKindRegistered(type)) continue;
        std::string name = type;
        RegisterObjectKind(type, [name](CKolajuDoc* doc) { return std::make_unique<CRawObj>(doc, name); });
    }
}
