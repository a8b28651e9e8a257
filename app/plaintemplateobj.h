// The plain template object: holds the template category of the document kind and declares
// the template panel. The content module registers its own template object (which opens the
// chosen template) in its place; this one keeps documents working without it.
#pragma once

#include "app/obj.h"

class CPlainTemplateObj : public CObj, public ITemplateObject {
public:
    static constexpr std::size_t kMaxCategoryBytes = 259;

    explicit CPlainTemplateObj(CKolajuDoc* doc) : CObj(doc) {}

    CPanelList* GetPanels() override;
    int GetStepImage(std::string_view) override { return 14; }
    ITemplateObject* AsTemplate() override { return this; }

    void SetCategory(std::string_view category) override;
    std::string GetCategory() const override { return m_category; }

private:
    std::string m_category;
};
