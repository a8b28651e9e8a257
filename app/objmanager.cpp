/*
 * Owns a document's objects by section name, with a reverse map from each object to its key so
 * that links can be written by name. Loading creates each object through the kind registry from
 * its section's "Type" and then follows its "Link" chain. Saving writes every section together
 * with its link's name and clears each object's own modified flag.
 */
#include "app/objmanager.h"

#include <QUuid>
#include <cstdio>

#include "app/definitionfile.h"
#include "app/obj.h"
#include "app/objregistry.h"
#include "app/properties.h"

CObjManager::~CObjManager() = default;

std::unique_ptr<CObj> CObjManager::Create(std::string_view typeName) const
{
    return CreateObjectOfKind(typeName, m_pDoc);
}

std::unique_ptr<CObj> CObjManager::Add(const std::string& name, std::unique_ptr<CObj> obj)
{
    if (!obj) return nullptr;
    // try_emplace leaves an existing entry untouched, so a duplicate name hands the object back to
    // the caller unchanged.
    auto [it, inserted] = m_objects.try_emplace(name);
    if (!inserted) return obj;
    // The stored pointer is the map's own key, which std::map never moves, so it stays valid until
    // Clear drops both maps.
    m_names[obj.get()] = &it->first;
    it->second = std::move(obj);
    return nullptr;
}

CObj* CObjManager::LoadOne(const CDefinitionReader& file, const std::string& name, std::optional<std::string>& link)
{
    CProperties props(file, name);
    auto type = props.GetString("Type");
    if (!type) return nullptr;
    std::unique_ptr<CObj> obj = Create(*type);
    if (!obj || !obj->LoadProperties(props)) return nullptr;
    link = props.GetString("Link");
    CObj* raw = obj.get();
    Add(name, std::move(obj));
    return raw;
}

CObj* CObjManager::LoadObject(const CDefinitionReader& file, const std::string& name)
{
    if (CObj* known = Find(name)) return known;
    std::optional<std::string> link;
    CObj* first = LoadOne(file, name, link);
    // Follow the chain without recursion: each link is attached before the linked object's
    // own link is read, so a chain that leads back ends at the object it started from.
    for (CObj* obj = first; obj && link;) {
        std::optional<std::string> next;
        CObj* target = Find(*link);
        bool fresh = !target;
        if (fresh) target = LoadOne(file, *link, next);
        if (!target) break;
        // Example: A links to B and B links to A. Loading A enters A, then loads B and links A to
        // B, then finds A already present; SetLink from B to A is refused because B lies on A's
        // chain, and the loop ends.
        obj->SetLink(target);
        if (!fresh) break;
        obj = target;
        link = std::move(next);
    }
    return first;
}

bool CObjManager::Save(CDefinitionWriter& file)
{
    file.WriteString("# object definition\n\n");
    for (const auto& [name, obj] : m_objects) {
        CProperties props;
        // A failing object stops the save: sections already written stay written, and only their
        // objects lose the modified flag.
        if (!obj->SaveProperties(props)) return false;
        if (CObj* link = obj->GetLink())
            if (const std::string* linkName = NameOf(link)) props.AddString("Link", *linkName);
        props.Write(file, name);
        obj->SetModified(false);
    }
    return true;
}

const std::string* CObjManager::NameOf(const CObj* obj) const
{
    auto it = m_names.find(obj);
    return it == m_names.end() ? nullptr : it->second;
}

CObj* CObjManager::Find(const std::string& name) const
{
    auto it = m_objects.find(name);
    return it == m_objects.end() ? nullptr : it->second.get();
}

void CObjManager::Clear()
{
    m_names.clear();
    m_objects.clear();
}

std::string NewObjectName()
{
    QUuid id = QUuid::createUuid();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", unsigned(id.data1),
                  unsigned(id.data2), unsigned(id.data3), id.data4[0], id.data4[1], id.data4[2], id.data4[3],
                  id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
    return buf;
}
