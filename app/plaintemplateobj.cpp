/*
 * Supplies the plain template object's panel list and stores its category, passed through
 * Utf8Prefix with kMaxCategoryBytes.
 */
#include "app/plaintemplateobj.h"

#include "app/ids.h"
#include "app/panel.h"
#include "platform/textcodec.h"
#include "resources/strings.h"

CPanelList* CPlainTemplateObj::GetPanels()
{
    // The static is initialised once, thread-safely, so all template objects share one list
    // holding one panel.
    static CPanelList* list = [] {
        static CPanelList panels;
        panels.Add("template", LoadString(sid::kPanelTemplate), "CTemplateDlg", ids::kPaneNormal);
        return &panels;
    }();
    return list;
}

void CPlainTemplateObj::SetCategory(std::string_view category)
{
    m_category = platform::Utf8Prefix(category, kMaxCategoryBytes);
}
