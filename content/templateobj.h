// The template object behind the first step of template-based documents: it keeps the
// template category of the chosen kind of document, and opening a template through it
// replaces the document by the template, which then becomes untitled so that saving never
// overwrites the template. It is never placed on the sheet and never stored.
#pragma once

#include <string>
#include <string_view>

#include "app/obj.h"

class CFilePathList;

class CTemplateObj : public CObj, public ITemplateObject {
public:
    static constexpr std::size_t kMaxCategoryBytes = 259;

    explicit CTemplateObj(CKolajuDoc* doc) : CObj(doc) {}

    CPanelList* GetPanels() override;
    int GetStepImage(std::string_view) override { return 14; }
    // Opens the template's definition file as the document, as the framework opens a document
    // (asking to save changes first), then makes the document untitled.
    bool LoadFile(const std::string& path) override;
    ITemplateObject* AsTemplate() override { return this; }

    void SetCategory(std::string_view category) override;
    std::string GetCategory() const override { return m_category; }

private:
    std::string m_category;
};

// The definition file of a template's preview picture: the picture's path without its
// extension (when the last "." lies in the file name), then ".KJU".
std::string TemplateDefinitionPath(const std::string& picturePath);
// Index of the folder whose display name, else whose folder name, equals the category without
// regard to case; the first folder when none does (or the category is empty); -1 for an empty
// list.
int FindTemplateCategory(const CFilePathList& folders, std::string_view category);
