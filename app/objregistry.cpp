/*
 * Keeps two factory tables: stored kinds under their lower-cased type name, and internal kinds
 * under their enum value. Each table is a function-local static, built on first use whichever call
 * comes first. Creation finds the factory and calls it with the document; an absent factory gives
 * null.
 */
#include "app/objregistry.h"

#include <array>
#include <map>
#include <string>

#include "app/obj.h"
#include "app/paths.h"
#include "app/plaintemplateobj.h"

namespace {

constexpr std::array<const char*, 4> kStoredKinds = {"Image", "Text", "Clipart", "Calendar"};

std::map<std::string, ObjFactory>& StoredFactories()
{
    static std::map<std::string, ObjFactory> factories;  // lower-cased type name
    return factories;
}

std::map<InternalKind, ObjFactory>& InternalFactories()
{
    static std::map<InternalKind, ObjFactory> factories;
    return factories;
}

bool IsStoredKind(std::string_view typeName)
{
    for (const char* k : kStoredKinds)
        if (EqualsNoCase(typeName, k)) return true;
    return false;
}

}  // namespace

bool RegisterObjectKind(std::string_view typeName, ObjFactory factory)
{
    // Only the four stored names pass; lower-casing the key makes "IMAGE" and "image" one entry,
    // which the next registration replaces.
    if (!IsStoredKind(typeName)) return false;
    std::string key = AsciiLower(typeName);
    if (factory) StoredFactories()[key] = std::move(factory);
    else StoredFactories().erase(key);
    return true;
}

bool IsObjectKindRegistered(std::string_view typeName)
{
    return StoredFactories().count(AsciiLower(typeName)) != 0;
}

std::unique_ptr<CObj> CreateObjectOfKind(std::string_view typeName, CKolajuDoc* doc)
{
    if (!IsStoredKind(typeName)) return nullptr;
    auto it = StoredFactories().find(AsciiLower(typeName));
    return it == StoredFactories().end() ? nullptr : it->second(doc);
}

void RegisterInternalKind(InternalKind kind, ObjFactory factory)
{
    if (factory) InternalFactories()[kind] = std::move(factory);
    else InternalFactories().erase(kind);
}

bool IsInternalKindRegistered(InternalKind kind) { return InternalFactories().count(kind) != 0; }

std::unique_ptr<CObj> CreateInternalObject(InternalKind kind, CKolajuDoc* doc)
{
    auto it = InternalFactories().find(kind);
    if (it != InternalFactories().end()) return it->second(doc);
    // Only the template has a fallback; AsIsImage and PaintImage without a registered factory give
    // null.
    if (kind == InternalKind::Template) return std::make_unique<CPlainTemplateObj>(doc);
    return nullptr;
}
