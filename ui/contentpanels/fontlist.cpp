#include "ui/contentpanels/fontlist.h"

#include <QFontDatabase>
#include <algorithm>
#include <set>

#include "platform/gdi/font.h"
#include "resources/strings.h"
#include "ui/contentpanels/panelids.h"
#include "ui/winutil.h"

namespace {

// The Japanese faces of a Windows system.
const char* const kWindowsJapaneseFaces[] = {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ 明朝",
                                             "ＭＳ ＵＩ Ｇｏｔｈｉｃ"};

std::string WithoutAt(std::string_view face) { return std::string(face.starts_with('@') ? face.substr(1) : face); }

bool WritesJapanese(const QString& family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    const int c = Qs(a).compare(Qs(b), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

std::vector<std::string> ScreenFontFaces()
{
    std::set<std::string> faces;
    auto add = [&faces](const std::string& face, bool japanese) {
        if (face.empty()) return;
        faces.insert(face);
        if (japanese) faces.insert("@" + face);
    };
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) add(Ss(family), WritesJapanese(family));
    for (const char* face : kWindowsJapaneseFaces) {
        const QString mapped = gdi::ResolveFamily(face);
        if (mapped != QString::fromUtf8(face) && QFontDatabase::hasFamily(mapped)) add(face, true);
    }
    add(WithoutAt(LoadString(sid::kDefaultFace)), false);
    add(WithoutAt(LoadString(sid::kDefaultVerticalFace)), true);
    std::vector<std::string> sorted(faces.begin(), faces.end());
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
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
        return face.empty() || it == items.end() ? -1 : int(it - items.begin());
    };
    std::string wanted = WithoutAt(objectFace);
    if (vertical && !wanted.empty()) wanted = "@" + wanted;
    int index = find(wanted);
    if (index < 0) index = find(std::string(defaultFace));
    return index < 0 ? 0 : index;
}
