// Fuzzes the definition-file reader and the sheet, object and step loaders: any input must
// load or fail cleanly, and what is saved from it must read back the same way.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/definitionfile.h"
#include "app/document.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/properties.h"
#include "app/rawobj.h"
#include "app/shell.h"
#include "platform/textcodec.h"

namespace {

// A main window exists, so loading activates steps; every dialog is cancelled.
class FuzzShell : public NullShell {
public:
    bool HasMainWindow() const override { return true; }
};

char g_dir[] = "/tmp/kolaju-fuzz-XXXXXX";

void RemoveSettingsFolder() { std::filesystem::remove_all(g_dir); }

void Init()
{
    // Settings go to a private folder, never to the user's.
    if (char* dir = mkdtemp(g_dir)) {
        std::atexit(RemoveSettingsFolder);
        setenv("HOME", dir, 1);
        setenv("XDG_CONFIG_HOME", dir, 1);
        setenv("XDG_DATA_HOME", dir, 1);
        setenv("KOLAJU_MACHINE_REG", (std::string(dir) + "/machine.reg").c_str(), 1);
    }
    RegisterRawKinds();
}

void ExerciseGetters(CProperties& props)
{
    for (const auto& [key, value] : props.Pairs()) {
        std::int32_t i;
        std::uint32_t u;
        CRect r;
        props.GetInt(key, i);
        props.GetUInt(key, u);
        props.GetRect(key, r);
        props.GetStringCopy(key, 63);
        std::string_view rest = value;
        std::string item;
        for (int n = 0; n < 1000 && CProperties::NextListItem(item, rest); ++n) {
        }
    }
}

std::string Save(CKolajuDoc& doc)
{
    CDefinitionWriter w;
    if (!doc.GetSheet().Save(doc.GetObjects(), w) || !doc.GetSteps().Save(doc.GetObjects(), w)) abort();
    return w.Bytes();
}

bool Load(CKolajuDoc& doc, const CDefinitionReader& file)
{
    doc.DeleteContents();
    if (!doc.GetSheet().Load(doc.GetObjects(), file)) return false;
    doc.GetSteps().AddStep(doc.GetTemplateObj(), "template", "Choose a template");
    return doc.GetSteps().Load(doc.GetObjects(), file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool ready = (Init(), true);
    (void)ready;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CDefinitionReader file;
    file.SetContent(bytes);
    for (const char* section : {"Sheet", "Step", "P1", "S1", "0"}) {
        CProperties props(file, section);
        ExerciseGetters(props);
    }

    // Escaping is undone exactly for any line the writer accepts.
    std::string line(platform::Utf8Prefix(bytes, 200));
    if (line.find('\0') == std::string::npos && CProperties::DecodeLine(CProperties::EncodeLine(line)) != line)
        abort();

    FuzzShell shell;
    CKolajuDoc doc(shell);
    if (!Load(doc, file)) return 0;

    // What was loaded saves and loads again; from then on saving and loading change nothing.
    // (The first round may drop what the format cannot hold, such as an object whose name is
    // also the name of a place or step section.)
    std::string saved = Save(doc);
    std::string previous;
    for (int round = 0; round < 2; ++round) {
        CDefinitionReader again;
        again.SetContent(saved);
        CKolajuDoc reread(shell);
        if (!Load(reread, again)) abort();
        previous = std::move(saved);
        saved = Save(reread);
    }
    if (saved != previous) abort();
    return 0;
}
