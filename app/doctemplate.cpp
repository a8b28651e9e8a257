/*
 * Splits the template string into line-feed-separated fields and picks one field by its position
 * in DocString. It then builds the file dialog filters from the document's own fields and from
 * other string resources.
 */
#include "app/doctemplate.h"

#include "app/ids.h"
#include "resources/strings.h"

std::string GetDocString(DocString which)
{
    std::string text = LoadString(sid::kDocTemplate);
    std::size_t index = std::size_t(which);
    std::size_t pos = 0;
    // Skips one line feed per field before the wanted one. For FilterName (position 3) it passes
    // three line feeds and then takes the text up to the next one. A string with fewer fields
    // gives an empty result.
    for (std::size_t i = 0; i < index; ++i) {
        pos = text.find('\n', pos);
        if (pos == std::string::npos) return {};
        ++pos;
    }
    std::size_t end = text.find('\n', pos);
    return text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

std::vector<FileFilter> DocumentFilters(bool withPictures)
{
    std::vector<FileFilter> filters;
    std::string ext = GetDocString(DocString::FilterExt);
    // Without an extension there is no document filter; the pattern is the extension with "*" in
    // front.
    if (!ext.empty()) filters.push_back({GetDocString(DocString::FilterName), {"*" + ext}});
    if (withPictures) {
        for (FileFilter& f : ParseFilterText(LoadString(sid::kImageFilter))) filters.push_back(std::move(f));
        filters.push_back({LoadString(sid::kAllFilesFilter), {"*.*"}});
    }
    return filters;
}
