// Registers the content objects with the document's registry of object kinds: "Text",
// "Clipart", "Calendar", and the template object in place of the plain one.
#pragma once

void RegisterContentKinds();
