// A scripted host for tests: it implements the host's services, records every call with its
// arguments, answers from what the test set up, and keeps the experts it accepted (it owns
// them and disposes them when it goes).
//
//   oriel::test::TestHost host;
//   host.projectPath = "C:\\WORK\\DEMO.DPR";
//   host.refuseRegistration = 3;                 // refuse the third expert offered
//   EXPECT_FALSE(host.Enter(INITEXPERT0012));    // runs the entry point with this host
//   EXPECT_EQ(host.Identities(), (std::vector<std::string>{"Oriel.TStart", "..."}));
//   EXPECT_EQ(host.CountOf("ReportError"), 0);
//
// Streams handed to AddNewModule are read whole, from their start, during the call; the
// caller keeps them. An operation named in failures raises oriel::Exception with that message.
// One host at a time: the registration procedure reaches the host that lives.
#pragma once

#include "host/host_interface.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oriel::test {

struct HostCall {
    std::string name;
    std::vector<std::string> arguments;
};

struct AddedModule {
    std::string fileName;
    std::string source;
    std::optional<std::string> form; // none when no form stream was given
    std::uint16_t flags = 0;
};

class TestHost final : public TIToolServices {
public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Answers.
    bool shutProjectResult = true;
    bool storeProjectResult = true;
    HWND hostWindow = 0;
    ShortString projectPath;
    std::vector<ShortString> units;     // UnitTotal answers units.size() - 1 (indexed 0 to N)
    std::vector<ShortString> forms;     // FormTotal answers forms.size()
    std::vector<ShortString> openFiles; // FileIsOpen compares without regard to case
    ShortString proposedUnitName = "Unit2";
    ShortString proposedFileName = "C:\\WORK\\UNIT2.PAS";
    std::map<std::string, std::string> failures; // operation name -> exception message
    int refuseRegistration = 0;                  // 1-based number of the offer to refuse; 0: none

    // What happened.
    std::vector<HostCall> calls;
    std::vector<TIExpert*> experts; // accepted, in order
    std::vector<AddedModule> addedModules;
    std::vector<std::string> errors; // ReportError messages
    int offers = 0;                  // registrations offered, refused ones included
    TExpertTerminateProc terminate = nullptr;

    // Calls an entry point with this host's services, registration procedure and terminate
    // variable; EnterWithoutServices passes no services object.
    bool Enter(TExpertInitProc entry);
    bool EnterWithoutServices(TExpertInitProc entry);
    // The registration procedure; it reaches the host that lives.
    static TExpertRegisterProc RegisterProc();

    bool Called(const std::string& name) const { return CountOf(name) > 0; }
    int CountOf(const std::string& name) const;
    std::vector<std::string> CallNames() const;
    // The identity strings of the accepted experts, in order.
    std::vector<std::string> Identities() const;
    // Disposes the accepted experts now (before their library is unloaded, say).
    void DisposeExperts();

    // The test owns its host; a library's Dispose leaves it alone.
    void Dispose() override {}

    bool ShutProject() override;
    bool LoadProjectFrom(const ShortString& fileName) override;
    bool StoreProject() override;
    bool ShutFile(const ShortString& fileName) override;
    bool LoadFileInEditor(const ShortString& fileName) override;
    bool RereadFile(const ShortString& fileName) override;
    bool AddNewModule(const ShortString& fileName, TIStream* source, TIStream* form,
                      std::uint16_t flags) override;
    HWND HostWindow() override;
    ShortString ProjectPath() override;
    std::int16_t UnitTotal() override;
    ShortString UnitPath(std::int16_t index) override;
    std::int16_t FormTotal() override;
    ShortString FormPath(std::int16_t index) override;
    bool FileIsOpen(const ShortString& fileName) override;
    bool ProposeModuleNames(ShortString& unitName, ShortString& fileName) override;
    void ReportError(const ShortString& message) override;

private:
    // Records the call and raises the failure set for it.
    void Record(const std::string& name, std::vector<std::string> arguments = {});
    bool Register(TIExpert* expert);
    static bool RegisterWithLivingHost(TIExpert* expert);
};

} // namespace oriel::test
