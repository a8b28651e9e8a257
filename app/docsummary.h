// A short text description of a document (sheet, places, objects, steps), printed by the
// program while it has no windows.
#pragma once

#include <string>

class CKolajuDoc;

std::string DescribeDocument(const CKolajuDoc& doc);
