/*
 * Builds message texts and file-dialog filters. MakeMessage loads the string for an id and fills
 * in its %1 to %9 placeholders. ParseFilterText turns a bar-separated filter text into named lists
 * of patterns.
 */
#include "app/shell.h"

#include "resources/strings.h"

Message MakeMessage(unsigned id, std::vector<std::string> args)
{
    Message m;
    m.id = id;
    std::string text = LoadString(id);
    // One pass, so an argument holding "%2" is not replaced again.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only %1 to %9 that have a matching argument are replaced; "%2" with one argument, or a
        // trailing "%", is copied as it stands. Example: "Open %1?" with {"a.kju"} gives "Open
        // a.kju?".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            std::size_t(text[i + 1] - '1') < args.size()) {
            m.text += args[std::size_t(text[i + 1] - '1')];
            ++i;
        } else {
            m.text += text[i];
        }
    }
    return m;
}

std::vector<FileFilter> ParseFilterText(const std::string& text)
{
    std::vector<FileFilter> filters;
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t bar = text.find('|', pos);
        if (bar == std::string::npos) bar = text.size();
        parts.push_back(text.substr(pos, bar - pos));
        pos = bar + 1;
    }
    auto trim = [](std::string t) {
        while (!t.empty() && t.front() == ' ') t.erase(0, 1);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    };
    // Parts are taken in pairs, and a last name without patterns is dropped. A trailing bar adds
    // no empty part, because the split stops at the end: "A|*.x|" gives the parts "A" and "*.x".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f;
        f.name = trim(parts[i]);
        std::string pat = parts[i + 1];
        std::size_t p = 0;
        while (p <= pat.size()) {
            std::size_t semi = pat.find(';', p);
            if (semi == std::string::npos) semi = pat.size();
            std::string one = trim(pat.substr(p, semi - p));
            if (!one.empty()) f.patterns.push_back(one);
            p = semi + 1;
        }
        filters.push_back(std::move(f));
    }
    return filters;
}
