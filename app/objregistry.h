// Object kinds are registered by the modules that implement them, so the document creates
// them by name without depending on those modules:
//   RegisterObjectKind("Image", [](CKolajuDoc* d) { return std::make_unique<CImageObj>(d); });
// Stored kinds are created by their type name ("Image", "Text", "Clipart", "Calendar",
// compared without regard to case). The kinds the document makes itself (the print-as-is
// picture, the frame-making picture, the template object) are registered as internal kinds.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

class CObj;
class CKolajuDoc;

using ObjFactory = std::function<std::unique_ptr<CObj>(CKolajuDoc*)>;

enum class InternalKind { AsIsImage, PaintImage, Template };

// Registers (or replaces, or with an empty factory removes) the factory of a type name.
// Only the four stored type names are accepted; false for any other.
bool RegisterObjectKind(std::string_view typeName, ObjFactory factory);
bool IsObjectKindRegistered(std::string_view typeName);
// A new object of that type, or null when the name is unknown or has no factory.
std::unique_ptr<CObj> CreateObjectOfKind(std::string_view typeName, CKolajuDoc* doc);

void RegisterInternalKind(InternalKind kind, ObjFactory factory);
bool IsInternalKindRegistered(InternalKind kind);
// A new object of that kind; the template object falls back to a plain one that keeps the
// category, so documents work before the content module is linked. Null otherwise.
std::unique_ptr<CObj> CreateInternalObject(InternalKind kind, CKolajuDoc* doc);
