// The bundled template collection: its categories, in the order the template panel lists them,
// and the templates of each.
#include "contentpack/gen/templatekit.h"

namespace gen {

std::vector<Category> TemplateCategories()
{
    return {
        {"seal", {"Stickers", "シール", "Sticker", "Pegatinas", "Stickers"}},
        {"card", {"Cards", "カード", "Karten", "Tarjetas", "Cartes"}},
        {"calendar", {"Calendars", "カレンダー", "Kalender", "Calendarios", "Calendriers"}},
        {"divided", {"Divided prints", "分割写真", "Geteilte Fotos", "Fotos divididas", "Photos divisées"}},
        {"Label", {"Labels", "ラベル", "Etiketten", "Etiquetas", "Étiquettes"}},
    };
}

std::vector<TemplateEntry> BundledTemplates()
{
    std::vector<TemplateEntry> all;
    AddSealTemplates(all);
    AddCardTemplates(all);
    AddCalendarTemplates(all);
    AddDividedTemplates(all);
    AddLabelTemplates(all);
    return all;
}

}  // namespace gen
