// The built expert library as a host reaches it in a test: loaded with dlopen, its entry point
// run with a test host, its experts found by identity; Unload (or the destructor) disposes the
// host's experts, runs the library's terminate procedure and unloads it.
//
//   oriel::test::TestHost host;
//   oriel::test::ExpertLibrary library(host);
//   ASSERT_TRUE(library.Load(ORIEL_BIN "/ORIEL.DLL")) << library.Error();
//   ASSERT_TRUE(library.Enter());
//   library.Expert("Oriel.TResConvExpert")->Run();
#pragma once

#include "host/host_interface.h"
#include "support/test_host.h"

#include <string>

namespace oriel::test {

class ExpertLibrary {
public:
    explicit ExpertLibrary(TestHost& host) : host_(host) {}
    ~ExpertLibrary() { Unload(); }
    ExpertLibrary(const ExpertLibrary&) = delete;
    ExpertLibrary& operator=(const ExpertLibrary&) = delete;

    // Loads the library and finds its entry point; false, with Error() saying why, otherwise.
    bool Load(const std::string& path);
    const std::string& Error() const { return error_; }

    // The entry point run with the host (EnterWithoutServices: with no services object).
    bool Enter() { return host_.Enter(entry_); }
    bool EnterWithoutServices() { return host_.EnterWithoutServices(entry_); }

    // The host's accepted expert of that identity string; null when there is none.
    TIExpert* Expert(const std::string& identity) const;

    void Unload();

private:
    TestHost& host_;
    void* module_ = nullptr;
    TExpertInitProc entry_ = nullptr;
    std::string error_;
};

} // namespace oriel::test
