// kolaju_templategen LANGUAGE CONTENT REVIEW: writes the bundled templates of one language into
// CONTENT/Template/LANGUAGE/<category> (definition files with CR LF line ends, the names file of
// each category), renders each the way "kolaju --export" does, with the sample photos in its
// photo places and a sample name and address of the language, into the preview picture the
// template panel shows (a reduced JPEG beside the definition file) and a full-size PNG in REVIEW
// to look at. A template with a place that can never be clicked stops the generator.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

#include "app/rawobj.h"
#include "content/contentkinds.h"
#include "content/exportcommand.h"
#include "content/textobj.h"
#include "contentpack/gen/paint.h"
#include "contentpack/gen/templatekit.h"
#include "imaging/imageobj.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "resources/strings.h"

namespace {

struct Sample {
    const char* locale;
    const char* name;
    const char* address;
};

// The locale whose holidays and first weekday the previews show, and the user of the previews.
Sample SampleOf(const std::string& language)
{
    if (language == "ja") return {"ja_JP.UTF-8", "山田 花子", "東京都港区桜町1-2-3"};
    if (language == "de") return {"de_DE.UTF-8", "Anna Schneider", "Lindenstraße 12\n10115 Berlin"};
    if (language == "es") return {"es_ES.UTF-8", "Lucía García", "Calle Mayor 8\n28013 Madrid"};
    if (language == "fr") return {"fr_FR.UTF-8", "Camille Martin", "12 rue des Lilas\n75011 Paris"};
    return {"en_US.UTF-8", "Emily Carter", "27 Maple Street\nSpringfield, IL 62704"};
}

// Photo objects are the picture objects that carry a caption and no picture: give each a sample
// photo, starting from one chosen by the template's name so that the previews differ.
std::string WithSamplePhotos(const std::string& text, const QStringList& samples, const std::string& name)
{
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    int next = int(std::hash<std::string>{}(name) % 7);
    bool image = false, caption = false, path = false;
    auto flush = [&] {
        if (image && caption && !path && !samples.isEmpty())
            out << "Path=" << samples[next++ % samples.size()].toStdString() << "\n";
        image = caption = path = false;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') flush();
        image |= line == "Type=Image";
        caption |= line.rfind("Caption=", 0) == 0 && line.size() > 8;
        path |= line.rfind("Path=", 0) == 0;
        out << line << "\n";
    }
    flush();
    return out.str();
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: kolaju_templategen LANGUAGE CONTENT REVIEW\n");
        return 2;
    }
    const std::string language = argv[1], content = argv[2], review = argv[3];
    if (!std::set<std::string>(std::begin(gen::kLanguages), std::end(gen::kLanguages)).count(language))
        gen::Fail("unknown language " + language);
    const Sample sample = SampleOf(language);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", sample.locale, 1);
    QGuiApplication app(argc, argv);
    resources::SetLanguage(language);
    RegisterImageObjects();
    RegisterContentKinds();
    RegisterRawKinds();
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteStoredAttribute(TextAttribute::Name, sample.name);
        std::string address;
        for (const char* c = sample.address; *c; ++c) address += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
        WriteStoredAttribute(TextAttribute::Address, address);
    }
    QStringList samples;
    const QDir sampleDir(QString::fromStdString(content + "/Samples"));
    for (const QString& name : sampleDir.entryList({"*.jpg"}, QDir::Files, QDir::Name)) samples << sampleDir.filePath(name);
    QTemporaryDir work;
    if (!work.isValid()) gen::Fail("no temporary folder");
    gen::MakeFolder(review);

    const std::string root = content + "/Template/" + language;
    const std::vector<gen::TemplateEntry> entries = gen::BundledTemplates();
    std::vector<std::string> folders;
    for (const gen::Category& category : gen::TemplateCategories()) {
        const std::string folder = root + "/" + category.folder;
        gen::MakeFolder(folder);
        std::vector<std::pair<std::string, gen::Words>> names = {{".", category.name}};
        for (const gen::TemplateEntry& e : entries)
            if (std::string(e.category) == category.folder) names.push_back({e.file, e.name});
        gen::WriteNames(folder, names);
        folders.push_back(folder);
    }
    for (const gen::TemplateEntry& e : entries) {
        const std::string id = std::string(e.category) + "/" + e.file;
        gen::TemplateKit kit(language, 1376, 1024);
        kit.SetSampleUser(sample.name, sample.address);
        try {
            e.build(kit);
        } catch (const std::exception& error) {
            gen::Fail(id + ": " + error.what());
        }
        if (auto hidden = gen::HiddenPlaces(kit.Places()); !hidden.empty())
            gen::Fail(id + ": the place of " + hidden.front() + " lies under later places and cannot be clicked");
        const std::string text = kit.Definition();
        const std::string base = root + "/" + id;
        if (!platform::WriteFileAtomically(base + ".KJU", WithCrLf(text))) gen::Fail("cannot write " + base + ".KJU");
        const std::string filled = work.filePath("template.KJU").toStdString();
        if (!platform::WriteFileAtomically(filled, WithCrLf(WithSamplePhotos(text, samples, e.file))))
            gen::Fail("cannot prepare " + id);
        const std::string png = review + "/" + e.category + "-" + e.file + ".png";
        std::string error;
        if (!ExportDocumentToFile(filled, png, error)) gen::Fail(id + ": " + error);
        const QImage full(QString::fromStdString(png));
        if (full.isNull()) gen::Fail("cannot read " + png);
        gen::SaveJpeg(full.scaled(full.width() / 4, full.height() / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                      base + ".jpg", 90);
    }
    gen::OrderFolders(folders);
    return 0;
}
