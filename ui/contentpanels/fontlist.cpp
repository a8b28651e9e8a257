/*
 * Builds the face lists of the text panel's font box from Qt's font database. ScreenFontFaces
 * collects every face once and sorts the list. FontBoxFaces splits that list by the "@" prefix
 * into horizontal or vertical items. WithDocumentFace may put the document's own face in front,
 * and FindFontBoxFace picks the index to select in the result.
 */
#include "ui/contentpanels/fontlist.h"

#include <QFontDatabase>
#include <algorithm>
#include <QRawFont>
#include <QStringList>
#include <set>

#include "platform/gdi/font.h"
#include "resources/strings.h"
#include "ui/contentpanels/panelids.h"
#include "ui/winutil.h"

namespace {

// Only one leading "@" is taken off: "@Mincho" becomes "Mincho", and a name without "@" is
// returned as it is.
std::string WithoutAt(std::string_view face) { return std::string(face.starts_with('@') ? face.substr(1) : face); }

// "DejaVu Sans Condensed" beside "DejaVu Sans": a style the face box offers through the family.
bool IsStyleOfAnother(const QString& family, const std::set<QString>& families)
{
    static const QStringList kStyles = {"Condensed", "Light", "ExtraLight", "Narrow", "Semibold", "SemiBold",
                                        "Medium", "Black", "Thin", "Book", "Demi"};
    const qsizetype space = family.lastIndexOf(' ');
    // Example: "DejaVu Sans Condensed" splits at its last space into "DejaVu Sans" and
    // "Condensed". It counts as a style only when that suffix is listed and "DejaVu Sans" is
    // itself a family. A one-word name has no space and never matches.
    return space > 0 && kStyles.contains(family.mid(space + 1)) && families.count(family.left(space));
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    const int c = Qs(a).compare(Qs(b), Qt::CaseInsensitive);
    // Names equal except for case are ordered by their bytes, so two distinct names never compare
    // equal.
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

std::vector<std::string> ScreenFontFaces()
{
    const bool japaneseFirst = resources::CurrentLanguage() == "ja";
    std::set<std::string> faces;
    std::set<std::string> japanese;
    auto add = [&](const std::string& face, bool writesJapanese) {
        if (face.empty()) return;
        faces.insert(face);
        // The sets drop duplicates. A face that writes Japanese is added twice, plain and with
        // "@", and its plain name goes into japanese for the sort.
        if (!writesJapanese) return;
        faces.insert("@" + face);
        japanese.insert(face);
    };
    std::set<QString> families;
    for (QString family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        // "Family [Foundry]": the same family from a second foundry.
        if (const qsizetype bracket = family.indexOf(" ["); bracket > 0) family.truncate(bracket);
        families.insert(family);
    }
    for (const QString& family : families) {
        if (IsStyleOfAnother(family, families)) continue;
        const auto systems = QFontDatabase::writingSystems(family);
        const bool writesJapanese = systems.contains(QFontDatabase::Japanese);
        // Symbol and formula faces write no words.
        if (!writesJapanese && (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol) ||
                                !QRawFont::fromFont(QFont(family)).supportsCharacter(QChar('a')) || family.contains(" Math")))
            continue;
        add(Ss(family), writesJapanese);
    }
    // The default faces are added even when they are not installed. The vertical default counts as
    // writing Japanese, so it gets both forms.
    add(WithoutAt(LoadString(sid::kDefaultFace)), false);
    add(WithoutAt(LoadString(sid::kDefaultVerticalFace)), true);
    std::vector<std::string> sorted(faces.begin(), faces.end());
    // The faces that write the program's language first, then by name, each before its "@" form.
    auto group = [&](const std::string& face) { return japanese.count(WithoutAt(face)) ? !japaneseFirst : japaneseFirst; };
    std::sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) {
        // group is false for the faces that write the program's language, and false sorts first.
        // Example: with language "ja", a Japanese face gets false and precedes "Arial". Both forms
        // of one face share a group and a name, so they stay next to each other.
        if (group(a) != group(b)) return group(a) < group(b);
        return LessNoCase(WithoutAt(a), WithoutAt(b)) || (WithoutAt(a) == WithoutAt(b) && a < b);
    });
    return sorted;
}

std::vector<std::string> FontBoxFaces(const std::vector<std::string>& screenFaces, bool vertical)
{
    std::vector<std::string> items;
    for (const std::string& face : screenFaces)
        if (face.starts_with('@') == vertical) items.push_back(face);
    return items;
}

int FindFontBoxFace(const std::vector<std::string>& items, std::string_view objectFace, bool vertical,
                    std::string_view defaultFace)
{
    if (items.empty()) return -1;
    auto find = [&items](const std::string& face) {
        auto it = std::find(items.begin(), items.end(), face);
        // An empty name never matches, so an empty object face or an empty default face falls
        // through to the next choice.
        return face.empty() || it == items.end() ? -1 : int(it - items.begin());
    };
    std::string wanted = WithoutAt(objectFace);
    if (vertical && !wanted.empty()) wanted = "@" + wanted;
    int index = find(wanted);
    if (index < 0) index = find(std::string(defaultFace));
    // Example: vertical, object face "Gothic": "@Gothic" is looked for first, then the default
    // face, then item 0 is taken.
    return index < 0 ? 0 : index;
}

std::vector<std::string> WithDocumentFace(std::vector<std::string> items, std::string_view objectFace, bool vertical)
{
    const std::string face = WithoutAt(objectFace);
    if (face.empty()) return items;
    const std::string item = vertical ? "@" + face : face;
    if (std::find(items.begin(), items.end(), item) != items.end()) return items;
    const QString mapped = gdi::ResolveFamily(face);
    // A face is added only when the drawing layer maps it to a different family and that family is
    // installed; any other unlisted document face is not offered.
    if (mapped == Qs(face) || !QFontDatabase::hasFamily(mapped)) return items;
    items.insert(items.begin(), item);
    return items;
}
