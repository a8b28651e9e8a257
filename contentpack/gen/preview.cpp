// kolaju_templatepreview SOURCE TEMPLATE PREVIEW REVIEW SAMPLES: installs a template (definition
// files keep CR LF line ends), renders it the way "kolaju --export" does with the sample photos in
// its picture places and a sample name and address, and writes the preview picture the template
// panel shows (a reduced JPEG) and a full-size PNG to look at.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/rawobj.h"
#include "content/contentkinds.h"
#include "imaging/imageobj.h"
#include "content/exportcommand.h"
#include "content/textobj.h"
#include "contentpack/gen/paint.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

namespace {

// Picture objects that carry a caption are the places for photos: give each a sample photo,
// starting from one chosen by the template's name so that the previews differ.
std::string WithSamplePhotos(const std::string& text, const QStringList& samples, const std::string& name)
{
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    int next = int(std::hash<std::string>{}(name) % 7);
    bool image = false, caption = false, path = false;
    auto flush = [&] {
        if (image && caption && !path && !samples.isEmpty())
            out << "Path=" << samples[next++ % samples.size()].toStdString() << "\r\n";
        image = caption = path = false;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') flush();
        image |= line == "Type=Image";
        caption |= line.rfind("Caption=", 0) == 0;
        path |= line.rfind("Path=", 0) == 0;
        out << line << "\r\n";
    }
    flush();
    return out.str();
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: kolaju_templatepreview SOURCE TEMPLATE PREVIEW REVIEW SAMPLES\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    RegisterImageObjects();
    RegisterContentKinds();
    RegisterRawKinds();
    const std::string sourcePath = argv[1], templatePath = argv[2], previewPath = argv[3], reviewPath = argv[4];
    const auto source = platform::ReadWholeFile(sourcePath);
    if (!source) gen::Fail("cannot read " + sourcePath);
    const std::string text = WithCrLf(*source);
    if (!platform::WriteFileAtomically(templatePath, text)) gen::Fail("cannot write " + templatePath);
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteStoredAttribute(TextAttribute::Name, "山田 花子");
        WriteStoredAttribute(TextAttribute::Address, "東京都港区桜町1-2-3");
    }
    QStringList samples;
    const QDir sampleDir(QString::fromStdString(argv[5]));
    for (const QString& name : sampleDir.entryList({"*.jpg"}, QDir::Files, QDir::Name)) samples << sampleDir.filePath(name);
    QTemporaryDir work;
    const std::string filled = work.filePath("template.KJU").toStdString();
    if (!work.isValid() || !platform::WriteFileAtomically(filled, WithSamplePhotos(text, samples, QFileInfo(QString::fromStdString(sourcePath)).fileName().toStdString())))
        gen::Fail("cannot prepare " + templatePath);
    gen::MakeFolder(QFileInfo(QString::fromStdString(reviewPath)).path().toStdString());
    std::string error;
    if (!ExportDocumentToFile(filled, reviewPath, error)) gen::Fail(templatePath + ": " + error);
    const QImage full(QString::fromStdString(reviewPath));
    if (full.isNull()) gen::Fail("cannot read " + reviewPath);
    gen::SaveJpeg(full.scaled(full.width() / 4, full.height() / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                  previewPath, 90);
    return 0;
}
