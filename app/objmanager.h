// The object manager: owns every object of one document by name. Names are unique and kept in
// byte order (so written sections come out sorted byte by byte, case-sensitive).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class CObj;
class CKolajuDoc;
class CDefinitionReader;
class CDefinitionWriter;

class CObjManager {
public:
    explicit CObjManager(CKolajuDoc* doc = nullptr) : m_pDoc(doc) {}
    ~CObjManager();
    CObjManager(const CObjManager&) = delete;
    CObjManager& operator=(const CObjManager&) = delete;

    // A new object of a stored type (not yet in the map), or null.
    std::unique_ptr<CObj> Create(std::string_view typeName) const;
    // Enters the object under name; refused (returning the object) when the name is in use.
    std::unique_ptr<CObj> Add(const std::string& name, std::unique_ptr<CObj> obj);
    // The object of that section, loaded once: an object loaded before is returned as it is.
    // Links are followed; a link that would close a cycle or names nothing is ignored.
    CObj* LoadObject(const CDefinitionReader& file, const std::string& name);
    // Writes "# object definition" and every object's section in name order.
    bool Save(CDefinitionWriter& file);
    // The object's name, or null when it is not in the map.
    const std::string* NameOf(const CObj* obj) const;
    CObj* Find(const std::string& name) const;
    void Clear();

    std::size_t size() const { return m_objects.size(); }
    const std::map<std::string, std::unique_ptr<CObj>>& Objects() const { return m_objects; }

private:
    // Reads, creates and enters one object without following its link; null on failure.
    CObj* LoadOne(const CDefinitionReader& file, const std::string& name, std::optional<std::string>& link);

    std::map<std::string, std::unique_ptr<CObj>> m_objects;
    std::unordered_map<const CObj*, const std::string*> m_names;  // object -> its key in m_objects
    CKolajuDoc* m_pDoc;
};

// A new universally unique name: "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X".
std::string NewObjectName();
