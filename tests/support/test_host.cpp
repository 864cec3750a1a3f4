/*
 * Answers the host's service calls from fields the test sets and logs them. A service method here
 * starts with Record, which appends the call and then throws if the test set a failure for that
 * name, so a failed call is logged but has none of its later effects, such as a stored module or
 * error text. Registration takes another path: the entry point gets a plain function pointer,
 * which finds its object through LivingHost. Accepted experts stay in the list until
 * DisposeExperts, which the destructor also runs.
 */
#include "support/test_host.h"

#include "platform/exceptions.h"

#include <algorithm>

namespace oriel::test {

namespace {
TestHost* LivingHost = nullptr;

// Starts at position 0 wherever the caller left the stream, and leaves it where reading stopped. A
// zero or negative count from Read ends the loop, so an empty stream gives an empty string.
std::string ReadWhole(TIStream& stream) {
    std::string bytes;
    stream.Seek(0, soFromBeginning);
    char buffer[4096];
    for (std::int32_t n; (n = stream.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

// An index outside the list gives an empty string: with two entries, 0 and 1 answer, -1 and 2 do
// not.
ShortString At(const std::vector<ShortString>& list, std::int16_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index]
                                                                       : ShortString();
}
} // namespace

TestHost::TestHost() {
    LivingHost = this;
}

TestHost::~TestHost() {
    DisposeExperts();
    // A host built later has taken over LivingHost; clearing it here would cut that one off from
    // registration.
    if (LivingHost == this)
        LivingHost = nullptr;
}

bool TestHost::Enter(TExpertInitProc entry) {
    // The address of terminate is passed so that the entry point can fill it in; nothing here
    // calls it.
    return entry(this, RegisterProc(), &terminate);
}

bool TestHost::EnterWithoutServices(TExpertInitProc entry) {
    return entry(nullptr, RegisterProc(), &terminate);
}

TExpertRegisterProc TestHost::RegisterProc() {
    return RegisterWithLivingHost;
}

bool TestHost::RegisterWithLivingHost(TIExpert* expert) {
    // With no living host the offer is refused rather than reaching a null pointer.
    return LivingHost && LivingHost->Register(expert);
}

bool TestHost::Register(TIExpert* expert) {
    // Counted before the comparison, so the first offer is 1 and a refuseRegistration of 0 never
    // matches. With 3, the third offer is logged but not kept, so this host does not dispose it.
    ++offers;
    calls.push_back({"RegisterExpert", {expert->IdentityString().Str()}});
    if (offers == refuseRegistration)
        return false;
    experts.push_back(expert);
    return true;
}

int TestHost::CountOf(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const HostCall& call) { return call.name == name; }));
}

std::vector<std::string> TestHost::CallNames() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls)
        names.push_back(call.name);
    return names;
}

std::vector<std::string> TestHost::Identities() const {
    std::vector<std::string> identities;
    for (TIExpert* expert : experts)
        identities.push_back(expert->IdentityString().Str());
    return identities;
}

void TestHost::DisposeExperts() {
    for (TIExpert* expert : experts)
        expert->Dispose();
    // Emptied so that a later call, the destructor's included, does not dispose the same experts
    // twice.
    experts.clear();
}

void TestHost::Record(const std::string& name, std::vector<std::string> arguments) {
    // Logged before the throw, so CountOf also counts calls that failed.
    calls.push_back({name, std::move(arguments)});
    if (const auto failure = failures.find(name); failure != failures.end())
        throw Exception(failure->second);
}

bool TestHost::ShutProject() {
    Record("ShutProject");
    return shutProjectResult;
}

bool TestHost::LoadProjectFrom(const ShortString& fileName) {
    Record("LoadProjectFrom", {fileName.Str()});
    return true;
}

bool TestHost::StoreProject() {
    Record("StoreProject");
    return storeProjectResult;
}

bool TestHost::ShutFile(const ShortString& fileName) {
    Record("ShutFile", {fileName.Str()});
    return true;
}

bool TestHost::LoadFileInEditor(const ShortString& fileName) {
    Record("LoadFileInEditor", {fileName.Str()});
    return true;
}

bool TestHost::RereadFile(const ShortString& fileName) {
    Record("RereadFile", {fileName.Str()});
    return true;
}

bool TestHost::AddNewModule(const ShortString& fileName, TIStream* source, TIStream* form,
                            std::uint16_t flags) {
    Record("AddNewModule", {fileName.Str(), std::to_string(flags)});
    AddedModule module;
    module.fileName = fileName.Str();
    if (source)
        module.source = ReadWhole(*source);
    if (form)
        module.form = ReadWhole(*form);
    module.flags = flags;
    addedModules.push_back(std::move(module));
    return true;
}

HWND TestHost::HostWindow() {
    Record("HostWindow");
    return hostWindow;
}

ShortString TestHost::ProjectPath() {
    Record("ProjectPath");
    return projectPath;
}

std::int16_t TestHost::UnitTotal() {
    Record("UnitTotal");
    // The answer is the last index, not the count: three units give 2, and an empty list gives -1.
    return static_cast<std::int16_t>(units.size() - 1);
}

ShortString TestHost::UnitPath(std::int16_t index) {
    Record("UnitPath", {std::to_string(index)});
    return At(units, index);
}

std::int16_t TestHost::FormTotal() {
    Record("FormTotal");
    return static_cast<std::int16_t>(forms.size());
}

ShortString TestHost::FormPath(std::int16_t index) {
    Record("FormPath", {std::to_string(index)});
    return At(forms, index);
}

bool TestHost::FileIsOpen(const ShortString& fileName) {
    Record("FileIsOpen", {fileName.Str()});
    return std::any_of(openFiles.begin(), openFiles.end(),
                       [&](const ShortString& open) { return SameText(open, fileName); });
}

bool TestHost::ProposeModuleNames(ShortString& unitName, ShortString& fileName) {
    // Both names are logged as the caller passed them, before the answers overwrite them.
    Record("ProposeModuleNames", {unitName.Str(), fileName.Str()});
    unitName = proposedUnitName;
    fileName = proposedFileName;
    return true;
}

void TestHost::ReportError(const ShortString& message) {
    Record("ReportError", {message.Str()});
    errors.push_back(message.Str());
}

} // namespace oriel::test
