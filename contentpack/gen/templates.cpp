// The bundled template collection: its categories, in the order the template panel lists them,
// and the templates of each.
#include "contentpack/gen/templatekit.h"

namespace gen {

// The folder strings are compared exactly with each entry's category by the generator, so their
// case must match the category names the Add functions use, as in "Label" and "Paper". The five
// names of each follow the language order of the other Words tables.
std::vector<Category> TemplateCategories()
{
    return {
        {"seal", {"Stickers", "シール", "Sticker", "Pegatinas", "Stickers"}},
        {"card", {"Cards", "カード", "Karten", "Tarjetas", "Cartes"}},
        {"calendar", {"Calendars", "カレンダー", "Kalender", "Calendarios", "Calendriers"}},
        {"divided", {"Divided prints", "分割写真", "Geteilte Fotos", "Fotos divididas", "Photos divisées"}},
        {"Label", {"Labels", "ラベル", "Etiketten", "Etiquetas", "Étiquettes"}},
        {"Paper", {"A4 and Letter paper", "A4・レター用紙", "A4- und Letter-Papier", "Papel A4 y carta",
                   "Papier A4 et Letter"}},
        {"PhotoPaper", {"Photo paper and postcards", "写真用紙・はがき", "Fotopapier und Postkarten",
                        "Papel fotográfico y postales", "Papier photo et cartes postales"}},
        {"LabelSheet", {"Label sheets", "ラベル用紙", "Etikettenbögen", "Hojas de etiquetas", "Planches d'étiquettes"}},
    };
}

// Entries are appended category by category; AddPaperTemplates fills the three paper categories
// together, and each entry reaches its folder through its category, not through its position here.
std::vector<TemplateEntry> BundledTemplates()
{
    std::vector<TemplateEntry> all;
    AddSealTemplates(all);
    AddCardTemplates(all);
    AddCalendarTemplates(all);
    AddDividedTemplates(all);
    AddLabelTemplates(all);
    AddPaperTemplates(all);
    return all;
}

}  // namespace gen
