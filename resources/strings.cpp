/*
 * Loads the program's numbered texts from tab-separated string files and fills in numbered
 * placeholders. The language is chosen once, from the registry setting or else the locale, and it
 * is cached together with every loaded table under one mutex. Tables are built on first use and
 * kept until ResetStrings. A main table merges external language files and embedded resources, and
 * the entry read first wins. Separate modules get their own tables, keyed by module and language.
 * A missing text falls back to English, then to an empty string.
 */
#include "resources/strings.h"

#include <QDir>
#include <cstring>
#include <QDirIterator>
#include <QFile>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/fsutil.h"
#include "platform/registry.h"

namespace {

using Table = std::map<unsigned, std::string>;

std::mutex g_mutex;
std::string g_language;
std::map<std::string, Table> g_tables;  // language -> table
std::map<std::string, Table> g_moduleTables;  // "<module>.<language>" -> table

// A backslash escapes the next character: n, t and r become control characters, and any other
// character, including a backslash, stands for itself. A trailing backslash is kept.
std::string Unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Each line is "number<TAB>text". Lines starting with #, lines without a tab and lines whose id is
// not entirely decimal digits are skipped. Without overwrite, an id already present keeps its
// text, which gives earlier sources precedence.
void ParseInto(Table& table, std::string_view text, bool overwrite)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        char* end = nullptr;
        std::string idText(line.substr(0, tab));
        unsigned long id = std::strtoul(idText.c_str(), &end, 10);
        if (end == idText.c_str() || *end) continue;
        if (overwrite || !table.count(unsigned(id))) table[unsigned(id)] = Unescape(line.substr(tab + 1));
    }
}

bool IsSeparateModule(const QString& fileName)
{
    // Files of these modules are left out of the main tables and are read only through
    // ModuleTableFor.
    for (const char* module : {"capture.", "frametool.", "qpxcap."})
        if (fileName.startsWith(QLatin1String(module))) return true;
    return false;
}

const Table& ModuleTableFor(std::string_view module, const std::string& lang)
{
    std::string key = std::string(module) + "." + lang;
    auto it = g_moduleTables.find(key);
    if (it != g_moduleTables.end()) return it->second;
    // The table is inserted before the file is read, so a missing resource still caches an empty
    // table and is not looked for again.
    Table& table = g_moduleTables[key];
    QFile f(":/kolaju/strings/" + QString::fromStdString(key));
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray data = f.readAll();
        ParseInto(table, std::string_view(data.constData(), std::size_t(data.size())), false);
    }
    return table;
}

std::string LanguageFromLocale()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // Only the first two letters count: "ja_JP.UTF-8" gives "ja". The first non-empty variable
        // decides, and an unknown language there gives English.
        std::string lang(v, std::min<std::size_t>(2, std::strlen(v)));
        for (const char* known : {"ja", "en", "de", "es", "fr"})
            if (lang == known) return lang;
        return "en";
    }
    return "en";
}

std::string ChooseLanguage()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    auto setting = ReadRegistryString("Settings", "Language", nullptr);
    // A non-empty registry setting is used as it is, even for a language with no table; its texts
    // then fall back to English.
    if (setting && !setting->empty()) return *setting;
    return LanguageFromLocale();
}

const Table& TableFor(const std::string& lang)
{
    auto it = g_tables.find(lang);
    if (it != g_tables.end()) return it->second;
    Table& table = g_tables[lang];
    // The language file of the user or beside the program comes first.
    for (const std::string& folder : {platform::ProgramFolder(), platform::XdgDataHome() + "/kolaju"}) {
        // The program folder is read before the user's data folder, and the first text read for an
        // id wins.
        if (auto text = platform::ReadWholeFile(folder + "/kolajulc." + lang, 4u << 20)) ParseInto(table, *text, false);
    }
    QDirIterator files(":/kolaju/strings", QDir::Files);
    QString suffix = "." + QString::fromStdString(lang);
    while (files.hasNext()) {
        QString name = files.next();
        // Only embedded files ending in "." plus the language are merged, leaving out separate
        // modules. They are read after the external files, so they only fill ids still missing.
        if (!name.endsWith(suffix) || IsSeparateModule(files.fileName())) continue;
        QFile f(name);
        if (f.open(QIODevice::ReadOnly)) {
            QByteArray data = f.readAll();
            ParseInto(table, std::string_view(data.constData(), std::size_t(data.size())), false);
        }
    }
    return table;
}

}  // namespace

std::string LoadString(unsigned id)
{
    std::lock_guard guard(g_mutex);
    // The language is fixed at first use and kept until SetLanguage or ResetStrings.
    if (g_language.empty()) g_language = ChooseLanguage();
    const Table& table = TableFor(g_language);
    if (auto it = table.find(id); it != table.end()) return it->second;
    const Table& english = TableFor("en");
    if (auto it = english.find(id); it != english.end()) return it->second;
    return {};
}

std::string LoadString(std::string_view module, unsigned id)
{
    std::lock_guard guard(g_mutex);
    if (g_language.empty()) g_language = ChooseLanguage();
    for (const std::string& lang : {g_language, std::string("en")}) {
        const Table& table = ModuleTableFor(module, lang);
        if (auto it = table.find(id); it != table.end()) return it->second;
    }
    return {};
}

// "%1" to "%9" are replaced by the arguments at those positions. A placeholder with no argument,
// and any other "%", is copied as it is: "Page %1 of %2" with {"3"} gives "Page 3 of %2".
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            std::size_t n = std::size_t(text[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string FormatString(unsigned id, std::initializer_list<std::string_view> args)
{
    return FormatText(LoadString(id), args);
}

namespace resources {

std::string CurrentLanguage()
{
    std::lock_guard guard(g_mutex);
    if (g_language.empty()) g_language = ChooseLanguage();
    return g_language;
}

void ResetStrings()
{
    std::lock_guard guard(g_mutex);
    g_language.clear();
    g_tables.clear();
    g_moduleTables.clear();
}

// Only the language changes. Loaded tables stay cached, and the next lookup uses the table for the
// new language.
void SetLanguage(std::string_view lang)
{
    std::lock_guard guard(g_mutex);
    g_language = lang;
}

}  // namespace resources
