// Renders the mask editor to PNG files for looking at them: the main window at the
// transparency step with a sample photo, with a cut-out shape in its crop frame, after the
// shape was cut out with a scissor selection outlined, and the transparency panel alone.
//   maskedit_snapshots OUTPUT-FOLDER LANGUAGE
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "maskedit/tests/ui/maskprogram.h"
#include "maskedit/ui/maskids.h"
#include "resources/strings.h"

namespace {

void Save(QWidget& w, const QString& file)
{
    QCoreApplication::processEvents();
    if (!w.grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
}

std::string FirstFile(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files.empty() ? std::string() : files.front();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: maskedit_snapshots OUTPUT-FOLDER LANGUAGE\n";
        return 2;
    }
    testsupport::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    QString out = QString::fromLocal8Bit(argv[1]);
    QString lang = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    QApplication app(argc, argv);
    resources::SetLanguage(lang.toStdString());
    const QString prefix = out + "/" + lang + "-";

    MaskProgram m(KOLAJU_BUILD_MACHINE_REG);
    const std::string photo = FirstFile(std::string(KOLAJU_BUILD_CONTENT) + "/Samples");
    if (photo.empty() || !m.LoadPicture(photo)) std::cerr << "no sample photo\n";
    m.ShowTransparentStep();
    if (!m.Panel()) {
        std::cerr << "no transparency panel\n";
        return 1;
    }
    Save(m.p.Frame(), prefix + "mask-step.png");
    Save(*m.Panel(), prefix + "mask-panel.png");

    const std::string shape = FirstFile(std::string(KOLAJU_BUILD_CONTENT) + "/Masks");
    m.Panel()->ChooseShape(shape);
    Program::Settle();
    Save(m.p.Frame(), prefix + "mask-pattern.png");

    // Keep the shape only, then outline a scissor selection.
    m.Panel()->Button(maskids::kCmdRemain)->click();
    m.Panel()->Button(maskids::kCmdScissor)->click();
    const CSize size = m.View()->GetPictureSize();
    for (auto [fx, fy] : {std::pair{1, 1}, {3, 1}, {2, 3}})
        QTest::mouseClick(m.View()->viewport(), Qt::LeftButton, {}, m.WindowPoint(size.cx * fx / 4, size.cy * fy / 4));
    QTest::mouseClick(m.View()->viewport(), Qt::RightButton, {}, m.WindowPoint(size.cx / 2, size.cy * 3 / 4));
    Program::Settle();
    m.View()->OnOutlineTick();
    Save(m.p.Frame(), prefix + "mask-cut.png");
    Save(*m.Panel(), prefix + "mask-panel-selection.png");
    return 0;
}
