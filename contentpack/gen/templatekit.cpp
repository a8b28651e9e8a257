/*
 * Collects the objects, places and steps of one template in memory and writes them out as a
 * definition file. Each Photo, Text, UserName, UserAddress, ClipArt or Calendar call appends an
 * object with its ordered keys and the steps that edit it. Place then puts an existing object on
 * the sheet, shrinking a text's font size until it fits there. Definition writes the sheet,
 * places, objects and steps in that order and ends with a print step. The sheet size may change
 * only before the first place, because each place is checked against it; the free helpers lay out
 * rectangles, measure text and find places that later ones cover.
 */
#include "contentpack/gen/templatekit.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/properties.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

namespace gen {
namespace {

// Colours are written as eight upper-case hex digits with a 0x prefix, so 255 becomes
// "0x000000FF".
std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Inclusive corners in the order left, top, right, bottom, joined by commas with no spaces.
std::string RectText(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Step captions and the captions of empty places.
const Words kChoose{"Photo %c", "写真%cを選ぶ", "Foto %c", "Foto %c", "Photo %c"};
const Words kAdjust{"Adjust %c", "写真%cの調整", "%c anpassen", "Ajustar %c", "Ajuster %c"};
const Words kFrame{"Frame %c", "写真%cの枠", "Rahmen %c", "Marco %c", "Cadre %c"};
const Words kIllustration{"Illustration", "イラスト", "Illustration", "Ilustración", "Illustration"};
const Words kCalendar{"Calendar", "カレンダー", "Kalender", "Calendario", "Calendrier"};
const Words kName{"Name", "名前", "Name", "Nombre", "Nom"};
const Words kAddress{"Address", "住所", "Adresse", "Dirección", "Adresse"};
const Words kPrint{"Print", "印刷", "Drucken", "Imprimir", "Imprimer"};

// Only the first "%c" is replaced, so English kChoose with 'B' gives "Photo B"; a caption without
// "%c" comes back unchanged.
std::string Lettered(const Words& w, const std::string& language, char letter)
{
    std::string text = w.In(language);
    const std::size_t at = text.find("%c");
    if (at != std::string::npos) text.replace(at, 2, std::string(1, letter));
    return text;
}

}  // namespace

TemplateKit::TemplateKit(std::string language, int width, int height)
    : m_language(std::move(language)), m_width(width), m_height(height)
{
}

// Places are checked against the sheet size when added, so changing the size afterwards could
// leave earlier places off the sheet; hence the throw.
void TemplateKit::Portrait()
{
    if (!m_places.empty()) throw std::logic_error("the sheet turns before the first place");
    m_width = 1024;
    m_height = 1376;
}

// Also rejects sizes below one unit, since Definition writes the sheet as 0,0 to width - 1 and
// height - 1.
void TemplateKit::Resize(int width, int height)
{
    if (!m_places.empty() || width < 1 || height < 1) throw std::logic_error("the sheet takes its size before the first place");
    m_width = width;
    m_height = height;
}

std::string TemplateKit::FaceName(Face face, bool vertical) const
{
    // Japanese uses the IPA faces whatever the role: Sans and Round map to Gothic, the others to
    // Mincho, and the "@" prefix marks the vertical variant.
    if (Japanese()) {
        if (vertical) return face == Face::Sans || face == Face::Round ? "@IPAGothic" : "@IPAMincho";
        return face == Face::Sans || face == Face::Round ? "IPAPGothic" : "IPAPMincho";
    }
    switch (face) {
    case Face::Sans: return "DejaVu Sans";
    case Face::Serif: return "DejaVu Serif";
    case Face::Script: return "Z003";
    case Face::Elegant: return "P052";
    case Face::Round: return "URW Gothic";
    }
    // Reached only for a value outside the enumerators.
    return "DejaVu Sans";
}

// Object names must be unique because places and steps refer to objects by name. The returned
// reference points into m_objects and is invalidated by the next Add.
TemplateKit::Object& TemplateKit::Add(const std::string& name)
{
    for (const Object& o : m_objects)
        if (o.name == name) throw std::logic_error("two objects named " + name);
    m_objects.push_back({name, {}});
    return m_objects.back();
}

void TemplateKit::AddStep(const std::string& command, const Words& caption, const std::string& object)
{
    m_steps.push_back({command, caption.In(m_language), object});
}

// The photo's keys are completed before its frame object is added, because that second Add may
// move m_objects and leave the reference to the photo dangling. A framed photo links to
// "PhotoAFrame" (for letter 'A') and gets a third step for the frame.
std::string TemplateKit::Photo(char letter, const std::string& frame)
{
    const std::string name = std::string("Photo") + letter;
    Object& photo = Add(name);
    photo.keys = {{"Type", "Image"}, {"Caption", std::string(1, letter)}};
    if (!frame.empty()) {
        photo.keys.push_back({"Link", name + "Frame"});
        photo.keys.push_back({"FrameValid", "1"});
        Add(name + "Frame").keys = {{"Type", "Image"}, {"Caption", ""}, {"Path", frame}, {"TransparentColor", "0x00FF0000"}};
    }
    m_steps.push_back({"select", Lettered(kChoose, m_language, letter), name});
    m_steps.push_back({"edit", Lettered(kAdjust, m_language, letter), name});
    if (!frame.empty()) m_steps.push_back({"frame", Lettered(kFrame, m_language, letter), name});
    return name;
}

std::string TemplateKit::AddText(const std::string& name, const Words& caption, const Words& text, const TextLook& look,
                                 const char* attribute)
{
    // Vertical text is honoured only in Japanese; elsewhere the look's flag is ignored both in the
    // Orientation key and in fitting.
    const bool vertical = look.vertical && Japanese();
    std::string content = text.In(m_language);
    Object& o = Add(name);
    o.keys = {{"Type", "Text"}, {"Caption", caption.In(m_language)}};
    if (!content.empty()) {
        // Lines end in CR LF inside the value, as the text panel writes them.
        std::string crlf;
        // Turns each line feed into CR LF inside the value; m_texts below keeps the line-feed text
        // for measuring.
        for (char c : content) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        o.keys.push_back({"Text", crlf});
    }
    o.keys.push_back({"Color", Hex(look.color)});
    o.keys.push_back({"Format", std::to_string(look.align)});
    o.keys.push_back({"Orientation", vertical ? "@" : ""});
    o.keys.push_back({"Style", std::to_string(look.style)});
    o.keys.push_back({"FontSize", std::to_string(look.size)});
    o.keys.push_back({"FontName", FaceName(look.face, vertical)});
    o.keys.push_back({"RuledLine", std::to_string(look.ruled)});
    o.keys.push_back({"Attribute", attribute});
    // BackColor is written only when back is non-negative and BlockAlign only when it is non-zero,
    // so the default look adds neither key.
    if (look.back >= 0) o.keys.push_back({"BackColor", Hex(unsigned(look.back))});
    if (look.block) o.keys.push_back({"BlockAlign", std::to_string(look.block)});
    AddStep("property", caption, name);
    // Remembered so that Place can shrink the font to each place; the attribute decides whether
    // the sample name, sample address or this text is measured.
    m_texts.push_back({name, {text.In(m_language), look, vertical, attribute}});
    return name;
}

std::string TemplateKit::Text(const std::string& name, const Words& caption, const Words& text, const TextLook& look)
{
    return AddText(name, caption, text, look, "text");
}

// Bound to the stored name through the "name" attribute; Place fits it to the sample user's name,
// not to its own text.
std::string TemplateKit::UserName(const TextLook& look) { return AddText("Name", kName, {""}, look, "name"); }

std::string TemplateKit::UserAddress(const TextLook& look) { return AddText("Address", kAddress, {""}, look, "address"); }

std::string TemplateKit::ClipArt(const std::string& name, const std::string& file, unsigned color)
{
    Object& o = Add(name);
    // The clip-art group is the part before the first backslash, so "seasons\Blossom.bmp" gives
    // group "seasons"; a path without one gives an empty group.
    const std::size_t slash = file.find('\\');
    o.keys = {{"Type", "Clipart"}, {"Caption", kIllustration.In(m_language)},
              {"Group", slash == std::string::npos ? std::string() : file.substr(0, slash)}, {"Path", file}};
    // A colour of 0 writes no Color key.
    if (color) o.keys.push_back({"Color", Hex(color)});
    AddStep("select", kIllustration, name);
    return name;
}

std::string TemplateKit::Calendar(const std::string& name, const Months& months)
{
    Object& o = Add(name);
    o.keys = {{"Type", "Calendar"}, {"Caption", kCalendar.In(m_language)}};
    // StartMonth and WeekStart are left out when unset, so the object uses the current month and
    // the locale's first weekday; each month rectangle becomes CP1, CP2 and so on.
    if (months.startMonth) o.keys.push_back({"StartMonth", std::to_string(months.startMonth)});
    o.keys.push_back({"MonthCount", std::to_string(months.count)});
    o.keys.push_back({"MonthlyCalendarType", std::to_string(months.type)});
    o.keys.push_back({"MonthlyCalendarStyle", std::to_string(months.style)});
    o.keys.push_back({"HolidayRegion", "auto"});
    if (months.weekStart) o.keys.push_back({"WeekStart", months.weekStart});
    for (std::size_t i = 0; i < months.rects.size(); ++i)
        o.keys.push_back({"CP" + std::to_string(i + 1), RectText(months.rects[i])});
    AddStep("property", kCalendar, name);
    return name;
}

// Must be called before the bound texts are placed, since Place measures them with these values.
void TemplateKit::SetSampleUser(std::string name, std::string address)
{
    m_sampleName = std::move(name);
    m_sampleAddress = std::move(address);
}

void TemplateKit::Place(const std::string& object, const CRect& viewport)
{
    // Every fitted text of that name is shrunk to the largest size that fits this viewport.
    // Because look.size is lowered too, a later place of the same object can only shrink it
    // further, so the final size fits every place. A size from FittingSize above the current one,
    // such as 4 for a look of 3, changes nothing.
    for (auto& [name, fit] : m_texts) {
        if (name != object) continue;
        const std::string attribute = fit.attribute;
        const std::string& text = attribute == "name" ? m_sampleName : attribute == "address" ? m_sampleAddress : fit.text;
        const int size = FittingSize(text, FaceName(fit.look.face, fit.vertical), fit.look, fit.vertical, viewport);
        if (size < fit.look.size) {
            fit.look.size = size;
            for (Object& o : m_objects)
                if (o.name == object)
                    for (auto& [key, value] : o.keys)
                        if (key == "FontSize") value = std::to_string(size);
        }
    }
    bool known = false;
    for (const Object& o : m_objects) known |= o.name == object;
    if (!known) throw std::logic_error("a place for the unknown object " + object);
    // Rectangles are inclusive, so on a 1376-wide sheet the right edge may be at most 1375; empty
    // or inverted rectangles are rejected too.
    if (viewport.left < 0 || viewport.top < 0 || viewport.right >= m_width || viewport.bottom >= m_height ||
        viewport.right <= viewport.left || viewport.bottom <= viewport.top)
        throw std::logic_error("the place of " + object + " leaves the sheet: " + RectText(viewport));
    // Places keep their order of addition, which is the order written and the order HiddenPlaces
    // treats as lower to upper.
    m_places.push_back({object, viewport});
}

std::string TemplateKit::Definition() const
{
    std::string out = "# sheet definition\n\n[Sheet]\nSheet=0,0," + std::to_string(m_width - 1) + "," +
                      std::to_string(m_height - 1) + "\nPlace=";
    // Places are numbered P1, P2 and so on in order, and each section names its object and
    // viewport.
    for (std::size_t i = 0; i < m_places.size(); ++i) out += (i ? ",P" : "P") + std::to_string(i + 1);
    out += "\n\n";
    for (std::size_t i = 0; i < m_places.size(); ++i)
        out += "[P" + std::to_string(i + 1) + "]\nObject=" + m_places[i].first + "\nViewport=" + RectText(m_places[i].second) + "\n\n";
    out += "# object definition\n\n";
    for (const Object& o : m_objects) {
        out += "[" + o.name + "]\n";
        for (const auto& [key, value] : o.keys) out += CProperties::EncodeLine(key + "=" + value) + "\n";
        out += "\n";
    }
    out += "# step definition\n\n[Step]\nStep=";
    // Runs one past the number of steps on purpose: the extra S(n+1) is the print step written
    // after the loop, so three steps list S1 to S4.
    for (std::size_t i = 0; i <= m_steps.size(); ++i) out += (i ? ",S" : "S") + std::to_string(i + 1);
    out += "\nCurrent=S1\n\n";
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const Step& s = m_steps[i];
        out += "[S" + std::to_string(i + 1) + "]\nCommand=" + s.command + "\n" + CProperties::EncodeLine("Caption=" + s.caption) +
               "\nObject=" + s.object + "\n\n";
    }
    out += "[S" + std::to_string(m_steps.size() + 1) + "]\nCommand=print\n" + CProperties::EncodeLine("Caption=" + kPrint.In(m_language)) + "\n";
    return out;
}

std::vector<CRect> Grid(const CRect& area, int cols, int rows, int gapX, int gapY)
{
    std::vector<CRect> cells;
    // Cell sizes share out the area minus the gaps. For an area 1000 units wide, 2 columns and a
    // gap of 10, each cell is 495 wide: the first spans 0 to 494, the second 505 to 999.
    const double w = double(area.right - area.left + 1 - gapX * (cols - 1)) / cols;
    const double h = double(area.bottom - area.top + 1 - gapY * (rows - 1)) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int left = area.left + int(c * (w + gapX) + 0.5), top = area.top + int(r * (h + gapY) + 0.5);
            cells.push_back(CRect(left, top, left + int(w + 0.5) - 1, top + int(h + 0.5) - 1));
        }
    return cells;
}

CRect CentredIn(const CRect& area, int width, int height)
{
    // The remainder of an odd difference goes to the right and bottom: a width of 40 in an area
    // from 0 to 99 starts at 30.
    const int left = area.left + (area.right - area.left + 1 - width) / 2;
    const int top = area.top + (area.bottom - area.top + 1 - height) / 2;
    return At(left, top, width, height);
}

int FittingSize(const std::string& text, const std::string& face, const TextLook& look, bool vertical, const CRect& box)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Lines end at LF, CR or a CR LF pair, which counts as one break, so bound texts stored with
    // CR LF measure the same as line-feed text.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    BitmapPtr canvas = CreateCompatibleBitmap(8, 8);
    if (!canvas) throw std::runtime_error("no canvas to measure text");
    CDC dc(canvas.get());
    // Room of 3 % beside the lines, as the edges of a glyph may reach past its advance.
    const int width = (box.right - box.left + 1) * 97 / 100, height = (box.bottom - box.top + 1) * 97 / 100;
    for (int size = look.size; size > 3; --size) {
        LOGFONT f;
        // Points become sheet units at 306 per 72, so 12 points is a height of 51 units. An
        // escapement of 2700 turns the font for vertical columns.
        f.lfHeight = size * 306 / 72;
        f.lfEscapement = vertical ? 2700 : 0;
        f.lfWeight = (look.style & 1) ? FW_BOLD : FW_NORMAL;
        f.lfItalic = (look.style & 2) != 0;
        f.lfFaceName = face;
        dc.SelectFont(f);
        int across = 0, along = 0;
        for (const std::string& line : lines) {
            // An empty line still takes the height of an "A" across, but adds nothing to the
            // longest line.
            const CSize extent = dc.GetTextExtent(line.empty() ? std::string_view("A") : std::string_view(line));
            across += extent.cy;
            if (!line.empty()) along = std::max(along, int(extent.cx));
        }
        // Vertical text swaps the tests: the longest line runs down the box's height and the lines
        // stack across its width.
        if (vertical ? (along <= height && across <= width) : (along <= width && across <= height)) return size;
    }
    // Gives the smallest size when no size from the look's down to 4 fits.
    return 4;
}

CRect Fit(const CRect& area, int w, int h)
{
    const int aw = area.right - area.left + 1, ah = area.bottom - area.top + 1;
    // Comparing cross products chooses the limiting side without division: an area 500 by 300 at
    // 4:3 gives 1500 > 1200, so the height limits it and the result is 400 by 300, centred.
    if (aw * h <= ah * w) return CentredIn(area, aw, aw * h / w);
    return CentredIn(area, ah * w / h, ah);
}

std::vector<std::string> HiddenPlaces(const std::vector<std::pair<std::string, CRect>>& places)
{
    std::vector<std::string> hidden;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const CRect& r = places[i].second;
        bool reachable = false;
        // A grid of points over the place; one not covered by a later place is enough.
        for (int y = r.top; !reachable && y <= r.bottom; y += std::max(1, (r.bottom - r.top) / 16))
            for (int x = r.left; !reachable && x <= r.right; x += std::max(1, (r.right - r.left) / 16)) {
                bool covered = false;
                for (std::size_t j = i + 1; j < places.size() && !covered; ++j) {
                    const CRect& o = places[j].second;
                    covered = x >= o.left && x <= o.right && y >= o.top && y <= o.bottom;
                }
                reachable = !covered;
            }
        if (!reachable) hidden.push_back(places[i].first);
    }
    return hidden;
}

}  // namespace gen
