// An object of a stored kind whose module is not linked: it keeps the keys of its section as
// read and writes them back unchanged, so a document survives a round trip whole. The
// program registers it for kinds nobody else registered (RegisterRawKinds).
#pragma once

#include "app/obj.h"
#include "app/properties.h"

class CRawObj : public CObj {
public:
    CRawObj(CKolajuDoc* doc, std::string typeName) : CObj(doc), m_type(std::move(typeName)) {}

    bool IsEmpty() override { return false; }
    bool LoadProperties(CProperties& props) override;
    bool SaveProperties(CProperties& props) override;
    std::string TypeName() const override { return m_type; }

private:
    std::string m_type;
    CProperties m_keys;  // every key but Type, Link and the object base's
};

// Registers CRawObj for each stored type name that has no factory yet.
void RegisterRawKinds();
