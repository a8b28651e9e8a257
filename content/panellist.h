// The panel list of a content object class: one panel, built on first use and shared by all
// objects of the class.
#pragma once

#include "app/ids.h"
#include "app/panel.h"
#include "resources/strings.h"

template <class ObjectClass>
CPanelList* SinglePanelList(const char* command, unsigned captionId, const char* dialogName)
{
    static CPanelList* list = [&] {
        static CPanelList panels;
        panels.Add(command, LoadString(captionId), dialogName, ids::kPaneNormal);
        return &panels;
    }();
    return list;
}
