// Building blocks of the bundled templates. A template is a sheet of places, the objects they
// show and the steps through them; it is written as a definition file in one language of the
// program, so that its texts, step captions and faces follow that language's conventions.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contentpack/gen/names.h"
#include "platform/geometry.h"

namespace gen {

// Faces by role; each language has its own.
enum class Face { Sans, Serif, Script, Elegant, Round };

struct TextLook {
    Face face = Face::Sans;
    int size = 12;          // points (4.25 sheet units each)
    int style = 0;          // 0 regular, 1 bold, 2 italic, 3 bold italic
    unsigned color = 0;     // 0x00BBGGRR
    int align = 0;          // 0 left (top), 1 centred, 2 right (bottom)
    bool vertical = false;  // columns from right to left; taken only in Japanese
    int ruled = 0;          // 0 none, 1 under each line, 2 on each baseline
    long long back = -1;    // a band of this colour under the text (0x00BBGGRR), -1 none
    int block = 0;          // the lines' block: 0 at the top (right), 1 centred, 2 at the bottom (left)
};

// The months of a calendar object. Rectangles are relative to the calendar's place.
struct Months {
    int count = 1;
    int type = 1;             // the month layout (1 large, 2 tall, 3 and 5 medium, 4 small, 6 one line)
    unsigned style = 0x140;   // Sundays and holidays red, Saturdays blue
    const char* weekStart = nullptr;  // "Monday" or "Sunday"; otherwise the locale's
    int startMonth = 0;       // 0: the current month
    std::vector<CRect> rects;
};

class TemplateKit {
public:
    explicit TemplateKit(std::string language, int width = 1376, int height = 1024);
    // Turns the sheet upright (1024 x 1376); only before the first place.
    void Portrait();
    // A sheet of its own size (a paper at 306 units per inch); only before the first place.
    void Resize(int width, int height);

    const std::string& Language() const { return m_language; }
    bool Japanese() const { return m_language == "ja"; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::string FaceName(Face face, bool vertical = false) const;

    // A photo ("PhotoA" for letter 'A') in a frame of the Frames folder ("simple\White.bmp"),
    // none when empty; its steps choose, adjust and frame it.
    std::string Photo(char letter, const std::string& frame = {});
    // Text with its step; name and address are bound to the user's stored ones.
    std::string Text(const std::string& name, const Words& caption, const Words& text, const TextLook& look);
    std::string UserName(const TextLook& look);
    std::string UserAddress(const TextLook& look);
    // A drawing of the clip-art folder ("seasons\Blossom.bmp"); colour tints line drawings.
    std::string ClipArt(const std::string& name, const std::string& file, unsigned color = 0);
    std::string Calendar(const std::string& name, const Months& months);

    // The user of the previews, whose name and address the bound texts must hold.
    void SetSampleUser(std::string name, std::string address);
    // Places an object. A text's size comes down until every line fits each of its places.
    void Place(const std::string& object, const CRect& viewport);
    const std::vector<std::pair<std::string, CRect>>& Places() const { return m_places; }
    // The definition file (line feeds; the installed file gets CR LF).
    std::string Definition() const;

private:
    struct Object {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    struct Step {
        std::string command, caption, object;
    };
    struct Fitting {
        std::string text;  // lines separated by line feeds
        TextLook look;
        bool vertical = false;
        const char* attribute = "text";
    };
    Object& Add(const std::string& name);
    void AddStep(const std::string& command, const Words& caption, const std::string& object);
    std::string AddText(const std::string& name, const Words& caption, const Words& text, const TextLook& look,
                        const char* attribute);

    std::string m_language;
    int m_width, m_height;
    std::vector<Object> m_objects;
    std::vector<std::pair<std::string, CRect>> m_places;
    std::vector<Step> m_steps;
    std::vector<std::pair<std::string, Fitting>> m_texts;
    std::string m_sampleName, m_sampleAddress;
};

// The largest size (at most the look's) at which every line of the text fits the box, as the
// text object lays it out: lines across, or columns from right to left.
int FittingSize(const std::string& text, const std::string& face, const TextLook& look, bool vertical, const CRect& box);

// One template of the collection, built for a language.
struct TemplateEntry {
    const char* category;  // folder: seal, calendar, card, divided, Label
    const char* file;      // file name without extension
    Words name;            // shown under its preview
    std::function<void(TemplateKit&)> build;
};

struct Category {
    const char* folder;
    Words name;
};

std::vector<Category> TemplateCategories();
std::vector<TemplateEntry> BundledTemplates();
// The collection by kind, one function per category.
void AddSealTemplates(std::vector<TemplateEntry>& out);
void AddCalendarTemplates(std::vector<TemplateEntry>& out);
void AddCardTemplates(std::vector<TemplateEntry>& out);
void AddDividedTemplates(std::vector<TemplateEntry>& out);
void AddLabelTemplates(std::vector<TemplateEntry>& out);
// Office paper, photo paper, postcards and label sheets (one category each).
void AddPaperTemplates(std::vector<TemplateEntry>& out);

// A colour value 0x00BBGGRR.
constexpr unsigned Bgr(unsigned r, unsigned g, unsigned b) { return b << 16 | g << 8 | r; }
constexpr unsigned kWhite = Bgr(255, 255, 255);
// The blue of an empty place (the band its caption shows on before anything is typed).
constexpr unsigned kNameBand = Bgr(0x2A, 0x5F, 0xAA);
// cols x rows cells filling the area (inclusive rectangles) with gaps between them, row by row.
std::vector<CRect> Grid(const CRect& area, int cols, int rows, int gapX, int gapY);
// A rectangle of width x height units centred in the area.
CRect CentredIn(const CRect& area, int width, int height);
// The largest rectangle of the aspect w:h centred in the area.
CRect Fit(const CRect& area, int w = 4, int h = 3);
// The rectangle of width x height units at (left, top).
inline CRect At(int left, int top, int width, int height) { return CRect(left, top, left + width - 1, top + height - 1); }

// Every place of the sheet can be clicked: none lies wholly under places listed after it.
// Returns the objects of the places that cannot, empty when all can.
std::vector<std::string> HiddenPlaces(const std::vector<std::pair<std::string, CRect>>& places);

}  // namespace gen
