/*
 * Implements the recording side of the test fakes and the setup they share. FakeObserver sorts
 * each document notice into per-kind lists and also logs every kind in arrival order. FakePicture
 * keeps its size as the text "width height", which it reads back and writes out. RegisterTestKinds
 * resets the object-kind registrations and the static save-failure flag, and three helpers write
 * or read registry strings under the program root of a hive.
 */
#include "app/tests/fakes.h"

#include <sstream>

#include "app/objregistry.h"
#include "app/rawobj.h"
#include "platform/registry.h"

void FakeObserver::OnUpdate(IDocObserver*, const DocChange& c)
{
    // Every kind is appended before the switch, so kinds that fall to the default branch still
    // show up in the ordered log.
    kinds.push_back(c.kind);
    switch (c.kind) {
    case DocChangeKind::All:
    case DocChangeKind::Object:
    case DocChangeKind::Layout:
    case DocChangeKind::Page: hints.emplace_back(int(c.kind), c.object); break;
    // A path change is recorded as an All hint with no object, matching a full redraw.
    case DocChangeKind::Path: hints.emplace_back(int(DocChangeKind::All), nullptr); break;
    case DocChangeKind::StepActivated: shown.emplace_back(c.command, c.object); break;
    case DocChangeKind::Emptying: ++hidden; break;
    case DocChangeKind::Steps:
        // The changed-step list is copied out of the pointer, and a null pointer becomes nullopt,
        // so the notice stays readable after the call returns.
        steps.push_back({c.steps, c.changedSteps ? std::optional(*c.changedSteps) : std::nullopt});
        break;
    default: break;
    }
}

bool FakePicture::LoadFile(const std::string& path)
{
    std::istringstream in(testsupport::ReadFile(path));
    CSize s;
    // Unreadable, non-numeric or non-positive sizes fail and leave size unchanged. For example "0
    // 5" is rejected.
    if (!(in >> s.cx >> s.cy) || s.cx <= 0 || s.cy <= 0) return false;
    size = s;
    return true;
}

bool FakePicture::SaveFile(const std::string& path)
{
    if (failSave) {
        testsupport::WriteFile(path, "partial");  // a failing writer leaves a piece behind
        return false;
    }
    // This is the same two-number format that LoadFile parses, so a saved picture loads back with
    // the same size.
    testsupport::WriteFile(path, std::to_string(size.cx) + " " + std::to_string(size.cy));
    return true;
}

void RegisterTestKinds()
{
    for (const char* type : {"Image", "Text", "Clipart", "Calendar"}) RegisterObjectKind(type, {});
    RegisterRawKinds();
    RegisterInternalKind(InternalKind::AsIsImage, [](CKolajuDoc* d) { return std::make_unique<FakePicture>(d); });
    RegisterInternalKind(InternalKind::PaintImage, [](CKolajuDoc* d) { return std::make_unique<FakePicture>(d); });
    RegisterInternalKind(InternalKind::Template, {});
    SetPrintSettingsFactory({});
    // The flag is static, so it is reset here to keep one test's failing saves out of the next.
    FakePicture::failSave = false;
}

void SetMachineString(const std::string& subkey, const std::string& name, const std::string& value)
{
    // The guard sets the hive and program root that the relative subkey is resolved against while
    // it is alive.
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    WriteRegistryString(subkey, name, value);
}

void SetUserString(const std::string& subkey, const std::string& name, const std::string& value)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString(subkey, name, value);
}

std::string UserString(const std::string& subkey, const std::string& name)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // An absent value reads as "<missing>", so tests can compare plain strings.
    return ReadRegistryString(subkey, name, nullptr, 4096).value_or("<missing>");
}
